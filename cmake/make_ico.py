#!/usr/bin/env python3
"""Turns the version box's pixel art (a C++ raw string: a legend of "C RRGGBB" lines, a
blank line, then one character per pixel) into a 256-colour .ico for the exe."""
import re
import struct
import sys

SIZE = 32


def read_art(path):
    text = open(path, encoding="utf-8").read()
    found = re.search(r'R"ART\((.*)\)ART"', text, re.S)
    if not found:
        sys.exit(f"{path}: no R\"ART( ... )ART\" literal")
    lines = found.group(1).strip("\n").split("\n")
    if "" not in lines:
        sys.exit(f"{path}: no blank line after the legend")
    blank = lines.index("")
    legend, rows = lines[:blank], lines[blank + 1:]
    colours = {}
    for line in legend:
        if not re.fullmatch(r". [0-9A-Fa-f]{6}", line):
            sys.exit(f"{path}: bad legend line {line!r}")
        colours[line[0]] = int(line[2:], 16)
    if len(rows) != SIZE or any(len(row) != SIZE for row in rows):
        sys.exit(f"{path}: the picture must be {SIZE} rows of {SIZE} characters")
    unknown = {ch for row in rows for ch in row} - colours.keys()
    if unknown:
        sys.exit(f"{path}: characters not in the legend: {''.join(sorted(unknown))}")
    return colours, rows


def ico(colours, rows):
    palette = list(colours.values())
    if len(palette) > 256:
        sys.exit("more than 256 colours")
    index = {ch: i for i, ch in enumerate(colours)}
    palette += [0] * (256 - len(palette))
    quads = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in palette)
    # Bitmap rows go bottom-up; the AND mask of zeros keeps every pixel opaque.
    xor = b"".join(bytes(index[ch] for ch in row) for row in reversed(rows))
    mask = bytes(SIZE // 8 * SIZE)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 8, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + quads + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_ico.py ART.inc OUT.ico")
    data = ico(*read_art(sys.argv[1]))
    with open(sys.argv[2], "wb") as out:
        out.write(data)


main()
