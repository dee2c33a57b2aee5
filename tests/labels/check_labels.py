#!/usr/bin/env python3
"""Opens the eight label templates in a word processor and measures where the labels land.

Usage: check_labels.py --templates DIR --generator make_labels.py
                       --soffice PATH --pdftotext PATH --pdftoppm PATH

LibreOffice converts every template to PDF in one run, with a profile of its own in a scratch
folder. In each PDF the placeholder lines give the count per sheet and where each label's centre
is. The labels themselves print nothing, so the generator also writes a copy of each template
with a hairline around every label (and nothing else changed); the lines of those copies,
rasterised, give the label edges: size, pitch and margins.

Counts and label sizes are typed in from the label dialog's table; margins and pitches come from
the generator's table of stocks, and the sheet must come out symmetric either way.
"""

import argparse
import html
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
from fractions import Fraction

# file -> (labels per sheet, label width, label height in inches), as the label dialog shows them.
DIALOG_TABLE = {
    "vf167.rtf": (80, 1.75, 0.50),
    "vf570.rtf": (32, 1.75, 1.25),
    "vf060.rtf": (30, 2.625, 1.00),
    "vf161.rtf": (20, 4.00, 1.00),
    "vf162.rtf": (14, 4.00, 1.33),
    "vf197.rtf": (12, 4.00, 1.50),
    "vf163.rtf": (10, 4.00, 2.00),
    "vf164.rtf": (6, 4.00, 3.33),
}
PLACEHOLDER = "Paste your bar code here (Ctrl+V)"
TOLERANCE = 0.02  # inches
DPI = 200  # raster of the outlined copies: 0.005 in a pixel
POINTS = 72.0

ARGS = None
STOCKS = None  # the generator's table, by file name
PDF_DIR = None
SCRATCH = None


def load_generator(path):
    spec = importlib.util.spec_from_file_location("make_labels", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def outline_name(file):
    return file.replace(".rtf", "-outline.rtf")


def setUpModule():
    global STOCKS, PDF_DIR, SCRATCH
    generator = load_generator(ARGS.generator)
    STOCKS = {stock.file: stock for stock in generator.STOCKS}
    SCRATCH = tempfile.TemporaryDirectory(prefix="quorvel-labels-")
    rtf_dir, PDF_DIR = (os.path.join(SCRATCH.name, d) for d in ("rtf", "pdf"))
    home = os.path.join(SCRATCH.name, "home")
    os.makedirs(home)
    subprocess.run([sys.executable, ARGS.generator, "--out", rtf_dir, "--outline"], check=True)
    files = [os.path.join(ARGS.templates, f) for f in DIALOG_TABLE]
    files += [os.path.join(rtf_dir, outline_name(f)) for f in DIALOG_TABLE]
    started = time.monotonic()
    # One start of the word processor for all sixteen; its profile never touches the user's.
    subprocess.run([ARGS.soffice, f"-env:UserInstallation=file://{SCRATCH.name}/profile",
                    "--headless", "--norestore", "--convert-to", "pdf", "--outdir", PDF_DIR,
                    *files], check=True, stdout=subprocess.DEVNULL, timeout=900,
                   env=dict(os.environ, HOME=home))
    print(f"LibreOffice converted {len(files)} files in {time.monotonic() - started:.1f} s",
          file=sys.stderr)


def tearDownModule():
    SCRATCH.cleanup()


def pdf_of(file):
    return os.path.join(PDF_DIR, os.path.splitext(os.path.basename(file))[0] + ".pdf")


def pages_and_words(file):
    """[(width, height)] of the pages and [(text, x0, y0, x1, y1)] of the words, in inches."""
    out = subprocess.run([ARGS.pdftotext, "-bbox", pdf_of(file), "-"], check=True,
                         capture_output=True, text=True).stdout
    pages = [(float(w) / POINTS, float(h) / POINTS)
             for w, h in re.findall(r'<page width="([\d.]+)" height="([\d.]+)"', out)]
    words = [(html.unescape(t), *(float(v) / POINTS for v in box))
             for *box, t in re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" '
                                       r'xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>', out)]
    return pages, words


def placeholder_boxes(words):
    """The box of each placeholder line; fails on any other text or a line broken in two."""
    size = len(PLACEHOLDER.split())
    if len(words) % size:
        raise AssertionError(f"{len(words)} words are no whole number of placeholders")
    boxes = []
    for i in range(0, len(words), size):
        line = words[i:i + size]
        if " ".join(w[0] for w in line) != PLACEHOLDER:
            raise AssertionError(f"unexpected text: {' '.join(w[0] for w in line)!r}")
        if max(w[2] for w in line) - min(w[2] for w in line) > 0.001:
            raise AssertionError(f"placeholder broken over lines at {line[0][1:3]}")
        boxes.append((line[0][1], line[0][2], line[-1][3], line[-1][4]))
    return boxes


def label_rects(stock):
    """(left, top, right, bottom) of every label, in inches, from the generator's table."""
    w, h, left, top, cp, rp = (float(Fraction(v)) for v in (
        stock.width, stock.height, stock.left, stock.top, stock.column_pitch, stock.row_pitch))
    return [(left + c * cp, top + r * rp, left + c * cp + w, top + r * rp + h)
            for r in range(stock.rows) for c in range(stock.columns)]


def grey_raster(file):
    """(width, height, pixels) of the PDF's page at DPI, one byte a pixel, 0 = black."""
    prefix = os.path.join(PDF_DIR, os.path.basename(file) + "-raster")
    subprocess.run([ARGS.pdftoppm, "-gray", "-r", str(DPI), "-singlefile", pdf_of(file), prefix],
                   check=True)
    with open(prefix + ".pgm", "rb") as pgm:
        data = pgm.read()
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", data)
    width, height = int(header[1]), int(header[2])
    return width, height, data[header.end():]


DARK = bytes(range(160))


def lines_along(profiles, min_length):
    """Centres (inches) of the runs of pixel lines that hold at least min_length dark pixels."""
    centres, run = [], []
    for index, line in enumerate(profiles):
        if len(line) - len(line.translate(None, DARK)) >= min_length * DPI:
            run.append(index)
        elif run:
            centres.append((run[0] + run[-1] + 1) / 2 / DPI)
            run = []
    return centres


def outline_edges(stock):
    """The x of every vertical and the y of every horizontal label outline found on the page."""
    width, height, pixels = grey_raster(outline_name(stock.file))
    rect = label_rects(stock)[0]
    w, h = rect[2] - rect[0], rect[3] - rect[1]
    # An outline runs along all labels of its column or row; text never darkens that much.
    columns = (pixels[x::width] for x in range(width))
    rows = (pixels[y * width:(y + 1) * width] for y in range(height))
    return lines_along(columns, 0.8 * stock.rows * h), lines_along(rows, 0.8 * stock.columns * w)


def match_edges(expected, found):
    """found edge nearest to each expected one; no edge may be missing, extra or off."""
    merged = sorted(set(round(e, 4) for e in expected))
    if len(found) != len(merged):
        raise AssertionError(f"{len(found)} outlines found, {len(merged)} expected: {found}")
    for e, f in zip(merged, found):
        if abs(e - f) > TOLERANCE:
            raise AssertionError(f"outline at {f:.4f} in, expected {e:.4f} in")
    return {e: f for e, f in zip(merged, found)}


def spread(values):
    low, high = min(values), max(values)
    return f"{low:.3f}" if high - low < 0.0005 else f"{low:.3f}..{high:.3f}"


class LabelTemplates(unittest.TestCase):
    def test_one_letter_page_with_one_placeholder_per_label(self):
        for file, (count, _, _) in DIALOG_TABLE.items():
            with self.subTest(file=file):
                pages, words = pages_and_words(os.path.join(ARGS.templates, file))
                self.assertEqual(len(pages), 1, "the labels spill over to another page")
                self.assertAlmostEqual(pages[0][0], 8.5, delta=0.001)
                self.assertAlmostEqual(pages[0][1], 11.0, delta=0.001)
                self.assertEqual(len(placeholder_boxes(words)), count)

    def test_each_placeholder_is_centred_inside_its_own_label(self):
        for file in DIALOG_TABLE:
            with self.subTest(file=file):
                _, words = pages_and_words(os.path.join(ARGS.templates, file))
                labels = label_rects(STOCKS[file])
                taken = set()
                for box in placeholder_boxes(words):
                    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
                    index = min(range(len(labels)), key=lambda i: abs(
                        (labels[i][0] + labels[i][2]) / 2 - cx) + abs(
                        (labels[i][1] + labels[i][3]) / 2 - cy))
                    label = labels[index]
                    self.assertNotIn(index, taken, f"two placeholders on label {label}")
                    taken.add(index)
                    self.assertAlmostEqual(cx, (label[0] + label[2]) / 2, delta=TOLERANCE)
                    self.assertAlmostEqual(cy, (label[1] + label[3]) / 2, delta=TOLERANCE)
                    self.assertTrue(label[0] <= box[0] and box[2] <= label[2]
                                    and label[1] <= box[1] and box[3] <= label[3],
                                    f"placeholder {box} sticks out of label {label}")

    def test_label_outlines_give_size_pitch_and_symmetric_margins(self):
        for file, (count, width, height) in DIALOG_TABLE.items():
            with self.subTest(file=file):
                stock = STOCKS[file]
                self.assertEqual(stock.columns * stock.rows, count)
                labels = label_rects(stock)
                xs, ys = outline_edges(stock)
                x_at = match_edges([v for r in labels for v in (r[0], r[2])], xs)
                y_at = match_edges([v for r in labels for v in (r[1], r[3])], ys)
                key = lambda v: round(v, 4)
                measured = [(x_at[key(r[0])], y_at[key(r[1])], x_at[key(r[2])], y_at[key(r[3])])
                            for r in labels]
                widths = [r[2] - r[0] for r in measured]
                heights = [r[3] - r[1] for r in measured]
                lefts = sorted(set(r[0] for r in measured))
                tops = sorted(set(r[1] for r in measured))
                column_pitch = [b - a for a, b in zip(lefts, lefts[1:])] or [0.0]
                row_pitch = [b - a for a, b in zip(tops, tops[1:])] or [0.0]
                for w in widths:
                    self.assertAlmostEqual(w, width, delta=TOLERANCE)
                for h in heights:
                    self.assertAlmostEqual(h, height, delta=TOLERANCE)
                for p in column_pitch:
                    self.assertAlmostEqual(p, labels[1][0] - labels[0][0], delta=TOLERANCE)
                for p in row_pitch:
                    self.assertAlmostEqual(p, labels[stock.columns][1] - labels[0][1],
                                           delta=TOLERANCE)
                left, right = xs[0], 8.5 - xs[-1]
                top, bottom = ys[0], 11.0 - ys[-1]
                self.assertAlmostEqual(left, right, delta=TOLERANCE)
                self.assertAlmostEqual(top, bottom, delta=TOLERANCE)
                print(f"{file}: {stock.columns} x {stock.rows}, label {spread(widths)} x "
                      f"{spread(heights)}, pitch {spread(column_pitch)} x {spread(row_pitch)}, "
                      f"margins left {left:.3f} right {right:.3f} top {top:.3f} "
                      f"bottom {bottom:.3f} in", file=sys.stderr)

    def test_outlined_copies_differ_from_the_templates_only_by_their_outlines(self):
        rtf_dir = os.path.join(SCRATCH.name, "rtf")
        for file in DIALOG_TABLE:
            with self.subTest(file=file):
                with open(os.path.join(ARGS.templates, file), encoding="ascii") as shipped:
                    template = shipped.read()
                with open(os.path.join(rtf_dir, outline_name(file)), encoding="ascii") as copy:
                    outlined = copy.read()
                self.assertNotEqual(outlined, template)
                self.assertEqual(re.sub(r"\\clbrdr[tlbr]\\brdrs\\brdrw1", "", outlined), template)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("templates", "generator", "soffice", "pdftotext", "pdftoppm"):
        parser.add_argument(f"--{option}", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
