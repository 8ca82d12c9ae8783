"""The browser build's server: compressed copies where the browser takes them, the plain file
otherwise, never a stale copy, nothing outside the site folder."""

import gzip
import http.client
import os
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import web_serve  # noqa: E402

WASM = bytes(range(256)) * 64


class Choose(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, "mindrooms.wasm")
        for name in ("", ".gz", ".br"):
            with open(self.path + name, "wb") as f:
                f.write(b"x")
        now = time.time()
        os.utime(self.path, (now - 10, now - 10))

    def tearDown(self):
        self.dir.cleanup()

    def test_encoding_follows_what_the_browser_accepts(self):
        cases = [
            ("gzip, deflate, br", "br"),
            ("gzip, deflate", "gzip"),
            ("br;q=0.5, gzip", "gzip"),  # the higher weight wins
            ("br;q=0, gzip;q=0", None),  # q=0 refuses
            ("*", "br"),
            ("*;q=0.1, gzip", "gzip"),
            ("identity", None),
            ("", None),
            (None, None),
            ("BR", "br"),
            ("br;q=junk, gzip", "gzip"),
        ]
        for header, want in cases:
            with self.subTest(header=header):
                sent, encoding = web_serve.choose(header, self.path)
                self.assertEqual(encoding, want)
                self.assertEqual(sent, self.path + {"br": ".br", "gzip": ".gz", None: ""}[want])

    def test_a_copy_older_than_its_file_is_not_sent(self):
        now = time.time()
        os.utime(self.path + ".br", (now - 20, now - 20))
        self.assertEqual(web_serve.choose("br, gzip", self.path), (self.path + ".gz", "gzip"))
        os.remove(self.path + ".gz")
        self.assertEqual(web_serve.choose("br, gzip", self.path), (self.path, None))


class Serve(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.site = os.path.join(cls.dir.name, "site")
        os.mkdir(cls.site)
        with open(os.path.join(cls.dir.name, "secret.txt"), "w") as f:
            f.write("outside")
        for name, data in (("index.html", b"<!doctype html>page"), ("mindrooms.wasm", WASM)):
            with open(os.path.join(cls.site, name), "wb") as f:
                f.write(data)
        with open(os.path.join(cls.site, "mindrooms.wasm.gz"), "wb") as f:
            f.write(gzip.compress(WASM, mtime=0))
        web_serve.Handler.quiet = True
        site = cls.site
        cls.server = web_serve.http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), lambda *a, **kw: web_serve.Handler(*a, directory=site, **kw))
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.dir.cleanup()

    def get(self, path, headers=None, method="GET"):
        c = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=10)
        c.request(method, path, headers=headers or {})
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_compressed_when_accepted_plain_otherwise(self):
        r, body = self.get("/mindrooms.wasm", {"Accept-Encoding": "gzip, br"})
        self.assertEqual(r.status, 200)
        self.assertEqual(r.getheader("Content-Encoding"), "gzip")
        self.assertEqual(r.getheader("Content-Type"), "application/wasm")
        self.assertEqual(r.getheader("Vary"), "Accept-Encoding")
        self.assertEqual(int(r.getheader("Content-Length")), len(body))
        self.assertEqual(gzip.decompress(body), WASM)
        r, body = self.get("/mindrooms.wasm")
        self.assertIsNone(r.getheader("Content-Encoding"))
        self.assertEqual(body, WASM)

    def test_head_sends_the_headers_alone(self):
        r, body = self.get("/mindrooms.wasm", {"Accept-Encoding": "gzip"}, method="HEAD")
        self.assertEqual((r.status, body), (200, b""))
        self.assertEqual(r.getheader("Content-Encoding"), "gzip")

    def test_the_folder_gives_its_page_and_a_revalidation_is_cheap(self):
        r, body = self.get("/?verbose")
        self.assertEqual((r.status, body), (200, b"<!doctype html>page"))
        self.assertTrue(r.getheader("Content-Type").startswith("text/html"))
        r, body = self.get("/", {"If-Modified-Since": r.getheader("Last-Modified")})
        self.assertEqual((r.status, body), (304, b""))

    def test_nothing_outside_the_site(self):
        for path in ("/../secret.txt", "/%2e%2e/secret.txt", "/missing.js", "/index.html/x"):
            with self.subTest(path=path):
                r, body = self.get(path)
                self.assertEqual(r.status, 404)
                self.assertNotIn(b"outside", body)


if __name__ == "__main__":
    unittest.main()
