#!/usr/bin/env python3
"""Writes a fixture home for the privacy screen's renders and runs: a Chromium-style profile
(Chrome, with its cache), a Firefox-style profile listed in profiles.ini (with its cache), the
desktop's thumbnails and a messenger cache. Usage: make-fixture-home.py <home>"""
import os
import sqlite3
import sys

home = os.path.abspath(sys.argv[1])
config = os.path.join(home, ".config")
cache = os.path.join(home, ".cache")


def write(path, size, fill=b"x"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(fill * size)


def database(path, tables):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    db = sqlite3.connect(path)
    for table, rows in tables.items():
        db.execute(f'CREATE TABLE IF NOT EXISTS "{table}" (v TEXT)')
        db.executemany(f'INSERT INTO "{table}" VALUES (?)', [("row " * 40,)] * rows)
    db.commit()
    db.close()


chrome = os.path.join(config, "google-chrome", "Default")
for i, size in enumerate([2_400_000, 1_300_000, 800_000, 420_000]):
    write(os.path.join(cache, "google-chrome", "Default", "Cache", "Cache_Data", f"data_{i}"), size)
write(os.path.join(chrome, "Code Cache", "js", "index"), 350_000)
write(os.path.join(chrome, "Code Cache", "wasm", "index"), 120_000)
database(os.path.join(chrome, "History"), {"urls": 1240, "visits": 3100})
database(os.path.join(chrome, "Cookies"), {"cookies": 312})
write(os.path.join(chrome, "Preferences"), 24_000, b"{")

firefox = os.path.join(config, "mozilla", "firefox")
os.makedirs(firefox, exist_ok=True)
with open(os.path.join(firefox, "profiles.ini"), "w") as f:
    f.write("[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=default-release\nIsRelative=1\n"
            "Path=k3x9.default-release\nDefault=1\n")
profile = os.path.join(firefox, "k3x9.default-release")
database(os.path.join(profile, "places.sqlite"), {"moz_places": 820})
database(os.path.join(profile, "cookies.sqlite"), {"moz_cookies": 140})
database(os.path.join(profile, "webappsstore.sqlite"), {"webappsstore2": 60})
write(os.path.join(profile, "prefs.js"), 14_000)
for i, size in enumerate([900_000, 450_000, 210_000]):
    write(os.path.join(cache, "mozilla", "firefox", "k3x9.default-release", "cache2", "entries", f"E{i}"), size)

for i in range(6):
    write(os.path.join(cache, "thumbnails", "normal", f"thumb{i}.png"), 40_000 + 9_000 * i)
write(os.path.join(config, "discord", "Cache", "Cache_Data", "data_1"), 650_000)
write(os.path.join(config, "discord", "Cache", "Cache_Data", "data_2"), 90_000)
