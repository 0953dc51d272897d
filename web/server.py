#!/usr/bin/env python3
"""Serves the web page's folder on the loopback interface.

The page is cross-origin isolated (COOP/COEP headers), so the browser gives it the
fine performance.now() that the timing report needs; the .wasm goes out with its own
MIME type so that it can be compiled while it downloads. Python's standard library
only, so nothing has to be installed for it.
"""
import argparse
import functools
import http.server
import sys


class Obsluha(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".txt": "text/plain; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # A rebuilt site is what the next reload shows.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.hlasit:
            super().log_message(format, *args)


def main():
    p = argparse.ArgumentParser(description="Serve the web page on 127.0.0.1.")
    p.add_argument("slozka", help="the site folder (index.html and the rest)")
    p.add_argument("--port", type=int, default=8080,
                   help="TCP port; 0 picks a free one (default 8080)")
    p.add_argument("--tise", action="store_true", help="do not log each request")
    a = p.parse_args()
    obsluha = functools.partial(Obsluha, directory=a.slozka)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), obsluha)
    except OSError as e:
        print(f"server.py: cannot listen on 127.0.0.1:{a.port}: {e.strerror}", file=sys.stderr)
        return 2
    server.hlasit = not a.tise
    # The address on one line of its own, so that a script can read the port.
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
