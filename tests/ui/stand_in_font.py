#!/usr/bin/python3
"""Writes a small TrueType face under a family name of one's choosing: a box
for each printable ASCII character. It stands in for a face no test machine
has, so that a test can see which of the faces in a list the program takes.

Usage: stand_in_font.py OUTPUT.ttf FAMILY"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def box():
    pen = TTGlyphPen(None)
    pen.moveTo((100, 0))
    pen.lineTo((100, 700))
    pen.lineTo((400, 700))
    pen.lineTo((400, 0))
    pen.closePath()
    return pen.glyph()


def main(output, family):
    characters = [chr(c) for c in range(0x21, 0x7F)]
    names = [".notdef", "space"] + [f"c{ord(c):02x}" for c in characters]
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({0x20: "space", **{ord(c): f"c{ord(c):02x}" for c in characters}})
    glyphs = {name: box() for name in names}
    glyphs["space"] = TTGlyphPen(None).glyph()
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (500, 100) for name in names})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": family, "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    builder.font["OS/2"].recalcUnicodeRanges(builder.font)
    builder.setupPost()
    builder.save(output)


if __name__ == "__main__":
    main(*sys.argv[1:])
