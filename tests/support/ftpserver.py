#!/usr/bin/python3
"""Loopback FTP server for the transfer tests (Debian's python3-pyftpdlib).

Usage: ftpserver.py ROOT LOG
Serves ROOT on 127.0.0.1 (port printed on the first line of stdout), appends every command
(without its argument for PASS) to LOG, and knows three logins:
  abc1234 / Xy12ab34   read and write
  leser   / lesen123   read only
  anonymous            read only
"""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root = sys.argv[1]
LOG = sys.argv[2]
auth = DummyAuthorizer()
auth.add_user("abc1234", "Xy12ab34", root, perm="elradfmwMT")
auth.add_user("leser", "lesen123", root, perm="elr")
auth.add_anonymous(root, perm="elr")


class Handler(FTPHandler):
    authorizer = auth
    passive_ports = None
    masquerade_address = None
    auth_failed_timeout = 0.1

    def pre_process_command(self, line, cmd, arg):
        with open(LOG, "a") as f:
            f.write((cmd if cmd == "PASS" else line) + "\n")
        return super().pre_process_command(line, cmd, arg)


import logging
logging.basicConfig(level=logging.CRITICAL)
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
