#!/usr/bin/env python3
"""Creates the example job's PDF as `./dev run` does and checks it with
independent readers: 1,000 Letter sheets, a sound file (qpdf), and for a
table of sampled records their texts on their sheet and cell (pdftotext
word boxes) and their QR Code read back from the cell rendered alone
(pdftoppm, zbarimg).

    check_example_pdf.py PROGRAM EXAMPLES WORK
"""
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples"))
import make_card_data  # noqa: E402  (the records the sheets must show)

RECORDS = 10000
UPS = 10            # two columns of five rows
COLUMNS = 2
CARD_WIDTH = 252.0  # points: 3.5 x 2 in
CARD_HEIGHT = 144.0
# Where the card's fixed text "Torvanis Print Works" starts on the card: the
# cells are found through it, whatever the sheet's margins and gaps.
FIRM_LEFT = 18.0
FIRM_TOP = 19.6
# First, last and a few between: both columns, first and last rows, and
# records across the 1,000-record steps of the data index.
SAMPLED = [1, 2, 10, 11, 999, 1000, 1001, 4567, 7770, 9991, 10000]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)


def run(command, **kwargs):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kwargs)


def create_pdf(program, examples, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    folder = os.path.join(work, "Torvanis")
    shutil.copytree(os.path.join(examples, "Torvanis"), folder)
    run([sys.executable, os.path.join(examples, "make_card_data.py"), folder, "--count", str(RECORDS)], check=True)
    job = os.path.join(folder, "Forms", "BusinessCards.hvj")
    result = run([program, "--settings", os.path.join(work, "settings"), "--user-folder", folder,
                  "--create-pdf", job], timeout=600)
    found = re.search(r"^PDF created: (.+)$", result.stdout, re.M)
    if result.returncode != 0 or not found:
        sys.exit("the batch failed (%d):\n%s\n%s" % (result.returncode, result.stdout, result.stderr))
    pdf = found.group(1)
    check(pdf == os.path.join(folder, "Output", "BusinessCards.pdf"), "the PDF is in the Output folder: " + pdf)
    check(not [n for n in os.listdir(os.path.dirname(pdf)) if n != "BusinessCards.pdf"],
          "only the PDF is left in the Output folder")
    return pdf


def page_count(pdf):
    info = run(["pdfinfo", pdf]).stdout
    found = re.search(r"^Pages:\s+(\d+)", info, re.M)
    return int(found.group(1)) if found else -1


def words_of_sheet(pdf, sheet):
    """The words of one sheet with their boxes (points from the top left)."""
    out = run(["pdftotext", "-bbox", "-f", str(sheet), "-l", str(sheet), pdf, "-"]).stdout
    out = re.sub(r"<!DOCTYPE[^>]*>", "", out)
    root = ElementTree.fromstring(out)
    words = []
    for element in root.iter():
        if element.tag.endswith("word"):
            words.append((element.text or "", float(element.get("xMin")), float(element.get("yMin")),
                          float(element.get("xMax")), float(element.get("yMax"))))
    return words


def cells_of_sheet(words):
    """The cards' top left corners, row by row, each row left to right."""
    corners = sorted((round(y - FIRM_TOP, 1), round(x - FIRM_LEFT, 1)) for text, x, y, _, _ in words
                     if text == "Torvanis")
    return [(x, y) for y, x in corners]


def text_in_cell(words, cell):
    x0, y0 = cell
    inside = [w for w in words
              if w[1] >= x0 - 0.5 and w[3] <= x0 + CARD_WIDTH + 0.5 and w[2] >= y0 - 0.5 and w[4] <= y0 + CARD_HEIGHT + 0.5]
    return " ".join(w[0] for w in inside)


def qr_codes_in_cell(pdf, sheet, cell, work):
    dpi = 150
    scale = dpi / 72.0
    x0, y0 = cell
    prefix = os.path.join(work, "cell")
    run(["pdftoppm", "-r", str(dpi), "-f", str(sheet), "-l", str(sheet), "-singlefile",
         "-x", str(int(x0 * scale)), "-y", str(int(y0 * scale)),
         "-W", str(int(CARD_WIDTH * scale)), "-H", str(int(CARD_HEIGHT * scale)), "-png", pdf, prefix], check=True)
    result = run(["zbarimg", "--quiet", "--nodbus", "--raw", prefix + ".png"])
    return [line for line in result.stdout.splitlines() if line]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, examples, work = sys.argv[1:]
    pdf = create_pdf(program, examples, work)

    check(page_count(pdf) == RECORDS // UPS, "1,000 sheets (%d)" % page_count(pdf))
    qpdf = run(["qpdf", "--check", pdf])
    check(qpdf.returncode == 0, "qpdf --check: " + qpdf.stdout[-300:] + qpdf.stderr[-300:])
    info = run(["pdfinfo", "-f", "1", "-l", "1", pdf]).stdout
    check("612 x 792" in info, "Letter sheets")

    for number in SAMPLED:
        sheet, index = (number - 1) // UPS + 1, (number - 1) % UPS
        name, title, email = make_card_data.record(number)
        words = words_of_sheet(pdf, sheet)
        cells = cells_of_sheet(words)
        where = "record %d (sheet %d, row %d, column %d)" % (number, sheet, index // COLUMNS + 1, index % COLUMNS + 1)
        if len(cells) != UPS:
            check(False, "%s: %d cards on the sheet" % (where, len(cells)))
            continue
        text = text_in_cell(words, cells[index])
        check(name in text and title in text, "%s shows %r and %r: %r" % (where, name, title, text))
        codes = qr_codes_in_cell(pdf, sheet, cells[index], work)
        check(codes == [email], "%s: QR Code %r, expected %r" % (where, codes, email))

    if failures:
        print("%d check(s) failed" % len(failures), file=sys.stderr)
        return 1
    print("example PDF: %d sheets, %d sampled records checked" % (RECORDS // UPS, len(SAMPLED)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
