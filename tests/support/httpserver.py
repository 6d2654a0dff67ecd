#!/usr/bin/python3
"""Loopback HTTP server for the transfer tests.

Usage: httpserver.py ROOT LOG
Serves the files below ROOT on 127.0.0.1 (port chosen by the system, printed on the first
line of stdout) and appends every request path to LOG. The file ROOT/faults.txt, read on
every request, holds lines "PATH MODE [ARG]" that make the server misbehave for PATH:
  404 | 500          that status with a short HTML page
  html             status 200 with an HTML error page instead of the file
  short            the header promises the file's length, half of the file is sent
  stall            the request is read, no answer ever comes
  redirect URL     status 302 to URL
  trickle [N]      status 200, the file's length announced, 2 bytes a second; with N the
                   length is not announced and the connection ends the body
  trickle-big      as trickle, but a length of 60 MiB is announced
"""
import http.server
import os
import socketserver
import sys
import threading
import time

ROOT = os.path.abspath(sys.argv[1])
LOG = sys.argv[2]
lock = threading.Lock()


def faults():
    table = {}
    try:
        with open(os.path.join(ROOT, "faults.txt")) as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2:
                    table[parts[0]] = parts[1:]
    except OSError:
        pass
    return table


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, status, body, ctype="text/html", length=None):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        with lock:
            with open(LOG, "a") as f:
                f.write(self.path + "\n")
        mode = faults().get(path)
        page = b"<html><body><h1>Fehler</h1><p>Seite nicht gefunden</p></body></html>"
        if mode:
            kind = mode[0]
            if kind in ("404", "500"):
                self.send_body(int(kind), page)
                return
            if kind == "html":
                self.send_body(200, page)
                return
            if kind == "stall":
                time.sleep(3600)
                return
            if kind == "redirect":
                self.send_response(302)
                self.send_header("Location", mode[1])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
        local = os.path.normpath(os.path.join(ROOT, path.lstrip("/")))
        if not local.startswith(ROOT) or not os.path.isfile(local):
            self.send_body(404, page)
            return
        with open(local, "rb") as f:
            data = f.read()
        if mode and mode[0] in ("trickle", "trickle-big"):
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            if mode[0] == "trickle-big":
                self.send_header("Content-Length", str(60 * 1024 * 1024))
                self.close_connection = True
            elif len(mode) > 1:
                self.send_header("Connection", "close")
                self.close_connection = True
            else:
                self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            try:
                for i in range(0, len(data), 2):
                    self.wfile.write(data[i:i + 2])
                    self.wfile.flush()
                    time.sleep(1)
            except OSError:
                pass
            return
        if mode and mode[0] == "short":
            self.send_body(200, data[: len(data) // 2], "application/octet-stream", len(data))
            self.close_connection = True
            return
        self.send_body(200, data, "application/octet-stream")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
