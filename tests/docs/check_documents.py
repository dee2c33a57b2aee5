#!/usr/bin/env python3
"""Checks the built documents the way their readers meet them.

Usage: check_documents.py CHECK ARGS...
  headings PDF MANUAL_MD CONTROLS_MD   every heading of the sources stands on a line of the PDF
  fonts PDF                            the ten typefaces are embedded in the PDF
  zbar PDF                             a second decoder reads the Bookland example and its add-on
                                       on the page whose caption names its BarString
  html DOCUMENTS_DIR                   the HTML pages are well-formed, as XML and as HTML
  links DOCUMENTS_DIR                  every link of the HTML pages leads somewhere
  controls UI_DIR CONTROLS_MD PAGE...  every control of every .ui file is described, and shown
                                       on each PAGE with its caption and hint
  messages ENCODE_RESULT_H MANUAL_MD   every message of the encoders is explained in the manual
  icon SVG                             the icon renders at 48 and 256 pixels
Prints what is wrong and exits with 1; exits with 0 when all is well.
"""

import html.parser
import os
import re
import struct
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ET
import zlib

# The PostScript names the typeface build gives the ten families.
TYPEFACES = [f"SampleEAN{plain}-{letter}" for letter in "abcde" for plain in ("", "Plain")]
WEB_HOST = "www.veltrin.example"
HEADING = re.compile(r"^(#{1,3})\s+(.*?)(?:\s+\{#[A-Za-z0-9_-]+\})?\s*$")


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=False)


def plain(markup):
    """Inline markup as the reader sees it."""
    text = re.sub(r"\\(.)", r"\1", markup)
    text = text.replace("**", "").replace("`", "")
    text = re.sub(r"(?<!\w)\*|\*(?!\w)", "", text)
    return " ".join(text.split())


def normal(text):
    return " ".join(unicodedata.normalize("NFKC", text).split())


def source_headings(path, levels):
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = HEADING.match(line.rstrip("\n"))
            if m and len(m.group(1)) in levels:
                yield plain(m.group(2))


def check_headings(pdf, manual, controls):
    """Headings stand alone on their line; in the contents they carry a page number."""
    out = run("pdftotext", "-layout", pdf, "-")
    if out.returncode != 0:
        return [f"pdftotext failed: {out.stderr.strip()}"]
    lines = {}
    for line in out.stdout.splitlines():
        key = normal(line)
        lines[key] = lines.get(key, 0) + 1
    wanted = {}
    # Windows are the chapter "Windows and controls"'s sections in the manual.
    for heading in list(source_headings(manual, {1, 2, 3})) + list(source_headings(controls, {1})):
        wanted[normal(heading)] = wanted.get(normal(heading), 0) + 1
    return [f"heading not found on a line of its own: {h!r}" for h, n in wanted.items()
            if lines.get(h, 0) < n]


def check_fonts(pdf):
    out = run("pdffonts", pdf)
    if out.returncode != 0:
        return [f"pdffonts failed: {out.stderr.strip()}"]
    embedded = set()
    for line in out.stdout.splitlines()[2:]:
        tokens = line.split()
        # name type... encoding emb sub uni object generation
        if len(tokens) >= 6 and tokens[-5] == "yes":
            embedded.add(tokens[0].split("+")[-1])
    return [f"typeface not embedded: {name}" for name in TYPEFACES if name not in embedded]


def check_zbar(pdf):
    """The page whose caption gives the Bookland example's BarString, read by zbar."""
    # pdftotext ends every page with a form feed.
    pages = run("pdftotext", pdf, "-").stdout.split("\f")
    wanted = [str(n) for n, text in enumerate(pages, 1) if "*HYQDQG|406157] /j.q.a.q.a" in text]
    if not wanted:
        return ["no page shows the BarString of ISBN 978-0-306-40615-7 with the add-on 90000"]
    with tempfile.TemporaryDirectory() as tmp:
        for p in wanted:
            out = run("pdftoppm", "-r", "300", "-gray", "-f", p, "-l", p, pdf, os.path.join(tmp, "page"))
            if out.returncode != 0:
                return [f"pdftoppm failed: {out.stderr.strip()}"]
        out = run("zbarimg", "--quiet", "-Sean5.enable",
                  *sorted(os.path.join(tmp, n) for n in os.listdir(tmp)))
    read = set(out.stdout.split())
    # The ISBN 978-0-306-40615-7 and its price add-on 90000, worked out by hand.
    return [f"zbarimg did not read {symbol} on page {', '.join(wanted)}"
            for symbol in ("EAN-13:9780306406157", "EAN-5:90000") if symbol not in read]


def html_pages(folder):
    pages = []
    for root, _, names in os.walk(folder):
        pages += [os.path.join(root, n) for n in names if n.endswith((".html", ".htm"))]
    return sorted(pages)


def check_html(folder):
    problems = []
    pages = html_pages(folder)
    if len(pages) < 2:
        problems.append(f"fewer HTML pages than expected in {folder}: {pages}")
    for page in pages:
        for mode in ([], ["--html"]):
            out = run("xmllint", "--noout", *mode, page)
            if out.returncode != 0 or out.stderr.strip():
                kind = "HTML" if mode else "XML"
                problems.append(f"{page} is not well-formed {kind}: {out.stderr.strip()[:500]}")
    return problems


class PageParser(html.parser.HTMLParser):
    """The ids, the links and the text of each element with an id."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids = []
        self.links = []
        self.texts = {}
        self.open = []  # (tag, id) of the open elements

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.append(attrs["id"])
            self.texts[attrs["id"]] = ""
        for name in ("href", "src"):
            if name in attrs:
                self.links.append(attrs[name])
        if tag not in ("img", "br", "meta"):
            self.open.append((tag, attrs.get("id")))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in ("img", "br", "meta"):
            self.handle_endtag(tag)

    def handle_endtag(self, tag):
        if any(open_tag == tag for open_tag, _ in self.open):
            while self.open.pop()[0] != tag:
                pass

    def handle_data(self, data):
        for _, element_id in self.open:
            if element_id:
                self.texts[element_id] += data


def parse_page(path):
    parser = PageParser()
    with open(path, encoding="utf-8") as f:
        parser.feed(f.read())
    return parser


def check_links(folder):
    problems = []
    root = os.path.realpath(folder)
    parsed = {os.path.realpath(p): parse_page(p) for p in html_pages(folder)}
    for path, page in parsed.items():
        where = os.path.relpath(path, root)
        duplicates = {i for i in page.ids if page.ids.count(i) > 1}
        problems += [f"{where}: the id {i} is used twice" for i in sorted(duplicates)]
        for link in page.links:
            problems += link_problems(where, path, link, root, parsed)
    for page, must in (("help/index.html", ["../EANs.pdf", "../tolmhlp/tolm.htm"]),
                       ("tolmhlp/tolm.htm", ["../help/index.html", "../EANs.pdf"])):
        links = parsed.get(os.path.join(root, page))
        problems += [f"{page} does not link to {m}" for m in must if links and m not in links.links]
    return problems


def link_problems(where, path, link, root, parsed):
    if link.startswith("https://"):
        host = link[len("https://"):].split("/")[0]
        return [] if host == WEB_HOST else [f"{where}: a web address on another host: {link}"]
    if ":" in link.split("/")[0]:
        return [f"{where}: not a relative link nor an https address: {link}"]
    target, _, fragment = link.partition("#")
    resolved = os.path.realpath(os.path.join(os.path.dirname(path), target)) if target else path
    if not resolved.startswith(root + os.sep):
        return [f"{where}: {link} leads out of the documents folder"]
    if not os.path.isfile(resolved):
        return [f"{where}: {link} leads to no file"]
    if fragment and (resolved not in parsed or fragment not in parsed[resolved].ids):
        return [f"{where}: {link} leads to no element with the id {fragment}"]
    return []


def ui_forms(folder):
    """root objectName -> {objectName: (caption, hint)} from the .ui files."""
    forms = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".ui"):
            continue
        root = ET.parse(os.path.join(folder, name)).getroot().find("widget")
        controls = {}
        for widget in root.iter("widget"):
            if widget is root:
                continue
            texts = {p.get("name"): (p.findtext("string") or "") for p in widget.findall("property")}
            caption = texts.get("text") or texts.get("title") or ""
            controls[widget.get("name")] = (caption, texts.get("toolTip", ""))
        forms[root.get("name")] = controls
    return forms


def described_controls(path):
    """root objectName -> [objectName] from the controls source."""
    windows, current = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            heading = re.match(r"^# .*\{#(\w+)\}\s*$", line)
            item = re.match(r"^- `(\w+)`", line)
            if heading:
                current = windows.setdefault(heading.group(1), [])
            elif item and current is not None:
                current.append(item.group(1))
    return windows


def shown_caption(caption):
    return " ".join(caption.replace("&&", "\x01").replace("&", "").replace("\x01", "&").split())


def check_controls(ui_folder, controls_md, pages):
    problems = []
    forms = ui_forms(ui_folder)
    described = described_controls(controls_md)
    for root in sorted(set(forms) | set(described)):
        have, told = set(forms.get(root, {})), described.get(root, [])
        if root not in forms:
            problems.append(f"controls.md describes a window {root} that no .ui file has")
        problems += [f"{root}.{n} is described twice" for n in sorted({n for n in told if told.count(n) > 1})]
        problems += [f"{root}.{n} is not described in controls.md" for n in sorted(have - set(told))]
        problems += [f"controls.md describes {root}.{n}, which is not in its .ui file"
                     for n in sorted(set(told) - have)]
    for page in pages:
        parsed = parse_page(page)
        for root, controls in forms.items():
            if root not in parsed.ids:
                problems.append(f"{page}: no section for the window {root}")
            for name, (caption, hint) in controls.items():
                row = f"{root}-{name}"
                if row not in parsed.texts:
                    problems.append(f"{page}: no row for {root}.{name}")
                    continue
                text = " ".join(parsed.texts[row].split())
                for quoted in (shown_caption(caption), " ".join(hint.split())):
                    if quoted and quoted not in text:
                        problems.append(f"{page}: the row of {root}.{name} lacks {quoted!r}")
    return problems


def check_messages(header, manual):
    with open(header, encoding="utf-8") as f:
        messages = re.findall(r'std::string_view k\w+\s*=\s*"((?:[^"\\]|\\.)*)"', f.read())
    with open(manual, encoding="utf-8") as f:
        text = f.read()
    if not messages:
        return [f"no messages found in {header}"]
    return [f"the manual does not explain {m!r}" for m in messages if m not in text]


def png_pixels_vary(path):
    """Width, height and whether the picture holds more than one colour."""
    with open(path, "rb") as f:
        data = f.read()
    width, height = struct.unpack(">II", data[16:24])
    chunks, pos = b"", 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            chunks += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw = zlib.decompress(chunks)
    return width, height, len(set(raw)) > 8


def check_icon(svg):
    problems = []
    out = run("xmllint", "--noout", svg)
    if out.returncode != 0:
        problems.append(f"{svg} is not well-formed: {out.stderr.strip()}")
    with tempfile.TemporaryDirectory() as tmp:
        for size in (48, 256):
            png = os.path.join(tmp, f"icon{size}.png")
            out = run("rsvg-convert", "-w", str(size), "-h", str(size), svg, "-o", png)
            if out.returncode != 0:
                problems.append(f"rsvg-convert failed at {size}: {out.stderr.strip()}")
                continue
            width, height, varies = png_pixels_vary(png)
            if (width, height) != (size, size) or not varies:
                problems.append(f"the icon at {size} pixels is {width}x{height}, drawn: {varies}")
    return problems


CHECKS = {
    "headings": check_headings,
    "fonts": check_fonts,
    "zbar": check_zbar,
    "html": check_html,
    "links": check_links,
    "controls": lambda ui, md, *pages: check_controls(ui, md, pages),
    "messages": check_messages,
    "icon": check_icon,
}


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in CHECKS:
        print(__doc__)
        return 2
    problems = CHECKS[sys.argv[1]](*sys.argv[2:])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
