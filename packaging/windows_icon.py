#!/usr/bin/env python3
"""Writes the Windows program icon: the 32 x 32 picture that rsvg-convert drew
from the program's SVG, in 16 colours (4 bits per pixel), as an .ico file.

    windows_icon.py PICTURE.png ICON.ico
"""
import struct
import sys

from PIL import Image

SIZE = 32
COLOURS = 16


def icon_bytes(picture):
    rgba = picture.convert("RGBA").resize((SIZE, SIZE))
    # Median cut without dithering gives the same palette and pixels for
    # the same picture every time.
    paletted = rgba.convert("RGB").quantize(COLOURS, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette = paletted.getpalette()[: 3 * COLOURS]
    palette += [0] * (3 * COLOURS - len(palette))
    indexes = paletted.load()
    alpha = rgba.getchannel("A").load()

    # The colour bits bottom-up, two pixels a byte, rows of 16 bytes; then
    # the mask, one bit a pixel (1: transparent), rows padded to 4 bytes.
    colour_rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):
        row = bytearray()
        for x in range(0, SIZE, 2):
            row.append(indexes[x, y] << 4 | indexes[x + 1, y])
        colour_rows.append(bytes(row))
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (alpha[x, y] < 128)
        mask_rows.append(struct.pack(">I", bits))
    quads = b"".join(bytes((palette[3 * i + 2], palette[3 * i + 1], palette[3 * i], 0)) for i in range(COLOURS))
    pixels = b"".join(colour_rows) + b"".join(mask_rows)
    # BITMAPINFOHEADER: its height counts the colour bits and the mask.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(pixels), 0, 0, COLOURS, 0)
    image = header + quads + pixels
    # ICONDIR with its one ICONDIRENTRY.
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, COLOURS, 0, 1, 4, len(image), 22)
    return directory + image


def main():
    source, target = sys.argv[1:]
    with Image.open(source) as picture:
        data = icon_bytes(picture)
    with open(target, "wb") as icon:
        icon.write(data)


if __name__ == "__main__":
    main()
