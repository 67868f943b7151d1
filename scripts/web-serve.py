#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 only, gzip-compressed as a web server would,
and prints the game's address. Usage: web-serve.py [--port N] DIR"""
import argparse
import gzip
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("dir")
    args = parser.parse_args()
    root = os.path.abspath(args.dir)
    packed = {}  # name -> (plain, compressed), read once

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            name = self.path.split("?", 1)[0].lstrip("/") or "zentaro.html"
            ext = os.path.splitext(name)[1]
            if "/" in name or ext not in TYPES or not os.path.isfile(os.path.join(root, name)):
                self.send_error(404)
                return
            if name not in packed:
                with open(os.path.join(root, name), "rb") as f:
                    plain = f.read()
                packed[name] = (plain, gzip.compress(plain, 9))
            plain, compressed = packed[name]
            zipped = "gzip" in self.headers.get("Accept-Encoding", "")
            body = compressed if zipped else plain
            self.send_response(200)
            self.send_header("Content-Type", TYPES[ext])
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-cache")
            if zipped:
                self.send_header("Content-Encoding", "gzip")
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"Zentaro is served at http://127.0.0.1:{server.server_port}/zentaro.html", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
