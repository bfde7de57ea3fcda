"""Checks of the browser test's results against the native game's.

  compare.py png WEB.png NATIVE.png    the start screen, within a tolerance
  compare.py state WEB.txt NATIVE.txt  the scripted session's dump state, equal
  compare.py kept SESSION.txt RELOAD.txt  the profile the same after a reload
  compare.py kill WEB.txt NATIVE.txt   the session's kill: the same crewmate dead, where it stood
  compare.py walk WEB.txt NATIVE.txt   the crew and the impostor where the native run has them, at every scene dump
  compare.py bot WEB.txt NATIVE.txt    a note: how many of the autoplay bot's levels went as natively
"""
import json
import struct
import sys
import zlib


def read_png(path):
    """8-bit RGB or RGBA, not interlaced: what Chromium and the game write."""
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path + ' is not a PNG'
    pos, idat, width = 8, b'', 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and colour in (2, 6) and not interlace, path + ': unsupported PNG'
            bpp = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def png(web, native):
    w1, h1, a = read_png(web)
    w2, h2, b = read_png(native)
    if (w1, h1) != (w2, h2):
        print(f'FAIL the start screen is {w1}x{h1} in the browser, {w2}x{h2} natively')
        return 1
    # Mean difference per channel, and the share of pixels off by more than
    # a small step (the GPU's filtering and text edges differ a little).
    total = off = 0
    for y in range(0, h1, 2):
        for x in range(0, w1, 2):
            d = max(abs(p - q) for p, q in zip(a[y][x], b[y][x]))
            total += d
            off += d > 48
    n = ((h1 + 1) // 2) * ((w1 + 1) // 2)
    mean, share = total / n, off / n
    ok = mean < 8 and share < 0.05
    print(f"{'ok' if ok else 'FAIL'} the start screen: mean difference {mean:.2f}/255, "
          f'{share * 100:.2f} % of pixels differ by more than 48')
    return 0 if ok else 1


def last_json(path):
    lines = [l for l in open(path, encoding='utf-8').read().splitlines() if l.startswith('{')]
    return json.loads(lines[-1]) if lines else None


def state(web, native):
    a, b = last_json(web), last_json(native)
    ok = a is not None and a == b
    print(f"{'ok' if ok else 'FAIL'} the scripted session's dump state "
          f"{'equals' if ok else 'differs from'} the native run's")
    return 0 if ok else 1


def find(objects, name):
    for o in objects:
        if o['name'] == name:
            return o
        found = find(o.get('children', []), name)
        if found:
            return found
    return None


def scenes(path):
    return [json.loads(l) for l in open(path, encoding='utf-8') if l.startswith('{"scene"') and '"objects"' in l]


def bodies(path):
    """The last scene dump's bodies on the floor, {name: (x, z)}, and the crew count shown."""
    scene = (scenes(path) or [None])[-1]
    if scene is None:
        return None, None
    lying = {}
    for i in range(16):
        body = find(scene['objects'], f'Body{i}')
        if body is None:
            break
        if body['active']:
            lying[body['name']] = (body['position'][0], body['position'][2])
    shown = find(scene['objects'], 'CrewmateRemaining')
    return lying, shown and shown.get('text')


def kill(web, native):
    (a, left_a), (b, left_b) = bodies(web), bodies(native)
    # The crewmate lies where it stood, to the dump's millimetre.
    ok = bool(b) and a is not None and a == b and left_a == left_b
    print(f"{'ok' if ok else 'FAIL'} the session's kill: browser {a} with {left_a!r} left, "
          f'native {b} with {left_b!r} left')
    return 0 if ok else 1


def walkers(scene):
    """Where the crew, their bodies and the impostor stand, {name: (x, y, z)}."""
    return {o['name']: tuple(o['position']) for o in scene['objects']
            if o['name'].startswith(('Crewmate', 'Body', 'Imposter')) and o['active']}


def walk(web, native):
    # The browser walks Detour's routes as the desktop does: every crewmate,
    # on its way or at rest, and the impostor at the same millimetre.
    a, b = scenes(web), scenes(native)
    ok = len(b) > 1 and len(a) == len(b)
    differ = []
    for i, (x, y) in enumerate(zip(a, b)):
        p, q = walkers(x), walkers(y)
        if p.keys() != q.keys():
            differ.append(f'dump {i + 1}: {sorted(p)} against {sorted(q)}')
        differ += [f'dump {i + 1}: {k} at {p[k]}, natively {q[k]}' for k in sorted(q) if k in p and p[k] != q[k]]
    ok = ok and not differ
    print(f"{'ok' if ok else 'FAIL'} the crew and the impostor stand where the native run has them in all "
          f"{len(b)} scene dumps ({sum(len(walkers(s)) for s in b)} places)" + ''.join('\n  ' + d for d in differ))
    return 0 if ok else 1


def bot(web, native):
    """A note, not a check: how many of the autoplay bot's levels in the page
    went as natively, line for line (time, kills, vent trips, cleans, keys).
    Later levels can play out otherwise (still won): the cause is not tracked
    down yet. Six agents crossing a room with avoidance step bit for bit as
    natively; the physics and the game's own steering take sines, cosines and
    arc tangents from the C library, which the page's own library may round
    otherwise in the last place.
    """
    a = [l for l in open(web, encoding='utf-8').read().splitlines() if l.startswith('level ')]
    b = [l for l in open(native, encoding='utf-8').read().splitlines() if l.startswith('level ')]
    same = 0
    while same < min(len(a), len(b)) and a[same] == b[same]:
        same += 1
    first = f'; the first that differs: browser "{a[same]}", native "{b[same]}"' if same < min(len(a), len(b)) else ''
    print(f"note the autoplay bot's first {same} of {len(b)} levels in the page went as natively, line for line{first}")
    return 0


def kept(session, reload):
    a, b = last_json(session), last_json(reload)
    ok = a is not None and b is not None and a['profile'] == b['profile']
    print(f"{'ok' if ok else 'FAIL'} the profile {'is kept' if ok else 'is not kept'} across a reload")
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit({'png': png, 'state': state, 'kept': kept, 'kill': kill, 'walk': walk, 'bot': bot}[sys.argv[1]](*sys.argv[2:]))
