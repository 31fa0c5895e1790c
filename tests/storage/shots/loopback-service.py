#!/usr/bin/env python3
"""A loopback stand-in for the maker's service, for check runs of the storage screen: the two
benchmark leaderboards, the model catalogue, benchmark submissions and model corrections.
A correction whose commercial name contains "refuse" is answered 500; every other one 200.
Every request is appended to LOG as one JSON line.
    tests/storage/shots/loopback-service.py PORT LOG
"""
import json
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse


def entry(model, name, family, read, write, score, tests, connection=None):
    e = {"modelIdentifier": model, "marketingName": name, "deviceFamily": family, "avgReadSpeed": read,
         "avgWriteSpeed": write, "avgOverallScore": score, "testCount": tests, "tier": ""}
    if connection:
        e["connectionType"] = connection
    return e


INTERNAL = [entry("21HM", "ThinkPad X1 Carbon Gen 11", "thinkpad", 3410, 2870, 6710, 18),
            entry("Mac15,3", "MacBook Pro 14\" M3", "macbook", 5210, 4980, 5103, 93),
            entry("20XW", "ThinkPad T14 Gen 2", "thinkpad", 2540, 1890, 2131, 25),
            entry("Mac14,2", "MacBook Air M2", "macbook", 2920, 2210, 2636, 140),
            entry("Standard PC (Q35 + ICH9, 2009)", "QEMU Virtual Machine", "pc", 1210, 540, 850, 3)]
EXTERNAL = [entry("Samsung T7 (1 TB)", "Samsung T7 · USB 3.2", "ssd", 1012, 943, 937, 41, "USB 3.2"),
            entry("Kingston DataTraveler (61.5 GB)", "Kingston DataTraveler · USB 3.1", "usb", 198, 61, 140, 12, "USB 3.1"),
            entry("USB Flash Drive (32 GB)", "USB Flash Drive · USB 2.0", "usb", 38, 14, 28, 77, "USB 2.0")]
MODELS = [{"identifier": "21HM", "marketingName": "ThinkPad X1 Carbon Gen 11", "deviceFamily": "thinkpad"},
          {"identifier": "Mac15,3", "marketingName": "MacBook Pro 14\" M3", "deviceFamily": "macbook"}]


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def record(self, body=None):
        with open(sys.argv[2], "a", encoding="utf-8") as f:
            f.write(json.dumps({"method": self.command, "path": self.path, "body": body}) + "\n")

    def answer(self, status, payload):
        data = json.dumps(payload).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        self.record()
        url = urlparse(self.path)
        if url.path == "/v1/zirezuv/benchmark/leaderboard":
            external = parse_qs(url.query).get("type", [""])[0] == "external"
            self.answer(200, {"leaderboard": EXTERNAL if external else INTERNAL})
        elif url.path == "/v1/zirezuv/mac-models":
            self.answer(200, {"models": MODELS})
        else:
            self.answer(404, {"error": "not here"})

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        raw = self.rfile.read(length).decode("utf-8", "replace")
        try:
            body = json.loads(raw)
        except ValueError:
            body = raw
        self.record(body)
        path = urlparse(self.path).path
        if path == "/v1/zirezuv/suggestions":
            refused = "refuse" in json.dumps(body).lower()
            self.answer(500 if refused else 200, {"error": "refused"} if refused else {"ok": True})
        elif path == "/v1/zirezuv/benchmark/submit":
            self.answer(200, {"ok": True})
        else:
            self.answer(404, {"error": "not here"})


ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler).serve_forever()
