#!/usr/bin/env python3
"""Draws the default skin's images (plain Python, no imaging library) into skins/default/.

Every picture is a function of its pixel coordinates, antialiased by 4x4 supersampling,
so the skin can be regenerated identically on any machine:  python3 skins/make_default_skin.py
"""
import math
import os
import plistlib
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "default")


def write_png(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b, a) floats 0..1, y down from the top row."""
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    r, g, b, a = pixel(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / 16
            if a > 0:
                rgb = [min(255, round(c / acc[3] * 255)) for c in acc[:3]]
            else:
                rgb = [0, 0, 0]
            rows.extend(bytes(rgb + [min(255, round(a * 255))]))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, path), "wb") as f:
        f.write(png)


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def rounded(x, y, w, h, r):
    """Signed distance-ish test: True inside a w×h rounded rectangle of radius r."""
    cx = min(max(x, r), w - r)
    cy = min(max(y, r), h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def landscape(x, y):
    w, h = 240.0, 120.0
    sky = mix((0.35, 0.55, 0.85), (0.80, 0.90, 1.0), y / h)
    hill = h * 0.62 + 10 * math.sin(x / w * 2 * math.pi * 1.5)
    if (x - 180) ** 2 + (y - 30) ** 2 < 14 ** 2:
        return (1.0, 0.85, 0.3, 1)
    if y > hill:
        return mix((0.30, 0.60, 0.25), (0.15, 0.35, 0.12), (y - hill) / (h - hill)) + (1,)
    return sky + (1,)


def tile(x, y):
    on = (int(x) // 8 + int(y) // 8) % 2 == 0
    return (0.86, 0.87, 0.90, 1) if on else (0.74, 0.76, 0.80, 1)


def badge(x, y):
    d = math.hypot(x - 32, y - 32)
    if d > 30:
        return (0, 0, 0, 0)
    c = mix((1.0, 0.55, 0.2), (0.85, 0.25, 0.1), d / 30)
    # a white star-like cross in the middle
    if (abs(x - 32) < 5 and abs(y - 32) < 18) or (abs(y - 32) < 5 and abs(x - 32) < 18):
        c = (1, 1, 1)
    return c + (1,)


def button(top, bottom, border):
    def px(x, y):
        w, h = 96.0, 32.0
        if not rounded(x, y, w, h, 8):
            return (0, 0, 0, 0)
        if not rounded(x - 1.5, y - 1.5, w - 3, h - 3, 6.5):
            return border + (1,)
        return mix(top, bottom, y / h) + (1,)

    return px


def check(mark, fill):
    def px(x, y):
        if not rounded(x, y, 20, 20, 4):
            return (0, 0, 0, 0)
        if not rounded(x - 1.5, y - 1.5, 17, 17, 3):
            return (0.35, 0.38, 0.45, 1)
        if mark:
            # a tick: two thick segments
            def seg(ax, ay, bx, by):
                vx, vy = bx - ax, by - ay
                t = max(0, min(1, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
                return math.hypot(x - ax - t * vx, y - ay - t * vy) < 1.8
            if seg(5, 10, 9, 14) or seg(9, 14, 15, 6):
                return (1, 1, 1, 1)
        return fill + (1,)

    return px


def logo(x, y):
    d = math.hypot(x - 10, y - 10)
    if d > 9:
        return (0, 0, 0, 0)
    return mix((0.3, 0.9, 0.5), (0.1, 0.55, 0.3), d / 9) + (1,)


def bar(top, bottom, h):
    def px(x, y):
        if not rounded(x, y, 200.0, h, h / 2):
            return (0, 0, 0, 0)
        return mix(top, bottom, y / h) + (1,)

    return px


def vbar(left, right, w):
    def px(x, y):
        if not rounded(x, y, w, 200.0, w / 2):
            return (0, 0, 0, 0)
        return mix(left, right, x / w) + (1,)

    return px


def thumb(x, y):
    d = math.hypot(x - 8, y - 8)
    if d > 7.5:
        return (0, 0, 0, 0)
    if d > 6:
        return (0.30, 0.33, 0.40, 1)
    return mix((1, 1, 1), (0.82, 0.84, 0.88), y / 16) + (1,)


GLIDE_BAR_W, GLIDE_BAR_H = 300, 30  # the menu's button height; as wide as the gallery's menu


def glide_bar(top, bottom, line):
    # A glide menu group button: a flat bar with a one-pixel line at its lower edge.
    def px(x, y):
        if y >= GLIDE_BAR_H - 1:
            return line + (1,)
        return mix(top, bottom, y / (GLIDE_BAR_H - 1.0)) + (1,)

    return px


# The glide menu's settings: colours are RRGGBB or AARRGGBB, buttonLeftSpace in points.
GLIDE_SETTINGS = {
    "ZWGlideMenuView": {
        "itemFameColor": "5A6070",
        "itemSelFameColor": "1E4FA8",
        "itemGroundColorA": "CCE4E7EC",
        "itemGroundColorB": "CCFFFFFF",
        "itemSelGroundColorA": "E06FA8F0",
        "itemSelGroundColorB": "E02E6FD0",
        "itemFontColor": "202020",
        "backGroundColor": "2B2F36",
        "buttonLeftSpace": 10,
    }
}


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png("landscape.png", 240, 120, landscape)
    write_png("tile.png", 32, 32, tile)
    write_png("badge.png", 64, 64, badge)
    write_png("button_normal.png", 96, 32, button((0.93, 0.94, 0.96), (0.78, 0.80, 0.85), (0.45, 0.48, 0.55)))
    write_png("button_hover.png", 96, 32, button((0.85, 0.92, 1.0), (0.60, 0.75, 0.95), (0.25, 0.45, 0.75)))
    write_png("button_highlight.png", 96, 32, button((0.45, 0.62, 0.90), (0.25, 0.42, 0.75), (0.15, 0.30, 0.60)))
    write_png("button_disabled.png", 96, 32, button((0.90, 0.90, 0.90), (0.84, 0.84, 0.84), (0.70, 0.70, 0.70)))
    write_png("check_off.png", 20, 20, check(False, (0.95, 0.95, 0.97)))
    write_png("check_on.png", 20, 20, check(True, (0.25, 0.50, 0.90)))
    write_png("logo.png", 20, 20, logo)
    write_png("progress_bg.png", 200, 12, bar((0.70, 0.72, 0.76), (0.85, 0.86, 0.89), 12))
    write_png("progress_fill.png", 200, 12, bar((0.45, 0.75, 1.0), (0.15, 0.45, 0.85), 12))
    write_png("progress_vbg.png", 12, 200, vbar((0.70, 0.72, 0.76), (0.85, 0.86, 0.89), 12))
    write_png("progress_vfill.png", 12, 200, vbar((0.45, 0.75, 1.0), (0.15, 0.45, 0.85), 12))
    write_png("thumb.png", 16, 16, thumb)
    write_png("ZWGlideMenuView-nomal.png", GLIDE_BAR_W, GLIDE_BAR_H, glide_bar((0.86, 0.88, 0.91), (0.74, 0.77, 0.82), (0.50, 0.53, 0.60)))
    write_png("ZWGlideMenuView-move.png", GLIDE_BAR_W, GLIDE_BAR_H, glide_bar((0.90, 0.94, 1.0), (0.70, 0.80, 0.95), (0.35, 0.50, 0.75)))
    write_png("ZWGlideMenuView-select.png", GLIDE_BAR_W, GLIDE_BAR_H, glide_bar((0.45, 0.62, 0.90), (0.25, 0.42, 0.75), (0.15, 0.30, 0.60)))
    # Written without the document type line: no reader needs it.
    xml = plistlib.dumps(GLIDE_SETTINGS, fmt=plistlib.FMT_XML, sort_keys=True)
    xml = b"\n".join(l for l in xml.split(b"\n") if not l.startswith(b"<!DOCTYPE"))
    with open(os.path.join(OUT, "ZWComponent-setting.plist"), "wb") as f:
        f.write(xml)


if __name__ == "__main__":
    main()
