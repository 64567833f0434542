#!/usr/bin/env python3
"""Checks a screenshot of the real window: a PNG of the expected size that shows a picture,
not a blank or single-colour frame. Standard library only (zlib), so it runs on any machine
that builds the game.

usage: check_png.py FILE --size WxH [--min-colours N]
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, width, height, colour_type, idat = 8, 0, 0, None, []
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour_type not in (2, 6) or interlace != 0:
                raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour_type}, interlace {interlace}")
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if colour_type is None:
        raise ValueError("no IHDR chunk")
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise ValueError(f"image data is {len(raw)} bytes, expected {height * (stride + 1)}")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
                line[i] = (line[i] + predictor) & 0xFF
            elif kind != 0:
                raise ValueError(f"row {y} has unknown filter {kind}")
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--size", required=True)
    parser.add_argument("--min-colours", type=int, default=2)
    args = parser.parse_args()
    want_w, want_h = (int(v) for v in args.size.split("x"))
    try:
        width, height, channels, rows = read_png(args.file)
    except (OSError, ValueError, zlib.error) as error:
        print(f"FAIL {args.file}: {error}")
        return 1
    if (width, height) != (want_w, want_h):
        print(f"FAIL {args.file}: {width}x{height}, expected {want_w}x{want_h}")
        return 1
    colours, dark = set(), 0
    for row in rows:
        for x in range(0, len(row), channels):
            pixel = row[x:x + 3]
            colours.add(pixel)
            if max(pixel) < 8:
                dark += 1
    total = width * height
    print(f"{args.file}: {width}x{height}, {len(colours)} colours, {100.0 * dark / total:.1f}% black")
    if dark == total:
        print("FAIL: the frame is blank (all black)")
        return 1
    if len(colours) < max(2, args.min_colours):
        print(f"FAIL: only {len(colours)} colours, expected at least {max(2, args.min_colours)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
