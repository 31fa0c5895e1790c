#!/usr/bin/env python3
"""Writes a fixture home for the privacy screen's renders and runs, laid out as the browsers lay
out their own: a Chrome profile (its cache under ~/.cache), a Firefox profile listed in
profiles.ini with its passwords, keys, bookmarks, settings and extensions beside its website
data, and a history database with Firefox's own tables; the desktop's thumbnails and a
messenger cache. Usage: make-fixture-home.py <home>"""
import json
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


# ---- Chrome ----
chrome = os.path.join(config, "google-chrome", "Default")
os.makedirs(chrome, exist_ok=True)
with open(os.path.join(config, "google-chrome", "Local State"), "w") as f:
    f.write('{"profile":{"info_cache":{"Default":{"name":"Person 1"}}}}')
for name in ["Login Data", "Login Data For Account", "Bookmarks", "Bookmarks.bak", "Web Data", "Secure Preferences",
             "Favicons", "Shortcuts", "Top Sites",
             "Extensions/cjpalhdlnbpafiamejdnhcphjbkeiagm/1.58.0_0/manifest.json",
             "Local Extension Settings/cjpalhdlnbpafiamejdnhcphjbkeiagm/000003.log"]:
    write(os.path.join(chrome, name), 6_000 + 40 * len(name), b"k")
preferences = {
    "browser": {"show_home_button": True},
    "download": {"default_directory": os.path.join(home, "Downloads")},
    "homepage": "https://www.debian.org/",
    "profile": {"name": "Person 1", "content_settings": {"exceptions": {
        "geolocation": {"https://maps.example.com:443,*": {"last_modified": "13350000000000000", "setting": 1}},
        "notifications": {"https://news.example.com:443,*": {"last_modified": "13350000000000001", "setting": 2},
                          "https://chat.example.org:443,*": {"last_modified": "13350000000000002", "setting": 1}},
        "media_stream_camera": {"https://meet.example.com:443,*": {"last_modified": "13350000000000003", "setting": 1}},
        "site_engagement": {"https://www.debian.org:443,*": {"setting": {"rawScore": 12.5}}},
    }}},
}
with open(os.path.join(chrome, "Preferences"), "w") as f:
    json.dump(preferences, f)
for i, size in enumerate([2_400_000, 1_300_000, 800_000, 420_000]):
    write(os.path.join(cache, "google-chrome", "Default", "Cache", "Cache_Data", f"data_{i}"), size)
write(os.path.join(cache, "google-chrome", "Default", "Code Cache", "js", "5f3e2a_0"), 250_000)
write(os.path.join(chrome, "Code Cache", "js", "index"), 350_000)
write(os.path.join(chrome, "Code Cache", "wasm", "index"), 120_000)
database(os.path.join(chrome, "History"), {"urls": 1240, "visits": 3100})
write(os.path.join(chrome, "History-journal"), 0)
database(os.path.join(chrome, "Cookies"), {"cookies": 312})

# ---- Firefox ----
firefox = os.path.join(home, ".mozilla", "firefox")
os.makedirs(firefox, exist_ok=True)
with open(os.path.join(firefox, "profiles.ini"), "w") as f:
    f.write("[Install4F96D1932A9F858E]\nDefault=k3x9.default-release\nLocked=1\n\n"
            "[Profile0]\nName=default-release\nIsRelative=1\nPath=k3x9.default-release\nDefault=1\n\n"
            "[General]\nStartWithLastProfile=1\nVersion=2\n")
with open(os.path.join(firefox, "installs.ini"), "w") as f:
    f.write("[4F96D1932A9F858E]\nDefault=k3x9.default-release\nLocked=1\n")
profile = os.path.join(firefox, "k3x9.default-release")
for name in ["logins.json", "logins-backup.json", "key4.db", "cert9.db", "pkcs11.txt", "prefs.js",
             "extensions.json", "extension-preferences.json", "extensions/uBlock0@raymondhill.net.xpi",
             "browser-extension-data/uBlock0@raymondhill.net/storage.js",
             "bookmarkbackups/bookmarks-2024-05-01_42_abc.jsonlz4", "favicons.sqlite", "content-prefs.sqlite",
             "handlers.json", "containers.json", "search.json.mozlz4", "xulstore.json", "sessionstore.jsonlz4",
             "times.json", "compatibility.ini", "storage.sqlite",
             "storage/permanent/chrome/idb/2918063365piupsah.sqlite",
             "storage/default/moz-extension+++5a1c2b3d-1111-2222-3333-444455556666^userContextId=4294967295/idb/x.sqlite"]:
    write(os.path.join(profile, name), 9_000 + 50 * len(name), b"k")
for name, size in [("webappsstore.sqlite", 180_000), ("formhistory.sqlite", 64_000), ("permissions.sqlite", 32_000),
                   ("storage/ls-archive.sqlite", 24_000),
                   ("storage/default/https+++www.example.com/ls/data.sqlite", 120_000),
                   ("storage/default/https+++video.example.net/cache/morgue/12/{a1b2}.final", 410_000),
                   ("storage/default/https+++mail.example.org^userContextId=2/idb/1451318868ntouromlalnodry--epcr.sqlite", 96_000),
                   ("storage/temporary/https+++temp.example.org/idb/x.sqlite", 20_000),
                   ("startupCache/startupCache.8.little", 300_000), ("thumbnails/5e3a0c.png", 30_000),
                   ("shader-cache/data_0", 60_000), ("sessionstore-backups/recovery.jsonlz4", 70_000),
                   ("sessionstore-backups/previous.jsonlz4", 65_000)]:
    write(os.path.join(profile, name), size, b"w")
database(os.path.join(profile, "cookies.sqlite"), {"moz_cookies": 140})

places = sqlite3.connect(os.path.join(profile, "places.sqlite"))
places.executescript("""
PRAGMA journal_mode=WAL;
CREATE TABLE moz_origins (id INTEGER PRIMARY KEY, prefix TEXT NOT NULL, host TEXT NOT NULL, frecency INTEGER NOT NULL, UNIQUE (prefix, host));
CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, rev_host LONGVARCHAR,
  visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed INTEGER DEFAULT 0 NOT NULL,
  frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER, guid TEXT, foreign_count INTEGER DEFAULT 0 NOT NULL,
  url_hash INTEGER DEFAULT 0 NOT NULL, description TEXT, preview_image_url TEXT, origin_id INTEGER REFERENCES moz_origins(id), site_name TEXT);
CREATE TABLE moz_historyvisits (id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER, visit_date INTEGER,
  visit_type INTEGER, session INTEGER, source INTEGER DEFAULT 0 NOT NULL, triggeringPlaceId INTEGER);
CREATE TABLE moz_inputhistory (place_id INTEGER NOT NULL, input LONGVARCHAR NOT NULL, use_count INTEGER, PRIMARY KEY (place_id, input));
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER, position INTEGER,
  title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT, dateAdded INTEGER, lastModified INTEGER, guid TEXT,
  syncStatus INTEGER NOT NULL DEFAULT 0, syncChangeCounter INTEGER NOT NULL DEFAULT 1);
CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE, place_id INTEGER, post_data TEXT);
CREATE TABLE moz_anno_attributes (id INTEGER PRIMARY KEY, name VARCHAR(32) UNIQUE NOT NULL);
CREATE TABLE moz_annos (id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, anno_attribute_id INTEGER, content LONGVARCHAR,
  flags INTEGER DEFAULT 0, expiration INTEGER DEFAULT 0, type INTEGER DEFAULT 0, dateAdded INTEGER DEFAULT 0, lastModified INTEGER DEFAULT 0);
CREATE TABLE moz_places_metadata (id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, referrer_place_id INTEGER,
  created_at INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL DEFAULT 0, total_view_time INTEGER NOT NULL DEFAULT 0);
CREATE TRIGGER moz_bookmarks_foreign_count_afterinsert_trigger AFTER INSERT ON moz_bookmarks FOR EACH ROW
  BEGIN UPDATE moz_places SET foreign_count = foreign_count + 1 WHERE id = NEW.fk; END;
CREATE TRIGGER moz_keywords_foreign_count_afterinsert_trigger AFTER INSERT ON moz_keywords FOR EACH ROW
  BEGIN UPDATE moz_places SET foreign_count = foreign_count + 1 WHERE id = NEW.place_id; END;
""")
places.execute("INSERT INTO moz_origins VALUES (1, 'https://', 'www.debian.org', 300), (2, 'https://', 'news.example.com', 90)")
for i in range(1, 821):
    host = "www.debian.org" if i <= 2 else "news.example.com"
    places.execute("INSERT INTO moz_places (id, url, title, rev_host, visit_count, last_visit_date, guid, origin_id)"
                   " VALUES (?, ?, ?, ?, 2, 1714000000000000, ?, ?)",
                   (i, f"https://{host}/page{i}", f"Page {i}", host[::-1] + ".", f"pl{i}", 1 if i <= 2 else 2))
    places.execute("INSERT INTO moz_historyvisits (place_id, visit_date, visit_type) VALUES (?, 1713000000000000, 1), (?, 1714000000000000, 1)", (i, i))
places.execute("INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid) VALUES"
               " (1, 2, NULL, 0, 0, '', 'root________'), (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'),"
               " (10, 1, 1, 3, 0, 'Debian', 'bm-debian'), (11, 1, 2, 3, 1, 'Debian news', 'bm-news')")
places.commit()
places.execute("PRAGMA wal_checkpoint(TRUNCATE)")
places.close()
for i, size in enumerate([900_000, 450_000, 210_000]):
    write(os.path.join(cache, "mozilla", "firefox", "k3x9.default-release", "cache2", "entries", f"E{i}"), size)

# ---- Others ----
for i in range(6):
    write(os.path.join(cache, "thumbnails", "normal", f"thumb{i}.png"), 40_000 + 9_000 * i)
write(os.path.join(config, "discord", "Cache", "Cache_Data", "data_1"), 650_000)
write(os.path.join(config, "discord", "Cache", "Cache_Data", "data_2"), 90_000)
