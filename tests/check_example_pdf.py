#!/usr/bin/env python3
"""Creates the example job's PDF as `./dev run` does and checks it with
independent readers: 1,000 Letter sheets, a sound file (qpdf), for a table
of sampled records their texts on their sheet and at the cell the job's
margins put them (pdftotext word boxes) and their QR Code read back from
the cell rendered alone (pdftoppm, zbarimg), and the crop marks in the
sheet's margin. Then the same job without its data file: the batch creates
no PDF and says so.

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
# cells are found through it.
FIRM_LEFT = 18.0
FIRM_TOP = 19.6
# The job's margins to the cut edges centre the cards, edge to edge: 0.75 in
# at the sides, 0.5 in at top and bottom.
MARGIN_LEFT = 54.0
MARGIN_TOP = 36.0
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


def run_program(command, work):
    """The program with the settings named in `command` and a runtime folder
    of its own under `work`."""
    runtime = os.path.join(work, "run")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    return run(command, timeout=600, env=dict(os.environ, XDG_RUNTIME_DIR=runtime))


def create_pdf(program, examples, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    folder = os.path.join(work, "Torvanis")
    shutil.copytree(os.path.join(examples, "Torvanis"), folder)
    run([sys.executable, os.path.join(examples, "make_card_data.py"), folder, "--count", str(RECORDS)], check=True)
    job = os.path.join(folder, "Forms", "BusinessCards.hvj")
    result = run_program([program, "--settings", os.path.join(work, "settings"), "--user-folder", folder,
                          "--create-pdf", job], work)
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


def dark_pixels(pdf, sheet, area, work):
    """Dark pixels of an area (x, y, width, height in points) at 72 dpi."""
    x, y, width, height = area
    prefix = os.path.join(work, "area")
    run(["pdftoppm", "-gray", "-r", "72", "-singlefile", "-f", str(sheet), "-l", str(sheet), "-x", str(x),
         "-y", str(y), "-W", str(width), "-H", str(height), pdf, prefix], check=True)
    with open(prefix + ".pgm", "rb") as image:
        data = image.read()
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+\d+\s", data)
    pixels = data[header.end():header.end() + int(header.group(1)) * int(header.group(2))]
    return sum(1 for value in pixels if value < 128)


def check_crop_marks(pdf, work):
    """The marks at the cut lines in the sheet's margin, and nothing between."""
    for sheet in (1, RECORDS // UPS):
        marks = {"above the first column": (48, 4, 12, 30), "left of the first row": (4, 30, 48, 12),
                 "below the last column": (552, 758, 12, 30), "right of the last row": (560, 750, 48, 12)}
        for where, area in marks.items():
            check(dark_pixels(pdf, sheet, area, work) > 0, "sheet %d: crop mark %s" % (sheet, where))
        check(dark_pixels(pdf, sheet, (100, 2, 150, 30), work) == 0,
              "sheet %d: nothing in the top margin between the cut lines" % sheet)


def check_run_without_data(program, work):
    """The job's data file gone: no records, no PDF, and the batch says so."""
    folder = os.path.join(work, "Torvanis")
    os.remove(os.path.join(folder, "Data", "BusinessCards.csv"))
    job = os.path.join(folder, "Forms", "BusinessCards.hvj")
    result = run_program([program, "--settings", os.path.join(work, "settings"), "--user-folder", folder,
                          "--create-pdf", job], work)
    said = result.stdout + result.stderr
    check(result.returncode != 0, "without data the batch fails (%d)" % result.returncode)
    check(not re.search(r"^PDF created: ", result.stdout, re.M), "without data no PDF is reported: " + said)
    check("No PDF file created" in said and "no PDF was created" in said,
          "without data the run and the batch say that no PDF was created: " + said)
    check(result.returncode == 1, "without data the batch ends with status 1 (%d)" % result.returncode)
    # A sanitizer build may add its own lines ("==pid==...") at exit: they are not the batch's words.
    own = [line for line in result.stderr.rstrip("\n").split("\n") if not re.match(r"==\d+==", line)]
    last = own[-1] if own else ""
    check("File 'BusinessCards.csv' not found" in last, "the batch's last word names the missing data: " + last)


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
        corner = (MARGIN_LEFT + CARD_WIDTH * (index % COLUMNS), MARGIN_TOP + CARD_HEIGHT * (index // COLUMNS))
        check(abs(cells[index][0] - corner[0]) < 0.5 and abs(cells[index][1] - corner[1]) < 0.5,
              "%s: card at %r, the margins put it at %r" % (where, cells[index], corner))
        text = text_in_cell(words, cells[index])
        check(name in text and title in text, "%s shows %r and %r: %r" % (where, name, title, text))
        codes = qr_codes_in_cell(pdf, sheet, cells[index], work)
        check(codes == [email], "%s: QR Code %r, expected %r" % (where, codes, email))

    check_crop_marks(pdf, work)
    check_run_without_data(program, work)

    if failures:
        print("%d check(s) failed" % len(failures), file=sys.stderr)
        return 1
    print("example PDF: %d sheets, %d sampled records checked" % (RECORDS // UPS, len(SAMPLED)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
