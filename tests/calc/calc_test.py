#!/usr/bin/python3
"""The Calc functions in a headless LibreOffice with the extension in a scratch profile: one table
of cases fills a sheet, and each formula's result must be what `quorvel-encode --tsv` says for the
same input (the BarString for a good row; for a bad one an error value, and the same message from
QUORVEL.MESSAGE); the rows that only a spreadsheet has (numbers, decimals, lost zeros) expect the
add-in's own messages. Then: the good rows set in Sample EAN d, exported to PDF and each bar code
decoded by ZBar; and the document saved as .ods and opened again gives the same results.
Usage: calc_test.py BUILD_DIR   (Debian's /usr/bin/python3, which has python3-uno)"""
import functools
import os
import shutil
import subprocess
import sys
import tempfile
import time

import uno
import unohelper
from com.sun.star.beans import PropertyValue
from com.sun.star.task import XInteractionHandler
from com.sun.star.ucb import XCommandEnvironment

BUILD = os.path.abspath(sys.argv[1])
ENCODE = os.path.join(BUILD, "bin", "quorvel-encode")

# The add-in's own messages (calc/CellText.h), typed in.
LOST_ZERO = ("This number cell has lost a leading zero: format the column as text and type the "
             "number again")
MAYBE_LOST_ZERO = ("This number cell may have lost a leading zero: format the column as text and "
                   "type the number again")
DECIMALS = "A bar code number has no decimals: this number cell holds a fraction"
NEGATIVE = "A bar code number cannot be negative"
SCIENTIFIC = ("This number is in scientific notation and has lost digits: format the column as "
              "text and type the number again")
ADD_ON = "The add-on must be 2 or 5 digits"
BLANK = None  # a cell left empty

# kind, the number's cell (str: a text cell, float: a number cell), the options' cells (str or
# float; a row without one leaves the argument out), and the expected message when it is the
# add-in's own (None: as quorvel-encode answers for the cell's text).
CASES = [
    ("ean8", "1234567", [], None),               # 7 digits, check digit added
    ("ean8", 12345670.0, [], None),              # 8 digits as a number cell
    ("ean8", 1234567.0, [], None),               # 7 digits, and 0 before them is no EAN-8
    ("ean8", "12345678", [], None),              # wrong check digit
    ("ean8", "0123456", [], None),               # a text cell keeps its leading zero
    ("ean8", 123456.0, [], LOST_ZERO),           # an EAN-8 of 6 digits: a zero was lost
    ("ean13", "978030640615", [], None),         # 12 digits
    ("ean13", "9780306406157", [], None),        # 13 digits
    ("ean13", 9780306406157.0, [], None),        # 13 digits as a number cell
    ("ean13", 978030640615.0, [], None),         # 12 digits; with a 0 before them no EAN-13
    ("ean13", "9780306406158", [], None),        # wrong check digit
    ("ean13", "0012345678905", [], None),        # text keeps the zeros
    ("ean13", 12345678905.0, [], LOST_ZERO),     # the same as a number: 11 digits
    ("ean13", 123456789012.0, [], MAYBE_LOST_ZERO),  # 12 digits, and 0123456789012 is good too
    ("ean13", "978030640615", ["12"], None),     # two-digit add-on
    ("ean13", "978030640615", [51995.0], None),  # five-digit add-on from a number cell
    ("ean13", "978030640615", ["123"], ADD_ON),  # a three-digit add-on
    ("ean13", BLANK, [], None),                  # a blank cell
    ("ean13", "article 12", [], None),           # text
    ("ean13", 123.5, [], DECIMALS),
    ("ean13", -978030640615.0, [], NEGATIVE),
    ("ean13", 1.2345678901234567e16, [], SCIENTIFIC),  # more digits than a number cell keeps
    ("ean13", "9.78031E+12", [], SCIENTIFIC),    # text a spreadsheet wrote in scientific notation
    ("bookland", "0-306-40615-2", [], None),     # ISBN-10, price 90000
    ("bookland", "080442957X", [], None),        # ISBN-10 ending in X
    ("bookland", "978-0-306-40615-7", ["51995"], None),  # ISBN-13 with a price
    ("bookland", "0306406152", [""], None),      # "" : no price
    ("bookland", "0306406153", [], None),        # wrong check digit
    ("bookland", 306406152.0, [], MAYBE_LOST_ZERO),  # ISBN 0306406152 as a number
    ("issn", "0317-8471", [], None),
    ("issn", "ISSN 0317-8471", ["05", "12"], None),  # variant and issue
    ("issn", "0317-8472", [], None),             # wrong check character
    ("issn", 3178471.0, [], MAYBE_LOST_ZERO),    # ISSN 0317-8471 as a number
    ("ismn", "979-0-2600-0043-8", [], None),
    ("ismn", "M-2600-0043-8", [], None),
    ("ismn", 9790260000438.0, [], None),
    ("ismn", "979-0-2600-0043-9", [], None),     # wrong check digit
]
FUNCTIONS = {"ean8": "QUORVEL.EAN8", "ean13": "QUORVEL.EAN13", "bookland": "QUORVEL.BOOKLAND",
             "issn": "QUORVEL.ISSN", "ismn": "QUORVEL.ISMN"}
OPTIONS = {"ean13": ["--addon"], "bookland": ["--price"], "issn": ["--variant", "--issue"]}


def cell_text(value):
    if value is None:
        return ""
    if isinstance(value, float):
        return str(int(value))
    return value


@functools.lru_cache(maxsize=None)
def encode(kind, number, options):
    """quorvel-encode's TSV line for the row: ok or error, BarString or message, DataDigits,
    check digit."""
    args = [ENCODE, kind, "--tsv"]
    for option, value in zip(OPTIONS.get(kind, []), options):
        text = cell_text(value)
        if kind == "bookland" and text == "":
            args.append("--no-price")
        else:
            args += [option, text]
    out = subprocess.run(args, input=cell_text(number) + "\n", capture_output=True, text=True,
                         env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0")).stdout
    return out.rstrip("\n").split("\t")


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


class Approve(unohelper.Base, XInteractionHandler):
    def handle(self, request):
        for choice in request.getContinuations():
            if choice.queryInterface(uno.getTypeByName("com.sun.star.task.XInteractionApprove")):
                choice.select()
                return


class Commands(unohelper.Base, XCommandEnvironment):
    def getInteractionHandler(self):
        return Approve()

    def getProgressHandler(self):
        return None


def connect(pipe, office):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(240):
        if office.poll() is not None:
            sys.exit("FAIL: LibreOffice ended before it could be reached")
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except Exception:  # not listening yet
            time.sleep(0.25)
    sys.exit("FAIL: LibreOffice did not answer")


def results(sheet, rows):
    """Each row's formula result: (error code, text) of the function and of QUORVEL.MESSAGE."""
    out = []
    for r in range(rows):
        f = sheet.getCellByPosition(3, r + 1)
        m = sheet.getCellByPosition(4, r + 1)
        out.append((f.getError(), f.getString(), m.getError(), m.getString()))
    return out


def fill(sheet):
    for r, (kind, number, options, _) in enumerate(CASES, start=1):
        cells = [number] + list(options)
        for c, value in enumerate(cells):
            cell = sheet.getCellByPosition(c, r)
            if isinstance(value, float):
                cell.setValue(value)
            elif value is not None:
                cell.setString(value)
        refs = ";".join("%s%d" % ("ABC"[c], r + 1) for c in range(len(cells)))
        sheet.getCellByPosition(3, r).setFormula("=%s(%s)" % (FUNCTIONS[kind], refs))
        sheet.getCellByPosition(4, r).setFormula('=QUORVEL.MESSAGE("%s";%s)' % (kind, refs))


def check_rows(found):
    failures = []
    for (kind, number, options, own), (err, text, merr, message) in zip(CASES, found):
        row = "%s %r %r" % (kind, number, options)
        if own is not None:
            want = ["error", own]
        else:
            want = encode(kind, number, tuple(options))
        if merr != 0:
            failures.append("%s: QUORVEL.MESSAGE gives error %d" % (row, merr))
        elif want[0] == "ok":
            if err != 0 or text != want[1] or message != "":
                failures.append("%s: %r (error %d, message %r), quorvel-encode %r"
                                % (row, text, err, message, want[1]))
        elif err != 502 or message != want[1]:
            failures.append("%s: error %d and %r, quorvel-encode says %r"
                            % (row, err, message, want[1]))
    return failures


def expected_scans():
    """The digits ZBar reads from each good row's symbol (without its add-on)."""
    scans = []
    for kind, number, options, own in CASES:
        if own is None:
            line = encode(kind, number, tuple(options))
            if line[0] == "ok":
                scans.append(line[2].split(" ")[0] + line[3])
    return scans


def printout(ctx, desktop, sheet, work):
    """Only the good rows' bar codes, in Sample EAN d, to PDF; ZBar must read each."""
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                       (prop("Hidden", True),))
    out = doc.Sheets.getByIndex(0)
    row = 0
    for r in range(len(CASES)):
        f = sheet.getCellByPosition(3, r + 1)
        if CASES[r][3] is None and f.getError() == 0:
            out.getCellByPosition(0, row).setString(f.getString())
            row += 1
    column = out.getColumns().getByIndex(0)
    column.CharFontName = "Sample EAN d"
    column.CharHeight = 36
    column.Width = 12000
    out.getRows().OptimalHeight = True
    pdf = os.path.join(work, "printout.pdf")
    doc.storeToURL(uno.systemPathToFileUrl(pdf), (prop("FilterName", "calc_pdf_Export"),))
    doc.close(True)
    subprocess.run(["pdftoppm", "-r", "400", "-gray", pdf, os.path.join(work, "page")],
                   check=True)
    pages = sorted(os.path.join(work, p) for p in os.listdir(work) if p.startswith("page"))
    read = subprocess.run(["zbarimg", "-q", "--raw"] + pages, capture_output=True,
                          text=True).stdout.split()
    return read, row


def main():
    work = tempfile.mkdtemp(prefix="quorvel-calc-")
    office = None
    try:
        pipe = "quorvel-calc-%d" % os.getpid()
        env = dict(os.environ, FONTCONFIG_FILE=os.path.join(BUILD, "fonts", "fonts.conf"),
                   HOME=work)
        env.pop("ASAN_OPTIONS", None)
        env.pop("LD_PRELOAD", None)
        office = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
             "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.join(work, "profile")),
             "--accept=pipe,name=%s;urp;" % pipe],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ctx = connect(pipe, office)
        # The extension into the scratch profile, as unopkg would put it for a user.
        manager = ctx.getValueByName("/singletons/com.sun.star.deployment.ExtensionManager")
        manager.addExtension(uno.systemPathToFileUrl(os.path.join(BUILD, "quorvel-calc.oxt")), (),
                             "user", manager.createAbortChannel(), Commands())
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                           (prop("Hidden", True),))
        sheet = doc.Sheets.getByIndex(0)
        fill(sheet)
        doc.calculateAll()
        found = results(sheet, len(CASES))
        failures = check_rows(found)

        scans, printed = printout(ctx, desktop, sheet, work)
        want = expected_scans()
        # ZBar reports a symbol that a page shows twice once.
        if sorted(set(scans)) != sorted(set(want)) or printed != len(want):
            failures.append("printout: ZBar read %s, the %d good rows are %s"
                            % (sorted(scans), printed, sorted(want)))

        ods = os.path.join(work, "cases.ods")
        doc.storeToURL(uno.systemPathToFileUrl(ods), (prop("FilterName", "calc8"),))
        doc.close(True)
        again = desktop.loadComponentFromURL(uno.systemPathToFileUrl(ods), "_blank", 0,
                                             (prop("Hidden", True),))
        again.calculateAll()
        reopened = results(again.Sheets.getByIndex(0), len(CASES))
        again.close(True)
        if reopened != found:
            failures.append("the saved document opens with other results: %s"
                            % [(a, b) for a, b in zip(found, reopened) if a != b])
        try:
            desktop.terminate()
        except Exception:  # the bridge goes down with the office
            pass
        office.wait(timeout=60)

        for failure in failures:
            print("FAIL:", failure)
        if failures:
            return 1
        print("calc: %d rows as quorvel-encode says, %d bar codes printed and read, the saved "
              "document the same" % (len(CASES), printed))
        return 0
    finally:
        if office is not None and office.poll() is None:
            # soffice is a starter: the office itself is its child.
            children = subprocess.run(["pgrep", "-P", str(office.pid)], capture_output=True,
                                      text=True).stdout.split()
            for child in children:
                os.kill(int(child), 9)
            office.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
