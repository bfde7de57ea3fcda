"""Serves the browser build as a phone should get it (scripts/web.sh --serve,
and the browser test):

  python3 web/serve.py DIR PORT

- compressed: a file with a precompressed DIR/NAME.gz beside it (made at
  build time by web/stamp.py) is sent as that, with Content-Encoding: gzip,
  to a browser that accepts gzip;
- cached as fits: a request carrying the build's version (?v=..., as the page
  asks for its files) may be kept for a year unchanged, since the next build
  asks under another version; anything else (the page itself, the service
  worker, the manifest) is revalidated on every use, by its ETag;
- the types a browser wants (application/wasm streams the game's code as it
  downloads; the manifest's own type).

On 127.0.0.1 the page counts as a secure origin: its service worker and the
lock between tabs work there as over https.
"""
import email.utils
import hashlib
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
}
FOREVER = 'public, max-age=31536000, immutable'
REVALIDATE = 'no-cache'


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    root = '.'

    def log_message(self, fmt, *args):
        sys.stderr.write('%s %s\n' % (self.log_date_time_string(), fmt % args))

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        url = urllib.parse.urlsplit(self.path)
        name = urllib.parse.unquote(url.path).lstrip('/') or 'stowaway.html'
        path = os.path.normpath(os.path.join(self.root, name))
        if not path.startswith(os.path.abspath(self.root) + os.sep) or not os.path.isfile(path) or \
                name.endswith('.gz'):
            return self.send(404, b'not found\n', 'text/plain; charset=utf-8', REVALIDATE, body=body)
        versioned = 'v' in urllib.parse.parse_qs(url.query)
        accepts = self.headers.get('Accept-Encoding', '')
        gz = path + '.gz'
        encoding = None
        if 'gzip' in accepts and os.path.isfile(gz):
            path, encoding = gz, 'gzip'
        modified = email.utils.formatdate(os.path.getmtime(path), usegmt=True)
        with open(path, 'rb') as f:
            data = f.read()
        etag = '"%s"' % hashlib.sha256(data).hexdigest()[:20]
        kind = TYPES.get(os.path.splitext(name)[1], 'application/octet-stream')
        caching = FOREVER if versioned else REVALIDATE
        if etag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]:
            return self.send(304, b'', None, caching, etag, encoding, modified, body=False)
        self.send(200, data, kind, caching, etag, encoding, modified, body=body)

    def send(self, code, data, kind, caching, etag=None, encoding=None, modified=None, body=True):
        self.send_response(code)
        if kind:
            self.send_header('Content-Type', kind)
        self.send_header('Cache-Control', caching)
        self.send_header('Vary', 'Accept-Encoding')
        if etag:
            self.send_header('ETag', etag)
        if encoding:
            self.send_header('Content-Encoding', encoding)
        if modified:
            self.send_header('Last-Modified', modified)
        self.send_header('Content-Length', str(len(data)) if code != 304 else '0')
        self.end_headers()
        if body and code != 304:
            self.wfile.write(data)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: serve.py DIR PORT')
    Handler.root = os.path.abspath(sys.argv[1])
    server = http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[2])), Handler)
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
