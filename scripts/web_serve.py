#!/usr/bin/env python3
"""Serves the web page's folder (scripts/web.sh; the browser test serves through it too).

  scripts/web_serve.py PAGE_DIR [--host ADDRESS] [--port N]

A file with a gzip copy beside it (X and X.gz, made by the build) is sent as the copy with
"Content-Encoding: gzip" to a browser that accepts gzip, with the type of X. The service worker
and the page's address are sent "no-cache", so a browser asks again for them and finds a new
build at once; the worker does the caching of everything else.
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}
ALWAYS_ASK = {"sw.js", "index.html", "", "version.txt"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    quiet = False

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        packed = path + ".gz"
        if not accepts or not os.path.isfile(path) or not os.path.isfile(packed):
            return super().send_head()
        try:
            f = open(packed, "rb")
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def end_headers(self):
        name = self.path.split("?", 1)[0].rsplit("/", 1)[-1]
        if name in ALWAYS_ASK:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def make_server(page_dir, host="127.0.0.1", port=0, quiet=False, handler=None):
    """A threading server of page_dir (not yet serving); port 0 picks a free one. `handler` may
    be a subclass of PageHandler that answers more."""
    handler = functools.partial(type("Handler", (handler or PageHandler,), {"quiet": quiet}), directory=page_dir)
    return http.server.ThreadingHTTPServer((host, port), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page_dir")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.page_dir, "index.html")):
        print(f"web_serve: {args.page_dir} has no index.html (build it with scripts/web.sh --build-only)",
              file=sys.stderr)
        return 1
    server = make_server(os.path.abspath(args.page_dir), args.host, args.port)
    print(f"serving the game at http://{args.host}:{args.port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
