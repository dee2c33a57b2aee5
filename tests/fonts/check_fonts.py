#!/usr/bin/env python3
"""Reads the ten built typefaces back and checks names, widths, bar patterns and heights.

Usage: check_fonts.py FONT_DIR
The expected values are typed in from the EAN standard's tables, not taken from the generator.
"""

import os
import sys
import unittest

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.pointInsidePen import PointInsidePen
from fontTools.ttLib import TTFont

FONT_DIR = None

# Family letter -> (module in font units, normal bar height in modules).
FAMILIES = {"a": (50, 18), "b": (25, 22), "c": (25, 33), "d": (25, 50), "e": (25, 69)}

L_CODES = "0001101 0011001 0010011 0111101 0100011 0110001 0101111 0111011 0110111 0001011".split()
G_CODES = "0100111 0110011 0011011 0100001 0011101 0111001 0000101 0010001 0001001 0010111".split()
R_CODES = "1110010 1100110 1101100 1000010 1011100 1001110 1010000 1000100 1001000 1110100".split()


def expected_glyphs():
    """char -> (advance in modules, [(first module, pattern, kind)], has a digit)."""
    table = {
        " ": (2, [(0, "00", "guard")], False),
        "[": (10, [(7, "101", "guard")], False),
        "]": (10, [(0, "101", "guard")], False),
        "|": (5, [(0, "01010", "guard")], False),
        "/": (4, [(0, "1011", "addon")], False),
        ".": (2, [(0, "01", "addon")], False),
    }
    for d in range(10):
        table["!\"#$%&'()*"[d]] = (14, [(0, "0" * 11, "normal"), (11, "101", "guard")], True)
        table["ABCDEFGHIJ"[d]] = (7, [(0, L_CODES[d], "normal")], True)
        table["QRSTUVWXYZ"[d]] = (7, [(0, G_CODES[d], "normal")], True)
        table["0123456789"[d]] = (7, [(0, R_CODES[d], "normal")], True)
        table["abcdefghij"[d]] = (7, [(0, L_CODES[d], "addon")], True)
        table["qrstuvwxyz"[d]] = (7, [(0, G_CODES[d], "addon")], True)
    return table


def families():
    for letter in FAMILIES:
        for plain in (False, True):
            name = f"Sample EAN {letter}" + (" plain" if plain else "")
            path = os.path.join(FONT_DIR, f"quorvel-sample-ean-{letter}{'-plain' if plain else ''}.otf")
            yield letter, plain, name, path


class FontFiles(unittest.TestCase):
    def setUp(self):
        self.glyphs = expected_glyphs()

    def each_font(self):
        """(font, family name, plain, module, bar height) for each family."""
        fonts = []
        for letter, plain, name, path in families():
            x, h_modules = FAMILIES[letter]
            fonts.append((TTFont(path), name, plain, x, h_modules * x))
        return fonts

    def test_names(self):
        for font, name, _, _, _ in self.each_font():
            with self.subTest(family=name):
                names = font["name"]
                self.assertEqual(names.getDebugName(1), name)
                self.assertEqual(names.getDebugName(2), "Regular")
                self.assertEqual(names.getDebugName(4), name)
                self.assertIsNone(names.getDebugName(16), "no typographic family to disagree with")

    def test_advance_widths_and_character_set(self):
        for font, name, _, x, _ in self.each_font():
            with self.subTest(family=name):
                self.assertEqual(font["head"].unitsPerEm, 1000)
                cmap = font.getBestCmap()
                self.assertEqual(sorted(cmap), sorted(ord(c) for c in self.glyphs),
                                 "every other character must fall to .notdef")
                for char, (width, _, _) in self.glyphs.items():
                    self.assertEqual(font["hmtx"][cmap[ord(char)]][0], width * x, repr(char))

    def test_no_features_or_kerning(self):
        for font, name, _, _, _ in self.each_font():
            with self.subTest(family=name):
                for tag in ("GSUB", "GPOS", "kern", "GDEF"):
                    self.assertNotIn(tag, font)

    def test_bar_patterns_and_heights(self):
        for font, name, _, x, h in self.each_font():
            with self.subTest(family=name):
                glyph_set = font.getGlyphSet()
                cmap = font.getBestCmap()
                # Bottom and top of each kind of bar, in units.
                spans = {"normal": (9 * x, 9 * x + h), "guard": (4 * x, 9 * x + h),
                         "addon": (4 * x, h)}

                def dark(char, px, py):
                    pen = PointInsidePen(glyph_set, (px, py))
                    glyph_set[cmap[ord(char)]].draw(pen)
                    return pen.getResult()

                for char, (_, parts, _) in self.glyphs.items():
                    for first, pattern, kind in parts:
                        bottom, top = spans[kind]
                        for i, module in enumerate(pattern):
                            cx = (first + i + 0.5) * x
                            # Sample near both ends of the bar and, across its middle, near
                            # both edges of the module, so a bar too wide or shifted shows.
                            samples = [(cx, bottom + x / 2), (cx, top - x / 2)]
                            samples += [((first + i + f) * x, (bottom + top) / 2)
                                        for f in (0.1, 0.5, 0.9)]
                            for px, py in samples:
                                self.assertEqual(dark(char, px, py), module == "1",
                                                 f"{char!r} module {first + i} at {px}, {py}")
                            if module == "1":
                                self.assertFalse(dark(char, cx, bottom - x / 2), f"{char!r} too low")
                                self.assertFalse(dark(char, cx, top + x / 2), f"{char!r} too high")

    def test_digits_only_in_human_readable_families(self):
        for font, name, plain, x, h in self.each_font():
            with self.subTest(family=name):
                glyph_set = font.getGlyphSet()
                cmap = font.getBestCmap()
                for char, (_, parts, has_digit) in self.glyphs.items():
                    pen = BoundsPen(glyph_set)
                    glyph_set[cmap[ord(char)]].draw(pen)
                    if not pen.bounds:
                        continue
                    _, y_min, _, y_max = pen.bounds
                    addon = parts and parts[-1][2] == "addon"
                    if has_digit and not plain:
                        # Digits 8 modules tall: on the baseline, or above the add-on bars. Round
                        # digits overshoot by a fraction of a module.
                        if addon:
                            self.assertAlmostEqual(y_max, h + 9 * x, delta=x / 4, msg=repr(char))
                        else:
                            self.assertAlmostEqual(y_min, 0, delta=x / 4, msg=repr(char))
                    else:
                        self.assertGreaterEqual(y_min, 4 * x, repr(char))
                        self.assertLessEqual(y_max, 9 * x + h, repr(char))

    def test_line_metrics(self):
        for font, name, _, x, h in self.each_font():
            with self.subTest(family=name):
                os2, hhea = font["OS/2"], font["hhea"]
                tallest = 9 * x + h
                ascent, descent = hhea.ascent, -hhea.descent
                self.assertEqual(descent, x)
                self.assertEqual((os2.sTypoAscender, -os2.sTypoDescender, os2.sTypoLineGap),
                                 (ascent, descent, 0))
                self.assertEqual((os2.usWinAscent, os2.usWinDescent, hhea.lineGap),
                                 (ascent, descent, 0))
                self.assertTrue(os2.fsSelection & (1 << 7), "USE_TYPO_METRICS")
                if name.startswith("Sample EAN a"):
                    # The picture export cuts off the top quarter of the line box.
                    self.assertLessEqual(tallest, ascent - (ascent + descent) / 4)
                else:
                    self.assertEqual(ascent, tallest + x)


if __name__ == "__main__":
    FONT_DIR = sys.argv.pop(1)
    unittest.main(verbosity=2)
