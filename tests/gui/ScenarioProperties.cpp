/*
 * Puts one object of a given kind into a cell of the example card and finds it again later, and
 * reads colours and fonts back from pictures and PDFs. A caller takes a cell from CardCell and
 * hands it with a placing function to PlaceObject, which returns the kind and list index that
 * PlacedAt later turns into an object, in this document or a reopened one. Objects are therefore
 * known by their order in their kind's list and not by pointer. The PDF readers run command-line
 * tools and search the text these give back.
 */
#include "ScenarioProperties.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataBoxMeasure.h"
#include "files/DesignFormSettings.h"
#include "model/FontLookup.h"
#include "fonts/FontSlots.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/ProjectFolders.h"
#include "platform/files/FileSystem.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/Utf.h"
#include "resources/SavePictureAsLogo.h"

namespace guitest {

namespace {

// Card positions are plain dots, while the model's fields take a value_unit whose number is the
// dots times 1000, so 60 dots is passed as 60000. The product is a 32-bit int, which leaves ample
// room for a card 1050 dots wide.
value_unit PropertiesDots(int32_t dots) { return value_unit::Resolved(dots * 1000, UnitInch); }

// Collects what the command writes to standard output. Its exit status is not passed on, so a
// caller judges success by the text or by the file the command was to write.
std::string PropertiesRun(const std::string& command)
{
    std::string output;
    // The pipe closes itself on every return. pclose waits for the command to end, so a file it
    // writes is finished when this function returns.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    char buffer[4096];
    // fread returns 0 at the end of the output, which ends the loop. The count is passed to append
    // because the buffer has no terminating zero.
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, n);
    return output;
}

// Single quotes keep spaces and shell signs in the path literal. The path itself must hold no
// single quote, as that would end the quoting early.
std::string PropertiesQuoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

// Cells run from left to right and then down, five to a row, and share edges; the Place functions
// keep their own margin inside. `index` counts from 0 and must be below `count`.
RECT CardCell(int index, int count)
{
    // The example card: 1050 by 600 dots, its frame 30 dots in.
    constexpr int kColumns = 5;
    // Rounds up, so a part-filled row counts: 30 cells give 34 / 5 = 6 rows and 31 give 7. At
    // least one row keeps the division for the height from dividing by zero.
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    const int width = 960 / kColumns;
    const int height = 520 / rows;
    // With 30 cells each is 192 by 86 dots, so index 7 is column 2 of row 1: left 45 + 2 * 192 =
    // 429, top 45 + 86 = 131.
    const int left = 45 + (index % kColumns) * width;
    const int top = 45 + (index / kColumns) * height;
    return RECT{left, top, left + width, top + height};
}

// Leaves 15 dots free on each side. In a cell of 192 by 86 dots the box is 162 by 56, so
// neighbouring boxes lie 30 dots apart and a click meets only one of them.
void PlaceBox(CDravikDoc& doc, const RECT& cell)
{
    CFormBox* box = doc.AddNewBox(0);
    box->x = PropertiesDots(cell.left + 15);
    box->y = PropertiesDots(cell.top + 15);
    box->width = PropertiesDots(cell.right - cell.left - 30);
    box->height = PropertiesDots(cell.bottom - cell.top - 30);
    box->borderWidth = 6;
    // Bounds are worked out last, from the position, size and border set above. A field changed
    // after this would need both calls again.
    box->CalcBounds(doc);
    box->NormalizeBounds(doc, true);
}

void PlaceCircle(CDravikDoc& doc, const RECT& cell)
{
    CFormCircle* circle = doc.AddNewCircle(0);
    circle->centreX = PropertiesDots((cell.left + cell.right) / 2);
    circle->centreY = PropertiesDots((cell.top + cell.bottom) / 2);
    // The shorter side decides, so the circle stays inside a cell of any shape: 192 by 86 dots
    // gives 86 / 2 - 15 = 28.
    circle->radius = PropertiesDots(std::min(cell.right - cell.left, cell.bottom - cell.top) / 2 - 15);
    circle->width = 6;
    circle->CalcBounds(doc);
    circle->NormalizeBounds(doc, true);
}

void PlaceLine(CDravikDoc& doc, const RECT& cell)
{
    CFormLine* line = doc.AddNewLine(0);
    // Both ends use the same y, which agrees with the Horizontal orientation set below.
    const int y = (cell.top + cell.bottom) / 2;
    line->x1 = PropertiesDots(cell.left + 15);
    line->y1 = PropertiesDots(y);
    line->x2 = PropertiesDots(cell.right - 15);
    line->y2 = PropertiesDots(y);
    line->orientation = CFormLine::Horizontal;
    line->width = 12;
    line->CalcBounds(doc);
    line->NormalizeBounds(doc, true);
}

void PlacePath(CDravikDoc& doc, const RECT& cell)
{
    CFormPath* path = doc.AddNewPath(0);
    const int left = cell.left + 15, right = cell.right - 15, top = cell.top + 15, bottom = cell.bottom - 15;
    // The corners go round the cell in order, since consecutive points are joined. Swapping two of
    // them would make a crossed shape in place of a rectangle.
    for (const POINT p : {POINT{left, top}, POINT{right, top}, POINT{right, bottom}, POINT{left, bottom}}) {
        path_point point;
        point.x = PropertiesDots(p.x);
        point.y = PropertiesDots(p.y);
        path->points.push_back(point);
    }
    // Joins the last point back to the first, so four points are enough for a rectangle that can
    // be filled.
    path->closed = 1;
    path->width = 6;
    path->NormalizeBounds(doc, true);
}

namespace {

// Makes the one text run that a new text or data box needs, with a font number that the form's
// font table can name.
text_data_record PropertiesRunInFirstFont(CDravikDoc& doc, const char16_t* words)
{
    text_data_record run;
    run.text = words;
    run.flags = text_data_record::kSetsFont;
    // The font a new text of this form gets.
    FontNameOfNumber font;
    // Font 1 is used when the table has a name for it. Otherwise a slot is defined for the default
    // printer font, and its number is held to at least 1.
    run.fontNumber = 1;
    if (!GetFontNameByIndex(doc, 1, font, false, false))
        run.fontNumber = static_cast<int16_t>(
            std::max(1, DefineFontSlot(doc, MakeDefaultPrinterFontName(doc), true, false, false)));
    // Both lengths are derived from the text and must agree with it: "Mary" gives 4 and 5,
    // "$$NAME." gives 7 and 8. They are 16-bit, so the text has to stay short.
    run.length = static_cast<uint16_t>(run.text.size());
    run.lengthPlus1 = static_cast<uint16_t>(run.text.size() + 1);
    return run;
}

}  // namespace

void PlaceText(CDravikDoc& doc, const RECT& cell)
{
    CFormText* text = doc.AddNewText(0);
    text->x = PropertiesDots(cell.left + 15);
    text->y = PropertiesDots(cell.top + 15);
    // The run goes in before measuring, because the size of a text comes from its words and font
    // and not from the cell.
    text->runs.Add(PropertiesRunInFirstFont(doc, u"Mary"));
    MeasureAndBoundText(doc, *text, false);
}

void PlaceDataBox(CDravikDoc& doc, const RECT& cell)
{
    CFormDataBox* box = doc.AddNewDataBox(0);
    box->x = PropertiesDots(cell.left + 15);
    box->y = PropertiesDots(cell.top + 15);
    // A data box refers to a field: without one the barcode dialog makes it a text.
    // Field names match as the data writes them: the example's is NAME.
    box->runs.Add(PropertiesRunInFirstFont(doc, u"$$NAME."));
    MeasureAndBoundText(doc, *box, true);
}

// Starts as an ordinary data box and is then switched to a symbol. The other two barcode variants
// work the same way.
void PlaceQrDataBox(CDravikDoc& doc, const RECT& cell)
{
    PlaceDataBox(doc, cell);
    // The box just added is taken from the tail of its list, which holds as long as nothing else
    // is added in between.
    CFormDataBox& box = *doc.ListOf<CFormDataBox>().GetTail();
    box.qrCode = 1;
    // PlaceDataBox measured the box as plain text. Its bounds have to be worked out again now that
    // it is drawn as a symbol.
    MeasureAndBoundText(doc, box, true);
}

void PlaceDataMatrixDataBox(CDravikDoc& doc, const RECT& cell)
{
    PlaceDataBox(doc, cell);
    CFormDataBox& box = *doc.ListOf<CFormDataBox>().GetTail();
    box.dataMatrix = 1;
    // Starts out square, so that choosing an oblong size later shows as a change of this flag.
    box.dataMatrixSquare = 1;
    MeasureAndBoundText(doc, box, true);
}

void PlacePdf417DataBox(CDravikDoc& doc, const RECT& cell)
{
    PlaceDataBox(doc, cell);
    CFormDataBox& box = *doc.ListOf<CFormDataBox>().GetTail();
    box.pdf417 = 1;
    MeasureAndBoundText(doc, box, true);
}

void PlaceOmr(CDravikDoc& doc, const RECT& cell)
{
    CFormOMR* field = doc.AddNewOmrField(1);
    // Five cells across, one down, whatever the cell's height.
    field->x = PropertiesDots(cell.left + 30);
    // With 15 dots above it and a height of 50, the field needs a cell at least 65 dots high; 30
    // cells on the card give 86.
    field->y = PropertiesDots(cell.top + 15);
    field->width = PropertiesDots(150);
    field->height = PropertiesDots(50);
    field->CalcBounds(doc);
    field->NormalizeBounds(doc);
}

// The ASSERT lines end only this function. When one fails before the logo is added, PlaceObject
// still counts the list and gets index -1 if it is empty, which PlacedAt answers with null.
void PlaceLogo(CDravikDoc& doc, const RECT& cell)
{
    // The folder has to exist before the logo's file is saved into the form's images.
    ASSERT_TRUE(platform::CreateFolders(GetImagesFolder(doc, false)));
    platform::RasterImage picture;
    ASSERT_EQ(picture.Create(120, 40, 1), platform::kImageSuccess);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixelValue(x, y, (x >= 10 && x < 110 && y >= 8 && y < 32) ? 0 : 1);
    // The bar drawn above is 100 by 24 pixels inside a picture of 120 by 40.
    picture.SetXResolution(300);
    picture.SetYResolution(300);
    const std::optional<SavedPrinterLogo> saved =
        SaveImageAsPrinterLogo(doc, u"Badge", picture, picture.Width(), picture.Height(), 0, 0);
    ASSERT_TRUE(saved);
    // The logo object is made first and the saved file is then attached to it. Only the returned
    // pointer is used from here on.
    CFormLogo* logo = doc.AttachLogoFile(doc.AddNewLogo(0), u"", saved->path, 1, 0, false);
    ASSERT_NE(logo, nullptr);
    logo->xPos = PropertiesDots(cell.left + 15);
    logo->yPos = PropertiesDots(cell.top + 15);
    logo->CalcBounds(doc);
    logo->NormalizeBounds(doc);
}

void PlaceGraph(CDravikDoc& doc, const RECT& cell)
{
    CFormDDGraph* graph = doc.AddNewDDGraph(0);
    graph->fontNumber = 1;
    graph->graphValue3 = PropertiesDots(cell.left + 30);
    graph->graphValue4 = PropertiesDots(cell.top + 30);
    // A low or narrow cell would give a side below the least a graph may have, so each side is
    // held 10 dots above that limit.
    graph->graphValue1 = PropertiesDots(std::max<int>(cell.right - cell.left - 60, CFormDDGraph::kLeastSideDots + 10));
    graph->graphValue2 = PropertiesDots(std::max<int>(cell.bottom - cell.top - 60, CFormDDGraph::kLeastSideDots + 10));
    graph->CalcBounds(doc);
    graph->NormalizeBounds(doc);
}

namespace {

// Must know the same kinds as PlacedAt. A kind missing here counts as 0, so PlaceObject would
// return index -1 for it.
int PropertiesCount(CDravikDoc& doc, int kind)
{
    switch (kind) {
    case KindLine: return doc.ListOf<CFormLine>().GetCount();
    case KindBox: return doc.ListOf<CFormBox>().GetCount();
    case KindCircle: return doc.ListOf<CFormCircle>().GetCount();
    case KindPath: return doc.ListOf<CFormPath>().GetCount();
    case KindText: return doc.ListOf<CFormText>().GetCount();
    case KindDataBox: return doc.ListOf<CFormDataBox>().GetCount();
    case KindOmr: return doc.ListOf<CFormOMR>().GetCount();
    case KindImage: return doc.ListOf<CFormImage>().GetCount();
    case KindLogo: return doc.ListOf<CFormLogo>().GetCount();
    case KindDDGraph: return doc.ListOf<CFormDDGraph>().GetCount();
    default: return 0;
    }
}

template <class T>
CObject* PropertiesAt(const FormObjectList<T>& list, int index)
{
    // The bounds check lets a stale or -1 index come back as null, which the caller can report,
    // instead of reading past the list.
    const std::vector<T*> objects = list.Objects();
    return index >= 0 && index < static_cast<int>(objects.size()) ? objects[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

PlacedObject PlaceObject(CDravikDoc& doc, int kind, const RECT& cell,
                         const std::function<void(CDravikDoc&, const RECT&)>& place)
{
    // `place` must add one object of `kind` at the end of that list, because the index is taken
    // from the count afterwards: three boxes after placing means index 2.
    place(doc, cell);
    // The object was added to the model directly and not by a command, so the document is marked
    // as changed here.
    doc.SetModifiedFlag(true);
    return PlacedObject{kind, PropertiesCount(doc, kind) - 1};
}

// Looks the object up afresh on each call, so the same PlacedObject works after a dialog has
// replaced the object or the job has been reopened.
CObject* PlacedAt(CDravikDoc& doc, const PlacedObject& placed)
{
    switch (placed.kind) {
    case KindLine: return PropertiesAt(doc.ListOf<CFormLine>(), placed.index);
    case KindBox: return PropertiesAt(doc.ListOf<CFormBox>(), placed.index);
    case KindCircle: return PropertiesAt(doc.ListOf<CFormCircle>(), placed.index);
    case KindPath: return PropertiesAt(doc.ListOf<CFormPath>(), placed.index);
    case KindText: return PropertiesAt(doc.ListOf<CFormText>(), placed.index);
    case KindDataBox: return PropertiesAt(doc.ListOf<CFormDataBox>(), placed.index);
    case KindOmr: return PropertiesAt(doc.ListOf<CFormOMR>(), placed.index);
    case KindImage: return PropertiesAt(doc.ListOf<CFormImage>(), placed.index);
    case KindLogo: return PropertiesAt(doc.ListOf<CFormLogo>(), placed.index);
    case KindDDGraph: return PropertiesAt(doc.ListOf<CFormDDGraph>(), placed.index);
    default: return nullptr;
    }
}

// The casts are not checked at run time, so `object` must be the one PlacedAt gives for `placed`.
// A data box is read through its CFormText part.
RECT ObjectRectDots(const PlacedObject& placed, CObject& object)
{
    switch (placed.kind) {
    case KindLine: return static_cast<CFormLine&>(object).displayRect;
    case KindBox: return static_cast<CFormBox&>(object).displayRect;
    case KindCircle: return static_cast<CFormCircle&>(object).displayRect;
    case KindPath: return static_cast<CFormPath&>(object).displayRect;
    case KindText:
    case KindDataBox: return static_cast<CFormText&>(object).displayRect;
    case KindOmr: return static_cast<CFormOMR&>(object).displayRect;
    case KindImage: return static_cast<CFormImage&>(object).displayRect;
    case KindLogo: return static_cast<CFormLogo&>(object).displayRect;
    case KindDDGraph: return static_cast<CFormDDGraph&>(object).displayRect;
    default: return RECT{};
    }
}

double ColourShare(const QImage& image, const QRect& area, const QColor& colour)
{
    // Parts of the area outside the picture are left out of both the count and the total, so an
    // object cut off by the window's edge is judged by what can be seen.
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return 0;
    int near = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added and may reach 24 together: (250, 130, 8)
            // against (255, 128, 0) gives 5 + 2 + 8 = 15 and counts.
            near += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                            + std::abs(c.blue() - colour.blue()) <= 24
                        ? 1
                        : 0;
        }
    return near / double(inside.width() * inside.height());
}

std::string UncompressedPdf(const std::filesystem::path& pdf, const std::filesystem::path& qdf)
{
    // Uncompressed streams let SetsColour find operators as plain words. The tool has ended by the
    // time the file is opened below.
    PropertiesRun("qpdf --qdf --object-streams=disable " + PropertiesQuoted(pdf) + " " + PropertiesQuoted(qdf));
    std::ifstream in(qdf, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// PDF writes an operator after its numbers, so the latest words are kept and looked back at when
// `op` turns up. The comparison heeds case, which tells fill from stroke.
bool SetsColour(const std::string& content, const char* op, std::initializer_list<int> parts)
{
    std::istringstream words(content);
    std::vector<std::string> last;
    std::string word;
    const size_t n = parts.size();
    while (words >> word) {
        if (word == op && last.size() >= n) {
            bool same = true;
            size_t i = last.size() - n;
            for (const int part : parts) {
                char* end = nullptr;
                const double value = std::strtod(last[i++].c_str(), &end);
                // A word counts only if all of it is a number. 128 is looked for as 128 / 255 =
                // 0.502, so a written 0.5 matches; the tolerance of 0.01 is about two and a half
                // steps of 255.
                same = same && end && *end == '\0' && std::abs(value - part / 255.0) < 0.01;
            }
            if (same)
                return true;
        }
        // The operator just read is kept too when it did not match. Eight words are enough for the
        // four parts of a CMYK colour.
        last.push_back(word);
        if (last.size() > 8)
            last.erase(last.begin());
    }
    return false;
}

QString PdfFontNames(const std::filesystem::path& pdf)
{
    // This is the tool's whole table as printed, so callers search it for part of a name.
    return QString::fromStdString(PropertiesRun("pdffonts " + PropertiesQuoted(pdf)));
}

}  // namespace guitest
