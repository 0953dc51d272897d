#!/usr/bin/env python3
"""Serves the web page's folder on the loopback interface.

The page is cross-origin isolated (COOP/COEP headers), so the browser gives it the
fine performance.now() that the timing report needs; the .wasm goes out with its own
MIME type so that it can be compiled while it downloads. A browser that accepts gzip
gets the files compressed (the page's 1.2 MB come to about a third), compressed once
per version of a file. Python's standard library only, so nothing has to be
installed for it (it has gzip, no Brotli).
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import sys

# What is worth compressing: text and the WebAssembly, not pictures.
SPAKOVAT = {".wasm", ".data", ".js", ".mjs", ".html", ".css", ".txt", ".json", ".svg"}


def prijimaGzip(hlavicka):
    """Whether an Accept-Encoding header admits gzip (named, else through '*'),
    with a quality above 0."""
    kvalita = {}
    for cast in hlavicka.split(","):
        kodovani, *parametry = [x.strip() for x in cast.split(";")]
        q = 1.0
        for p in parametry:
            klic, _, hodnota = p.partition("=")
            if klic.strip().lower() == "q":
                try:
                    q = float(hodnota)
                except ValueError:
                    q = 0.0
        kvalita[kodovani.lower()] = q
    return kvalita.get("gzip", kvalita.get("*", 0.0)) > 0


class Obsluha(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mjs": "text/javascript",
        ".txt": "text/plain; charset=utf-8",
    }

    # path -> (mtime_ns, size, compressed bytes), shared by the server's threads.
    spakovane = {}

    def send_head(self):
        cesta = self.translate_path(self.path)
        if os.path.isdir(cesta) and self.path.split("?", 1)[0].endswith("/"):
            cesta = os.path.join(cesta, "index.html")
        if (not prijimaGzip(self.headers.get("Accept-Encoding", ""))
                or os.path.splitext(cesta)[1] not in SPAKOVAT or not os.path.isfile(cesta)):
            return super().send_head()
        try:
            st = os.stat(cesta)
            data = self.spakovany(cesta, st)
        except OSError:
            return super().send_head()   # gone meanwhile: its own answer
        zmeneno = self.date_time_string(st.st_mtime)
        # A browser asks again with the date it was given: the same file, no body.
        if (self.headers.get("If-Modified-Since") == zmeneno
                and "If-None-Match" not in self.headers):
            self.send_response(304)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(cesta))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Last-Modified", zmeneno)
        self.end_headers()
        return io.BytesIO(data)

    def spakovany(self, cesta, st):
        znamy = self.spakovane.get(cesta)
        if znamy and znamy[:2] == (st.st_mtime_ns, st.st_size):
            return znamy[2]
        with open(cesta, "rb") as f:
            data = gzip.compress(f.read(), 9, mtime=0)
        self.spakovane[cesta] = (st.st_mtime_ns, st.st_size, data)
        return data

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # A cache keeps the compressed and the plain answer apart.
        self.send_header("Vary", "Accept-Encoding")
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
