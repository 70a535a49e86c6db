#!/usr/bin/env python3
"""Writes src/shell/Zelvora.ico: the program icon, 32 x 32 in 16 colours.

The artwork is drawn here with a few shapes (a sheet of C source with a blue
title bar and a red "Z"); the .ico is committed, so this is only rerun when
the artwork changes."""
import struct, sys

# The 16-colour VGA palette, as (r, g, b).
PALETTE = [(0,0,0),(128,0,0),(0,128,0),(128,128,0),(0,0,128),(128,0,128),(0,128,128),(192,192,192),
           (128,128,128),(255,0,0),(0,255,0),(255,255,0),(0,0,255),(255,0,255),(0,255,255),(255,255,255)]
BLACK, GREY, WHITE, BLUE, RED, LIGHT = 0, 8, 15, 4, 9, 7
N = 32
pix = [[None] * N for _ in range(N)]  # None = transparent

def fill(x0, y0, x1, y1, c):
    for y in range(y0, y1):
        for x in range(x0, x1):
            pix[y][x] = c

fill(2, 1, 30, 31, BLACK)        # outline
fill(3, 2, 29, 30, WHITE)        # paper
fill(3, 2, 29, 7, BLUE)          # title bar
for y in (10, 13, 16, 19, 22, 25):
    fill(5, y, 27, y + 1, LIGHT)  # text lines
for t in range(4):               # the "Z": top bar, diagonal, bottom bar
    fill(8, 10 + t // 2, 24, 11 + t // 2, RED)
    fill(8, 26 - t // 2, 24, 27 - t // 2, RED)
for y in range(12, 25):
    x = 23 - (y - 12) * 15 // 12
    fill(max(8, x - 1), y, min(24, x + 2), y + 1, RED)

def ico():
    xor = bytearray()
    and_mask = bytearray()
    for y in reversed(range(N)):  # bottom-up rows
        row = pix[y]
        for x in range(0, N, 2):
            a = row[x] if row[x] is not None else 0
            b = row[x + 1] if row[x + 1] is not None else 0
            xor.append((a << 4) | b)
        bits = 0
        for x in range(N):
            bits = (bits << 1) | (1 if row[x] is None else 0)
        and_mask += bits.to_bytes(4, 'big')
    header = struct.pack('<IiiHHIIiiII', 40, N, N * 2, 1, 4, 0, len(xor) + len(and_mask), 0, 0, 16, 0)
    pal = b''.join(struct.pack('BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    image = header + pal + bytes(xor) + bytes(and_mask)
    return struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', N, N, 16, 0, 1, 4, len(image), 22) + image

out = sys.argv[1] if len(sys.argv) > 1 else 'src/shell/Zelvora.ico'
open(out, 'wb').write(ico())
