"""Makes the page a phone can keep (run by scripts/web.sh after emcc):

  python3 web/stamp.py BUILT ICONS OUT [--note TEXT]

BUILT holds emcc's stowaway.html/.js/.wasm/.data and the navigation module;
ICONS the game's icon drawn by stowaway-icon at 32, 192 and 512 px. OUT gets
the page to serve:
- every file under the build's version (a hash of all of them, and of TEXT
  when given): the page asks for its files as NAME?v=VERSION, so a browser or
  a server may keep them for good, and a new build is asked for anew;
- the web app manifest and the icons (icon-192.png, icon-512.png,
  favicon.ico), for a home screen;
- the service worker (sw.js), which keeps exactly this build's files in a
  cache of its own version, so the game starts with the network gone;
- NAME.gz beside each file that compresses, for the server to send as is.
It prints what a phone downloads, raw and gzipped.
"""
import gzip
import hashlib
import json
import os
import shutil
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = ['stowaway.js', 'stowaway.wasm', 'stowaway.data', 'recast-navigation.wasm.js', 'recast-navigation.wasm.wasm']
ICONS = {'icon-192.png': '192.png', 'icon-512.png': '512.png'}
PLACE = '%STOWAWAY_BUILD%'


def favicon(png):
    """An .ico holding one PNG image (every browser of this decade reads those)."""
    width, height = struct.unpack('>II', png[16:24])
    entry = struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    return struct.pack('<HHH', 0, 1, 1) + entry + png


def main(argv):
    note = ''
    if '--note' in argv:
        i = argv.index('--note')
        note = argv[i + 1]
        argv = argv[:i] + argv[i + 2:]
    if len(argv) != 3:
        sys.exit('usage: stamp.py BUILT ICONS OUT [--note TEXT]')
    built, icons, out = argv
    page = open(os.path.join(built, 'stowaway.html'), encoding='utf-8').read()
    worker = open(os.path.join(HERE, 'sw.js'), encoding='utf-8').read()
    manifest = json.load(open(os.path.join(HERE, 'manifest.webmanifest'), encoding='utf-8'))
    files = {name: open(os.path.join(built, name), 'rb').read() for name in GAME}
    for name, source in ICONS.items():
        files[name] = open(os.path.join(icons, source), 'rb').read()
    files['favicon.ico'] = favicon(open(os.path.join(icons, '32.png'), 'rb').read())

    digest = hashlib.sha256(note.encode())
    for name, data in sorted(files.items()) + [('page', page.encode()), ('worker', worker.encode()),
                                                ('manifest', json.dumps(manifest, sort_keys=True).encode())]:
        digest.update(name.encode() + b'\0' + hashlib.sha256(data).digest())
    version = digest.hexdigest()[:12]

    for icon in manifest['icons']:
        icon['src'] += '?v=' + version
    files['manifest.webmanifest'] = (json.dumps(manifest, indent=2) + '\n').encode()
    if 'src="stowaway.js"' not in page or PLACE not in page:
        sys.exit('stamp.py: the page does not load stowaway.js or has no place for the build')
    page = page.replace('src="stowaway.js"', 'src="stowaway.js?v=%s"' % version).replace(PLACE, version)
    if note:
        page = page.replace('</body>', '<!-- %s -->\n</body>' % note)
    files['stowaway.html'] = page.encode()
    # What the page asks for, under this build's version, and the page itself.
    asked = ['stowaway.html'] + ['%s?v=%s' % (name, version) for name in GAME + ['manifest.webmanifest',
                                                                                   'icon-192.png', 'favicon.ico']]
    if PLACE not in worker:
        sys.exit('stamp.py: the service worker has no place for the build')
    worker = worker.replace("'%s'" % PLACE, json.dumps(version)).replace('[/* FILES */]', json.dumps(asked))
    files['sw.js'] = worker.encode()

    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    total = total_gz = 0
    print('%-28s %10s %10s' % ('file', 'bytes', 'gzipped'))
    for name, data in sorted(files.items()):
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)
        packed = gzip.compress(data, 9, mtime=0)
        sent = len(data)
        if not name.endswith('.png') and len(packed) < len(data):
            with open(os.path.join(out, name + '.gz'), 'wb') as f:
                f.write(packed)
            sent = len(packed)
        total += len(data)
        total_gz += sent
        print('%-28s %10d %10d' % (name, len(data), sent))
    print('%-28s %10d %10d' % ('total', total, total_gz))
    print('build ' + version)


if __name__ == '__main__':
    main(sys.argv[1:])
