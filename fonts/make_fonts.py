#!/usr/bin/env python3
"""Draws Quorvel's ten EAN bar-code typefaces.

Every character a BarString can hold becomes one glyph: guard bars, the digit patterns of the
three EAN character sets, the add-on's guard, delineator and digits. The families differ only in
bar height, module width (family a) and whether the digits are printed. The human-readable
digits are OCR-B outlines, scaled and placed; nothing else of OCR-B goes into the files.

Usage: make_fonts.py --ocrb /path/OCRB.otf --out DIR
"""

import argparse
import os
import sys
import tempfile
from dataclasses import dataclass, field

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.transform import Transform
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

UNITS_PER_EM = 1000
VERSION = "1.000"
# A fixed build date keeps the files byte-identical from one build to the next.
FIXED_TIMESTAMP = 3_786_825_600  # 2024-01-01, seconds since 1904-01-01

# Family letter -> (module width in units, normal bar height in modules). Family a draws twice
# the module so that at half the point size it matches the others at full size.
FAMILIES = {
    "a": (50, 18),
    "b": (25, 22),
    "c": (25, 33),
    "d": (25, 50),
    "e": (25, 69),
}

# The three EAN character sets, digit 0..9, 1 = dark module, left to right.
SET_A = ("0001101", "0011001", "0010011", "0111101", "0100011",
         "0110001", "0101111", "0111011", "0110111", "0001011")
SET_B = ("0100111", "0110011", "0011011", "0100001", "0011101",
         "0111001", "0000101", "0010001", "0001001", "0010111")
SET_RIGHT = ("1110010", "1100110", "1101100", "1000010", "1011100",
             "1001110", "1010000", "1000100", "1001000", "1110100")

# Vertical layout, in modules above the baseline.
DIGIT_HEIGHT = 8      # human-readable digit height
BAR_BOTTOM = 9        # normal bars start here, above the digits
GUARD_BOTTOM = 4      # guard and add-on bars reach this far down
ADDON_TOP_DROP = 9    # add-on bars stop this much below the top of the normal bars
LINE_PAD = 1          # light space above the tallest glyph and below the baseline
LEADING_DIGIT_CLEARANCE = 2  # minimum light space between the leading digit and the start guard

# Bar kinds: which vertical span a run of dark modules covers.
NORMAL, GUARD, ADDON = "normal", "guard", "addon"


@dataclass
class BarRun:
    """A pattern of modules starting at a module offset inside the glyph."""
    offset: int
    pattern: str
    kind: str


@dataclass
class Digit:
    """A human-readable digit centred in a span of modules."""
    value: int
    left: float
    width: float
    above: bool = False  # add-on digits sit above their bars


@dataclass
class GlyphDrawing:
    """How one character is drawn: its advance in modules, its runs of bars and its digit."""
    name: str
    char: str
    width: int  # in modules
    runs: list = field(default_factory=list)
    digit: Digit = None


DIGIT_NAMES = ("zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine")
# The leading digit of an EAN-13: '!' for 0 through '*' for 9.
LEADING_NAMES = ("exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand",
                 "quotesingle", "parenleft", "parenright", "asterisk")


def glyph_drawings():
    """The character table shared by all ten families."""
    drawings = [
        GlyphDrawing("space", " ", 2),
        # Start guard with its quiet zone; after ']' the space makes the add-on gap 9 modules.
        GlyphDrawing("bracketleft", "[", 10, [BarRun(7, "101", GUARD)]),
        GlyphDrawing("bracketright", "]", 10, [BarRun(0, "101", GUARD)]),
        GlyphDrawing("bar", "|", 5, [BarRun(0, "01010", GUARD)]),
        GlyphDrawing("slash", "/", 4, [BarRun(0, "1011", ADDON)]),
        GlyphDrawing("period", ".", 2, [BarRun(0, "01", ADDON)]),
    ]
    for d in range(10):
        drawings.append(GlyphDrawing(LEADING_NAMES[d], chr(0x21 + d), 14,
                               [BarRun(11, "101", GUARD)], Digit(d, 0, 11)))
        drawings.append(GlyphDrawing(chr(ord("A") + d), chr(ord("A") + d), 7,
                               [BarRun(0, SET_A[d], NORMAL)], Digit(d, 0, 7)))
        drawings.append(GlyphDrawing(chr(ord("Q") + d), chr(ord("Q") + d), 7,
                               [BarRun(0, SET_B[d], NORMAL)], Digit(d, 0, 7)))
        drawings.append(GlyphDrawing(DIGIT_NAMES[d], chr(ord("0") + d), 7,
                               [BarRun(0, SET_RIGHT[d], NORMAL)], Digit(d, 0, 7)))
        drawings.append(GlyphDrawing(chr(ord("a") + d), chr(ord("a") + d), 7,
                               [BarRun(0, SET_A[d], ADDON)], Digit(d, 0, 7, above=True)))
        drawings.append(GlyphDrawing(chr(ord("q") + d), chr(ord("q") + d), 7,
                               [BarRun(0, SET_B[d], ADDON)], Digit(d, 0, 7, above=True)))
    return drawings


def dark_runs(pattern):
    """(start, length) of each run of dark modules."""
    runs, start = [], None
    for i, m in enumerate(pattern + "0"):
        if m == "1" and start is None:
            start = i
        elif m == "0" and start is not None:
            runs.append((start, i - start))
            start = None
    return runs


class OcrbDigits:
    """OCR-B digit outlines, scaled so a digit stands `height` units tall on y = 0.

    OCR-B's own baseline is kept, so round digits overshoot it by a hair, as type does."""

    def __init__(self, path, height):
        font = TTFont(path)
        self.glyphs = font.getGlyphSet()
        cmap = font.getBestCmap()
        self.names = [cmap[ord(str(d))] for d in range(10)]
        self.bounds = []
        for name in self.names:
            pen = BoundsPen(self.glyphs)
            self.glyphs[name].draw(pen)
            self.bounds.append(pen.bounds)
        # The flat top of the one is the digits' nominal height.
        self.scale = height / self.bounds[1][3]

    def width(self, d):
        b = self.bounds[d]
        return (b[2] - b[0]) * self.scale

    def draw(self, pen, d, centre_x, base_y):
        b = self.bounds[d]
        dx = centre_x - (b[0] + b[2]) / 2 * self.scale
        t = Transform(self.scale, 0, 0, self.scale, dx, base_y)
        self.glyphs[self.names[d]].draw(TransformPen(pen, t))


def draw_rect(pen, x0, y0, x1, y1):
    # Counter-clockwise, as CFF expects of an outer contour.
    pen.moveTo((x0, y0))
    pen.lineTo((x1, y0))
    pen.lineTo((x1, y1))
    pen.lineTo((x0, y1))
    pen.closePath()


class Family:
    def __init__(self, letter, human_readable, ocrb_path):
        self.letter = letter
        self.human_readable = human_readable
        self.x, h_modules = FAMILIES[letter]
        self.h = h_modules * self.x
        self.digits = OcrbDigits(ocrb_path, DIGIT_HEIGHT * self.x)
        self.spans = {
            NORMAL: (BAR_BOTTOM * self.x, BAR_BOTTOM * self.x + self.h),
            GUARD: (GUARD_BOTTOM * self.x, BAR_BOTTOM * self.x + self.h),
            ADDON: (GUARD_BOTTOM * self.x, BAR_BOTTOM * self.x + self.h - ADDON_TOP_DROP * self.x),
        }
        # Add-on digits stand above their bars, one module clear.
        self.addon_digit_bottom = self.spans[ADDON][1] + self.x

    @property
    def name(self):
        return f"Sample EAN {self.letter}" + ("" if self.human_readable else " plain")

    @property
    def ps_name(self):
        return f"SampleEAN{'Plain' if not self.human_readable else ''}-{self.letter}"

    @property
    def file_name(self):
        return f"quorvel-sample-ean-{self.letter}{'' if self.human_readable else '-plain'}.otf"

    def top(self):
        """The highest point any glyph reaches."""
        top = self.spans[GUARD][1]
        if self.human_readable:
            top = max(top, self.addon_digit_bottom + DIGIT_HEIGHT * self.x)
        return top

    def line_metrics(self):
        descent = LINE_PAD * self.x
        ascent = self.top() + LINE_PAD * self.x
        if self.letter == "a":
            # The picture export raises A symbols by a quarter of the line height and cuts
            # that off, so the top quarter of the line box must stay light:
            # ascent - top >= (ascent + descent) / 4, rounded up to a whole module.
            needed = (4 * self.top() + descent) / 3
            modules = -(-needed // self.x)
            ascent = max(ascent, int(modules * self.x))
        return ascent, descent

    def draw_glyph(self, drawing):
        pen = T2CharStringPen(drawing.width * self.x, None)
        for run in drawing.runs:
            y0, y1 = self.spans[run.kind]
            for start, length in dark_runs(run.pattern):
                x0 = (run.offset + start) * self.x
                draw_rect(pen, x0, y0, x0 + length * self.x, y1)
        if self.human_readable and drawing.digit is not None:
            d = drawing.digit
            centre = (d.left + d.width / 2) * self.x
            base = self.addon_digit_bottom if d.above else 0
            self.check_leading_digit(drawing, centre)
            self.digits.draw(pen, d.value, centre, base)
        return pen.getCharString()

    def check_leading_digit(self, drawing, centre):
        guards = [p for p in drawing.runs if p.kind == GUARD]
        if not guards or drawing.digit.above:
            return
        right_edge = centre + self.digits.width(drawing.digit.value) / 2
        if guards[0].offset * self.x - right_edge < LEADING_DIGIT_CLEARANCE * self.x:
            sys.exit(f"{self.name}: leading digit {drawing.digit.value} too close to the guard")

    def notdef(self):
        """A hollow box the height of the normal bars."""
        w = 7 * self.x
        pen = T2CharStringPen(w, None)
        y0, y1 = self.spans[NORMAL]
        draw_rect(pen, self.x, y0, w - self.x, y1)
        # Inner contour clockwise, so it cuts the hole.
        s = self.x // 2
        pen.moveTo((self.x + s, y0 + s))
        pen.lineTo((self.x + s, y1 - s))
        pen.lineTo((w - self.x - s, y1 - s))
        pen.lineTo((w - self.x - s, y0 + s))
        pen.closePath()
        return pen.getCharString()

    def build(self, out_dir):
        drawings = glyph_drawings()
        order = [".notdef"] + [s.name for s in drawings]
        char_strings = {".notdef": self.notdef()}
        widths = {".notdef": 7 * self.x}
        for drawing in drawings:
            char_strings[drawing.name] = self.draw_glyph(drawing)
            widths[drawing.name] = drawing.width * self.x

        fb = FontBuilder(UNITS_PER_EM, isTTF=False)
        fb.setupGlyphOrder(order)
        fb.setupCharacterMap({ord(s.char): s.name for s in drawings})
        fb.setupCFF(self.ps_name, {"FullName": self.name, "FamilyName": self.name,
                                   "Weight": "Regular"}, char_strings, {})
        metrics = {}
        for name, cs in char_strings.items():
            bounds = cs.calcBounds(None)
            metrics[name] = (widths[name], bounds[0] if bounds else 0)
        fb.setupHorizontalMetrics(metrics)

        ascent, descent = self.line_metrics()
        fb.setupHorizontalHeader(ascent=ascent, descent=-descent, lineGap=0)
        fb.setupNameTable({
            "copyright": "Digit outlines from OCR-B (public domain), by Matthew Skala "
                         "after Norbert Schwarz",
            "familyName": self.name,
            "styleName": "Regular",
            "uniqueFontIdentifier": f"Quorvel: {self.name}: {VERSION}",
            "fullName": self.name,
            "version": f"Version {VERSION}",
            "psName": self.ps_name,
            "description": "EAN bar-code typeface drawn by the Quorvel build",
        })
        fb.setupOS2(
            version=4,
            usWeightClass=400,
            fsType=0,
            achVendID="QRVL",
            # Regular, and USE_TYPO_METRICS so every platform takes the same line box.
            fsSelection=(1 << 6) | (1 << 7),
            sTypoAscender=ascent,
            sTypoDescender=-descent,
            sTypoLineGap=0,
            usWinAscent=ascent,
            usWinDescent=descent,
            sxHeight=self.top(),
            sCapHeight=self.top(),
        )
        fb.setupPost()
        fb.setupMaxp()
        fb.font["head"].created = FIXED_TIMESTAMP
        fb.font["head"].modified = FIXED_TIMESTAMP
        save_atomically(fb.font, os.path.join(out_dir, self.file_name))


def save_atomically(font, path):
    # A rename changes the folder's time stamp, which tells fontconfig to rescan it.
    folder = os.path.dirname(path)
    fd, tmp = tempfile.mkstemp(suffix=".otf.tmp", dir=folder)
    os.close(fd)
    try:
        font.save(tmp, reorderTables=True)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ocrb", required=True, help="OCR-B font file for the digits")
    parser.add_argument("--out", required=True, help="folder for the ten font files")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for letter in FAMILIES:
        for human_readable in (True, False):
            Family(letter, human_readable, args.ocrb).build(args.out)


if __name__ == "__main__":
    main()
