#!/usr/bin/python3
"""Draws a tmux capture (capture-pane -e -p: text with SGR colour sequences) as a PNG, one
cell per character in a monospaced font, with the colours of the PC's text modes.

usage: ansi_to_png.py capture.ans picture.png [columns rows]
"""
import re
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
CELL_W, CELL_H, FONT_SIZE = 10, 20, 16

# The sixteen colours in ANSI order (red is 1), as the PC's text modes show them.
PALETTE = [
    (0, 0, 0), (170, 0, 0), (0, 170, 0), (170, 85, 0),
    (0, 0, 170), (170, 0, 170), (0, 170, 170), (170, 170, 170),
    (85, 85, 85), (255, 85, 85), (85, 255, 85), (255, 255, 85),
    (85, 85, 255), (255, 85, 255), (85, 255, 255), (255, 255, 255),
]
DEFAULT_FG, DEFAULT_BG = 7, 0
SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def colour256(n):
    if n < 16:
        return PALETTE[n]
    if n < 232:
        n -= 16
        steps = [0, 95, 135, 175, 215, 255]
        return (steps[n // 36], steps[(n // 6) % 6], steps[n % 6])
    level = 8 + (n - 232) * 10
    return (level, level, level)


class Pen:
    def __init__(self):
        self.reset()

    def reset(self):
        self.fg, self.bg, self.bold, self.reverse = DEFAULT_FG, DEFAULT_BG, False, False

    def apply(self, codes):
        numbers = [int(c) if c else 0 for c in re.split("[;:]", codes)] if codes else [0]
        i = 0
        while i < len(numbers):
            n = numbers[i]
            if n == 0:
                self.reset()
            elif n == 1:
                self.bold = True
            elif n == 22:
                self.bold = False
            elif n == 7:
                self.reverse = True
            elif n == 27:
                self.reverse = False
            elif 30 <= n <= 37:
                self.fg = n - 30
            elif 90 <= n <= 97:
                self.fg = n - 90 + 8
            elif n == 39:
                self.fg = DEFAULT_FG
            elif 40 <= n <= 47:
                self.bg = n - 40
            elif 100 <= n <= 107:
                self.bg = n - 100 + 8
            elif n == 49:
                self.bg = DEFAULT_BG
            elif n in (38, 48) and i + 2 < len(numbers) and numbers[i + 1] == 5:
                if n == 38:
                    self.fg = ("256", numbers[i + 2])
                else:
                    self.bg = ("256", numbers[i + 2])
                i += 2
            i += 1

    def colours(self):
        def rgb(c, bright):
            if isinstance(c, tuple):
                return colour256(c[1])
            return PALETTE[c + 8 if bright and c < 8 else c]

        fg, bg = rgb(self.fg, self.bold), rgb(self.bg, False)
        return (bg, fg) if self.reverse else (fg, bg)


def cells_of(text, columns, rows):
    grid = [[(" ", PALETTE[DEFAULT_FG], PALETTE[DEFAULT_BG], False)] * columns for _ in range(rows)]
    pen = Pen()
    for row, line in enumerate(text.split("\n")[:rows]):
        column, at = 0, 0
        while at < len(line) and column < columns:
            match = SGR.match(line, at)
            if match:
                pen.apply(match.group(1))
                at = match.end()
                continue
            if line[at] == "\x1b":  # another sequence: nothing to draw
                end = re.match(r"\x1b\[[0-9;?]*[A-Za-z]", line[at:])
                at += end.end() if end else 1
                continue
            fg, bg = pen.colours()
            grid[row][column] = (line[at], fg, bg, pen.bold)
            column += 1
            at += 1
    return grid


def main():
    source, target = sys.argv[1], sys.argv[2]
    columns = int(sys.argv[3]) if len(sys.argv) > 3 else 80
    rows = int(sys.argv[4]) if len(sys.argv) > 4 else 25
    with open(source, encoding="utf-8", errors="replace") as f:
        grid = cells_of(f.read(), columns, rows)
    image = Image.new("RGB", (columns * CELL_W, rows * CELL_H), PALETTE[DEFAULT_BG])
    draw = ImageDraw.Draw(image)
    fonts = {False: ImageFont.truetype(FONT, FONT_SIZE), True: ImageFont.truetype(FONT_BOLD, FONT_SIZE)}
    for r, line in enumerate(grid):
        for c, (ch, fg, bg, bold) in enumerate(line):
            x, y = c * CELL_W, r * CELL_H
            draw.rectangle([x, y, x + CELL_W - 1, y + CELL_H - 1], fill=bg)
            if ch != " ":
                draw.text((x, y + 1), ch, font=fonts[bold], fill=fg)
    image.save(target, optimize=True)


if __name__ == "__main__":
    main()
