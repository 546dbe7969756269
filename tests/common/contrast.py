"""Whether the text in a screenshot can be read: its lines of text found in a
picture, and how many of each line's pixels stand out from the background by
the contrast ratio readable text needs (4.5 : 1, relative luminance as the
accessibility guidelines define it).

Smoothed text is drawn in shades from its colour to the background's, so a
line is readable when a good share of its pixels is dark enough: black
strokes with grey edges pass; strokes drawn wholly in grey, as a face too
thin for its size comes out, do not, though a pixel here and there is black.
"""

import subprocess

READABLE = 4.5
# Of a line's ink, the share that must reach READABLE: Tahoma or Liberation
# at 8 to 9 points, smoothed, have about half; a thin Song face smoothed at
# 12 pixels has under 5 %.
SHARE = 0.2
# A pixel this far from the background is ink, not noise of the smoothing.
INK = 1.25


def pixels(png, box=None):
    """The picture's pixels as rows of (r, g, b), cropped to box (x, y, w, h)
    if given."""
    crop = ["-crop", "{2}x{3}+{0}+{1}".format(*box), "+repage"] if box else []
    ppm = subprocess.run(["convert", png, *crop, "-depth", "8", "ppm:-"], capture_output=True,
                         check=True).stdout
    # P6, width, height, 255, then the samples: four fields split by blanks.
    fields = ppm.split(maxsplit=4)
    width, height, data = int(fields[1]), int(fields[2]), fields[4]
    return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]


def luminance(rgb):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def text_lines(rows):
    """The lines of text in rows of pixels on a plain background (the
    commonest colour): for each run of rows holding ink, its first row, its
    height, its ink pixels' count and how many of them reach READABLE."""
    counts = {}
    for row in rows:
        for rgb in row:
            counts[rgb] = counts.get(rgb, 0) + 1
    background = max(counts, key=counts.get)
    lines, current = [], None
    for y, row in enumerate(rows):
        ratios = [ratio(rgb, background) for rgb in row]
        ink = [r for r in ratios if r >= INK]
        if ink:
            if current is None:
                current = {"top": y, "height": 0, "ink": 0, "readable": 0}
                lines.append(current)
            current["height"] += 1
            current["ink"] += len(ink)
            current["readable"] += sum(1 for r in ink if r >= READABLE)
        else:
            current = None
    return background, lines


def readable(line):
    return line["readable"] >= SHARE * line["ink"]


def describe(background, lines):
    return "; ".join(
        f"rows {line['top']}-{line['top'] + line['height'] - 1}: "
        f"{line['readable']} of {line['ink']} ink pixels reach {READABLE}:1"
        for line in lines) + f" (background #{'%02X%02X%02X' % background})"
