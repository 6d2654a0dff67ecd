#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses into fuzz/corpus/<name>/.

Small files that each take a harness's reader through its usual path: a valid file or two
and a few near misses. Run from anywhere; SDKeno.dat is taken from a build folder when given
as the first argument (build/vorlagen/SDKeno.dat), else its seeds are left as they are.
"""
import io
import os
import struct
import sys
import zipfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(harness, name, data):
    folder = os.path.join(ROOT, harness)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("cp1252")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def tipp(numbers, nr=b"00012", stake=100):
    z = bytes(numbers) + bytes(10 - len(numbers))
    return z + nr + struct.pack("<h", stake)


def draw(date, numbers):
    return date.encode("ascii") + bytes(numbers)


def draw_line(day, month, year, numbers, extra=None):
    fields = ["%02d" % day, "%02d" % month, "%04d" % year]
    if extra is not None:
        fields.append(extra)
    fields += ["%02d" % n for n in numbers]
    return "\t".join(fields) + "\r\n"


NUMS_A = [1 + 3 * i for i in range(20)]
NUMS_B = [2 + 3 * i for i in range(20)]
NUMS_C = sorted([5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 57, 61, 65, 69, 70, 3, 7])

# tip lists
put("tippliste", "liste", tipp([1, 7, 23, 45, 70]) + tipp([70, 3, 3], b"   12", 200) + tipp([2, 4], b"-0001", 1000))
put("tippliste", "alt", bytes([1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 70, 69, 71, 0, 0, 0, 0, 0, 0, 0, 0] * 1 + [0] * 9))
put("tippliste", "rest", tipp([10, 20, 30]) + b"\x05\x06")
put("tippliste", "leer", b"")

# text imports
put("textimport", "tipps", "Tipps Woche 12\r\n1 2 3 4 5\r\n7,8,9;10\r\n4,4,9\r\n1-2-3-4-5-6-7-8-9-10\r\n\r\n")
put("textimport", "system", "1 2 3\r\n2 3 4\r\n1 3 5\r\n4 5 1\r\n")
put("textimport", "zugross", "1 2 3\r\n5 71 9\r\n")

# system files
rows = ["%d %d %d %d %d" % tuple(1 + (r + k * 3) % 20 for k in range(5)) for r in range(12)]
put("systeme", "05_20_00012", "\r\n".join(rows) + "\r\n\r\nNachsatz 1 2\r\n")
put("systeme", "bruch", "1 2 3\r\n2,5 3 4\r\n21 1 2\r\n1 2 3 4 5 6 7 8 9 10 11 12\r\n")

# text systems
put("textsystem", "zeilen", "1,2,3;4:5\r\n10 20 30\n\t7|8/9\r-1 +5 abc 71 70\r\n\r\n, ; .\r\n")
put("textsystem", "utf8", "\ufeff1 2 3\r\n4 5 6\r\n".encode("utf-8"))

# draw texts
head = "Tag Monat Jahr Zahl1 Zahl2 Zahl3 Zahl4 Zahl5 Zahl6 Zahl7 Zahl8 Zahl9 Zahl10 Zahl11 Zahl12 Zahl13 Zahl14 Zahl15 Zahl16 Zahl17 Zahl18 Zahl19 Zahl20\r\n"
put("ziehungen", "keno", head + draw_line(2, 1, 2024, NUMS_A) + draw_line(3, 1, 2024, NUMS_B) + draw_line(4, 1, 2024, NUMS_C))
put("ziehungen", "vierundzwanzig", head + draw_line(2, 1, 2024, NUMS_A, "1234") + draw_line(3, 1, 2024, NUMS_B, "1235"))
put("ziehungen", "fehler", head + draw_line(2, 1, 2024, NUMS_A) + draw_line(31, 2, 2024, NUMS_B) + "03 01 2024 1 2 3\r\n")

# draw archives
text = (head + draw_line(2, 1, 2024, NUMS_A) + draw_line(3, 1, 2024, NUMS_B)).encode("cp1252")
for name, entries, method in [("keno", [("keno.txt", text)], zipfile.ZIP_DEFLATED),
                              ("bw", [("daten/keno_bw.txt", text), ("liesmich.txt", b"Hallo")], zipfile.ZIP_STORED),
                              ("ohne", [("anderes.txt", b"1 2 3")], zipfile.ZIP_DEFLATED),
                              ("entweicht", [("../keno.txt", text)], zipfile.ZIP_STORED)]:
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", method) as z:
        for entry, data in entries:
            info = zipfile.ZipInfo(entry, date_time=(2024, 1, 2, 12, 0, 0))
            info.compress_type = method
            z.writestr(info, data)
    put("archiv", name, buf.getvalue())

# slip layouts
if len(sys.argv) > 1:
    with open(sys.argv[1], "rb") as f:
        sdkeno = f.read()
    ini = "[Schein]\r\nLänge=1900\r\nBreite=820\r\n[PRINTER]\r\nPaperBinNumber=7\r\n[DRUCKER]\r\nBORDER_LEFT=5\r\nBORDER_TOP=-3\r\n"
    put("scheinlayout", "eins", sdkeno[:114] + ini.encode("cp1252"))
    put("scheinlayout", "sechzehn", sdkeno)
    put("scheinlayout", "acht", sdkeno[7 * 114:8 * 114] + b"[DRUCKER]\r\nBORDER_LEFT=40000\r\n")

# slip numbers (the last byte chooses the rows per slip)
put("scheinnr", "fuenf", b"".join(tipp([1 + i, 20 + i], b"%05d" % (i // 5 + 1), 100 * (1 + i % 2)) for i in range(12)) + b"\x04")
put("scheinnr", "rest", tipp([1, 2]) + tipp([3, 4], b"   77") + b"\x01\x02")

# settings files
put("profil", "quotara", "[Programm]\r\nOnlineAktualisierung=1\r\nVersion = \"1.0\" \r\n\r\n[Tippsumme]\r\nVon=3 6 10 15 21 28 36 45 55\r\n"
    "Bis=139 207 274 340 405 469 532 594 655\r\n[transfer]\r\nWebServer='https://www.example.org'\r\nwebserver=zweiter\r\n")
put("profil", "ohne", "Schluessel=vor jedem Abschnitt\r\n[Leer]\r\n[ Mit Blanks ]\r\n = ohne Namen\r\nÄ=ü\r\n")

# tip-sum ranges and draw files
put("tippsummen", "ini", "[Tippsumme]\r\nVon=3 6 10 15 21 28 36 45 55\r\nBis=139 207 274 340 405 469 532 594 655\r\n")
put("tippsummen", "kurz", "[Tippsumme]\r\nVon=3 6\r\nBis=0 0 0 0 0 0 0 0 0\r\n")
put("tippsummen", "ziehungen", draw("02.01.2024", NUMS_A) + draw("03.01.2024", NUMS_B) + draw("04.01.2024", NUMS_A[:19] + [1]))
