#!/usr/bin/env python3
"""What the X server shows, read straight from the root window through Xlib.

  screen_pixels.py pixel X Y
      prints "r g b" of the screen at (X, Y)
  screen_pixels.py matches PNG X Y W H PX PY
      compares the screen's W x H pixels at (X, Y) with the PNG's at (PX, PY); prints how
      many differ by more than 8 in a channel and where the first is; exits 1 when any do
  screen_pixels.py pretend-compositing
      owns the screen's compositing-manager selection until killed, as a compositing
      manager would (prints "owner" once it does)

xwd composes windows with their own colormaps from their whole rectangles, which shows
shaped windows unshaped: these reads ask the server for the screen as it is. Imported, it
runs nothing: screen_rows and png_rows serve other test scripts.
"""
import ctypes
import signal
import struct
import sys
import zlib


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def screen_rows(x, y, w, h):
    """The screen's pixels at (x, y), w x h, as rows of (r, g, b)."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    dpy = xlib.XOpenDisplay(None)
    if not dpy:
        sys.exit("no X display")
    dpy = ctypes.c_void_p(dpy)
    root = ctypes.c_ulong(xlib.XDefaultRootWindow(dpy))
    image = xlib.XGetImage(dpy, root, x, y, w, h, ctypes.c_ulong(0xFFFFFFFF), 2)  # ZPixmap
    if not image:
        sys.exit("the screen could not be read there")
    im = image.contents
    if im.bits_per_pixel != 32:
        sys.exit("only 24/32-bit screens are read")
    data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    order = "<" if im.byte_order == 0 else ">"
    rows = []
    for row in range(h):
        values = struct.unpack_from(order + "%dI" % w, data, row * im.bytes_per_line)
        rows.append([((v >> 16) & 255, (v >> 8) & 255, v & 255) for v in values])
    xlib.XCloseDisplay(dpy)
    return rows


def png_rows(path):
    """A non-interlaced 8-bit RGB or RGBA PNG's pixels as rows of (r, g, b)."""
    data = open(path, "rb").read()
    at, packed = 8, []
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        at += size + 12
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed.append(body)
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit("only 8-bit RGB/RGBA PNGs are read")
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(packed))
    stride = width * step
    prior, rows = bytearray(stride), []
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = prior[i]
            c = prior[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, step)])
        prior = line
    return rows


def pretend_compositing():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XGetSelectionOwner.restype = ctypes.c_ulong
    dpy = xlib.XOpenDisplay(None)
    if not dpy:
        sys.exit("no X display")
    dpy = ctypes.c_void_p(dpy)
    root = ctypes.c_ulong(xlib.XDefaultRootWindow(dpy))
    owner = ctypes.c_ulong(xlib.XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0))
    name = b"_NET_WM_CM_S%d" % xlib.XDefaultScreen(dpy)
    selection = ctypes.c_ulong(xlib.XInternAtom(dpy, name, 0))
    xlib.XSetSelectionOwner(dpy, selection, owner, ctypes.c_ulong(0))  # CurrentTime
    xlib.XSync(dpy, 0)
    if xlib.XGetSelectionOwner(dpy, selection) != owner.value:
        sys.exit("the selection could not be taken")
    print("owner", flush=True)
    signal.pause()


def main():
    if sys.argv[1] == "pretend-compositing":
        pretend_compositing()
        return 0
    if sys.argv[1] == "pixel":
        (r, g, b), = screen_rows(int(sys.argv[2]), int(sys.argv[3]), 1, 1)[0]
        print(r, g, b)
        return 0
    path = sys.argv[2]
    x, y, w, h, px, py = (int(v) for v in sys.argv[3:9])
    screen, picture = screen_rows(x, y, w, h), png_rows(path)
    differ, first = 0, None
    for j in range(h):
        for i in range(w):
            s, p = screen[j][i], picture[py + j][px + i]
            if max(abs(s[k] - p[k]) for k in range(3)) > 8:
                differ += 1
                first = first or (i, j, s, p)
    print(differ, "pixels differ" + ("" if not first else ", first at %s: screen %s, drawn %s" % ((first[0], first[1]), first[2], first[3])))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
