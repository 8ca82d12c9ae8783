#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1. Where the browser accepts it, a file goes out as the
brotli or gzip copy beside it (NAME.br, NAME.gz, made by tools/web.sh) with its Content-Encoding,
so a phone downloads a fraction of the wasm and the game data.

    python3 tools/web_serve.py SITE_DIR [--port N] [--quiet]

A copy older than its file is stale (the game was rebuilt without new copies): the file itself goes
out then.
"""

import argparse
import email.utils
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
}
# Preferred first when the browser gives both the same weight.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header allows, with their weights ("q=0" refuses one)."""
    weights = {}
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        if not name:
            continue
        weight = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    weight = float(f[2:])
                except ValueError:
                    weight = 0.0
        weights[name] = weight
    return weights


def choose(header, path):
    """(file to send, Content-Encoding or None) for a request of path."""
    weights = accepted(header)
    try:
        modified = os.stat(path).st_mtime
    except OSError:
        return path, None
    best = None
    for rank, (name, suffix) in enumerate(ENCODINGS):
        weight = weights.get(name, weights.get("*", 0.0))
        if weight <= 0:
            continue
        copy = path + suffix
        try:
            if os.stat(copy).st_mtime < modified:
                continue
        except OSError:
            continue
        if best is None or weight > best[0]:
            best = (weight, rank, copy, name)
    return (best[2], best[3]) if best else (path, None)


class Handler(http.server.SimpleHTTPRequestHandler):
    quiet = False

    def send_head(self):
        path = self.translate_path(self.path)  # stays inside the site folder
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's slash
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        name, encoding = choose(self.headers.get("Accept-Encoding"), path)
        try:
            f = open(name, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        try:
            st = os.fstat(f.fileno())
            stamp = email.utils.formatdate(st.st_mtime, usegmt=True)
            since = self.headers.get("If-Modified-Since")
            if since and "If-None-Match" not in self.headers and since == stamp:
                self.send_response(304)
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                f.close()
                return None
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(st.st_size))
            self.send_header("Last-Modified", stamp)
            # The game's files change with each build: the browser asks again each time (a 304 is cheap).
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def main(argv):
    parser = argparse.ArgumentParser(description="Serves the browser build on 127.0.0.1.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print("%s: no index.html there (build it with tools/web.sh)" % args.site, file=sys.stderr)
        return 1
    site = os.path.abspath(args.site)
    Handler.quiet = args.quiet

    def handler(*a, **kw):
        return Handler(*a, directory=site, **kw)

    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print("Serving %s on http://127.0.0.1:%d/ (Ctrl-C stops)" % (site, server.server_address[1]), flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
