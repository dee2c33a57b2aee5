#!/usr/bin/env python3
"""Writes the eight label-sheet templates that Quorvel opens in the user's word processor.

Each template is an RTF document for one US Letter label stock: the page margins put the top-left
label where the sheet has it, and one table row per row of labels holds a cell per label, with an
empty spacer cell for each gap between columns (and a spacer row for a gap between rows, should a
stock have one). Rows have an exact height, so a pasted bar code never moves the labels below it.
Each label cell holds one centred placeholder line that tells the user where to paste.

Usage: make_labels.py --out DIR [--outline]
--outline draws a hairline around every label: a proof to print on plain paper and hold against a
sheet, and what the template check measures the label edges on.
"""

import argparse
import os
import sys
from dataclasses import dataclass
from fractions import Fraction

TWIPS_PER_INCH = 1440
PAPER_WIDTH = Fraction("8.5")
PAPER_HEIGHT = Fraction("11")
PLACEHOLDER = "Paste your bar code here (Ctrl+V)"


@dataclass(frozen=True)
class Stock:
    """One label sheet; lengths are inches, written as exact decimals or fractions."""

    file: str
    number: str  # the stock number the label dialog shows
    columns: int
    rows: int
    width: str  # label
    height: str
    left: str  # sheet edge to the first label's edge
    top: str
    column_pitch: str  # left edge to left edge of neighbouring labels
    row_pitch: str  # top edge to top edge


# The stocks come from the table the program also compiles in; the templates are for the Letter
# ones. Sheet margins and gaps of the common US address-label sheets of each size: every sheet is
# symmetric (right margin = left, bottom margin = top), the rows of all eight touch (row pitch =
# label height); between columns the gap is column pitch minus width: 0.3125 in beside 1.75 in
# labels, 0.125 in beside 2.625 in and 0.1875 in beside 4 in labels. 4/3 and 10/3 in are the
# sheets' 1.33 and 3.33 in, kept exact so that the rows add up to the page.
TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stocks.tsv")


def read_stocks(path=TABLE):
    """The Letter rows of the stock table, in its order."""
    stocks = []
    header = None
    with open(path, encoding="ascii") as table:
        for line in table:
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                continue
            row = dict(zip(header, cells, strict=True))
            if row["paper"] != "letter":
                continue
            if row["unit"] != "in":
                raise ValueError(f"{row['name']}: a Letter stock's lengths are in inches")
            stocks.append(Stock(f"{row['name']}.rtf", row["number"], int(row["columns"]),
                                int(row["rows"]), row["width"], row["height"], row["left"],
                                row["top"], row["across"], row["down"]))
    return tuple(stocks)


STOCKS = read_stocks()


def twips(inches):
    """Exact twips of a length; every length in the table is a whole number of twips."""
    value = Fraction(inches) * TWIPS_PER_INCH
    if value.denominator != 1:
        raise ValueError(f"{inches} in is not a whole number of twips")
    return int(value)


@dataclass(frozen=True)
class Grid:
    """A stock's lengths in twips."""

    width: int
    height: int
    left: int
    top: int
    column_gap: int
    row_gap: int
    right: int
    bottom: int


def grid_of(stock):
    w, h = twips(stock.width), twips(stock.height)
    left, top = twips(stock.left), twips(stock.top)
    column_gap, row_gap = twips(stock.column_pitch) - w, twips(stock.row_pitch) - h
    right = twips(PAPER_WIDTH) - left - stock.columns * w - (stock.columns - 1) * column_gap
    bottom = twips(PAPER_HEIGHT) - top - stock.rows * h - (stock.rows - 1) * row_gap
    if min(column_gap, row_gap) < 0 or (right, bottom) != (left, top):
        raise ValueError(f"{stock.file}: the labels do not sit symmetrically on the sheet")
    return Grid(w, h, left, top, column_gap, row_gap, right, bottom)


# Narrow labels get a smaller placeholder so that it stays on one line.
def placeholder_half_points(grid):
    return 12 if grid.width < 2 * TWIPS_PER_INCH else 16


# Hairline cell borders for --outline; the template itself has none, so nothing prints on a label.
OUTLINE = "".join(f"\\clbrdr{side}\\brdrs\\brdrw1" for side in "tlbr")
# Label cells: text centred both ways. No cell has padding: word processors disagree on whether
# the first cell's left padding lies inside the table or before its left edge, and with none the
# edge is at \trleft for all of them.
LABEL_CELL = "\\clvertalc"
ROW_PADDING = "\\trgaph0\\trpaddl0\\trpaddr0\\trpaddt0\\trpaddb0" \
              "\\trpaddfl3\\trpaddfr3\\trpaddft3\\trpaddfb3"
# Gap cells and rows hold only an empty paragraph of 1 point.
SPACER_PARAGRAPH = "\\pard\\intbl\\plain\\fs2\\sl-20\\slmult0\\cell"


def row_start(height):
    """A full-width row of exact height whose first cell edge sits on the left margin."""
    return f"\\trowd\\trleft0\\trrh-{height}\\trkeep\\trautofit0{ROW_PADDING}"


def label_row(grid, columns, outline):
    cells, texts, edge = [], [], 0
    size = placeholder_half_points(grid)
    for column in range(columns):
        edge += grid.width
        cells.append(f"{LABEL_CELL}{OUTLINE if outline else ''}\\cellx{edge}")
        texts.append(f"\\pard\\intbl\\qc\\plain\\f0\\fs{size} {PLACEHOLDER}\\cell")
        if column + 1 < columns and grid.column_gap:
            edge += grid.column_gap
            cells.append(f"\\cellx{edge}")
            texts.append(SPACER_PARAGRAPH)
    return [row_start(grid.height) + "".join(cells), *texts, "\\row"]


def spacer_row(grid, columns):
    width = columns * grid.width + (columns - 1) * grid.column_gap
    return [row_start(grid.row_gap) + f"\\cellx{width}", SPACER_PARAGRAPH, "\\row"]


def template(stock, outline=False):
    grid = grid_of(stock)
    size = " x ".join(f"{float(Fraction(x)):.3f}".rstrip("0").rstrip(".")
                      for x in (stock.width, stock.height))
    title = f"Quorvel labels {stock.number}: {stock.columns * stock.rows} labels of {size} in"
    lines = [
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033",
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}",
        f"{{\\info{{\\title {title}}}}}",
        f"\\paperw{twips(PAPER_WIDTH)}\\paperh{twips(PAPER_HEIGHT)}",
        # The table fills the sheet down to its bottom margin; the page ends a little lower so
        # that the paragraph every RTF document needs after a table stays on the same page.
        f"\\margl{grid.left}\\margr{grid.right}\\margt{grid.top}\\margb{grid.bottom // 2}",
        "\\widowctrl\\viewkind1\\sectd",
    ]
    for row in range(stock.rows):
        if row and grid.row_gap:
            lines += spacer_row(grid, stock.columns)
        lines += label_row(grid, stock.columns, outline)
    lines += ["\\pard\\plain\\fs2\\sl-20\\slmult0\\par", "}"]
    return "\r\n".join(lines) + "\r\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder to write the templates into")
    parser.add_argument("--outline", action="store_true", help="draw a hairline around each label")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for stock in STOCKS:
        name = stock.file.replace(".rtf", "-outline.rtf") if args.outline else stock.file
        with open(os.path.join(args.out, name), "w", encoding="ascii", newline="") as out:
            out.write(template(stock, args.outline))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
