/*
 * Works out where the sheet is cut and turns the positions into text for a file. A regular grid is
 * walked one direction at a time, while free positions go into the vertical or horizontal list
 * according to the turn of their up. The lists keep the order in which cuts were added and are not
 * sorted. Formatting comes before export: the export takes finished texts, so the file holds the
 * unit the caller formatted with.
 */
#include "imposition/PaperCuts.h"

#include <algorithm>

#include "core/FileNames.h"
#include "model/FileExceptionMessages.h"
#include "model/MeasurementTexts.h"
#include "model/NumberedMessages.h"
#include "model/TextConversion.h"
#include "imposition/UpAxis.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileContents.h"

namespace {

constexpr uint32_t kInvalidCutsFileName = 11064;

// One list with the values already added, for free positions.
class PaperCutList {
public:
    explicit PaperCutList(std::vector<int32_t>& values) : values_(values) {}
    void Add(int32_t value) { values_.push_back(value); }
    // Once only, inside the sheet.
    void AddOnce(int32_t value, int32_t limit, bool isStart)
    {
        // A near cut is tested against the near sheet edge and a far cut against the far one; a
        // value exactly on that edge needs no cut.
        if (isStart ? value <= 0 : value >= limit)
            return;
        if (std::find(values_.begin(), values_.end(), value) == values_.end())
            values_.push_back(value);
    }

private:
    std::vector<int32_t>& values_;
};

// One direction of the grid: each up's far cut, and the near cut of the next
// up where a gap or the bleeds part them.
void PaperCutsOfGrid(PaperCutList& list, const UpAxis& axis, int32_t bleed, int32_t limit)
{
    const bool gapped = UpAxisGap(axis) >= 1;
    for (int i = 0; i < axis.count; ++i) {
        // With a finished width of 100000 and a bleed of 3000 the up is 106000 wide, so its far
        // cut lies 103000 from its start and its near cut 3000, which leaves 100000 between them.
        const int64_t farCut = UpAxisStart(axis, i) + axis.up - bleed;
        const bool last = i + 1 == axis.count;
        if (gapped || farCut < limit)
            list.Add(static_cast<int32_t>(farCut));
        // Without a gap or a bleed the next up's near cut is the far cut of this one, so it is not
        // listed twice.
        if (!last && (gapped || bleed >= 1))
            list.Add(static_cast<int32_t>(UpAxisStart(axis, i + 1) + bleed));
    }
}

}  // namespace

PaperCutLists ComputePaperCuts(const PaperCutsInput& in)
{
    PaperCutLists lists;
    PaperCutList vertical(lists.vertical);
    PaperCutList horizontal(lists.horizontal);
    const int32_t startX = in.marginLeft + in.bleed;
    const int32_t startY = in.marginTop + in.bleed;
    if (!in.custom) {
        const int32_t upWidth = in.finishedWidth + 2 * in.bleed;
        const int32_t upHeight = in.finishedHeight + 2 * in.bleed;
        const UpAxis across{
            in.sheetWidth, upWidth, in.marginLeft, in.marginRight, in.gapH, in.jobBleed, std::max(in.columns, 1)};
        const UpAxis down{
            in.sheetHeight, upHeight, in.marginTop, in.marginBottom, in.gapV, in.jobBleed, std::max(in.rows, 1)};
        // The grid walk lists near cuts from the second up on, so the first one is added here; at
        // 0 it would be the sheet edge itself.
        if (startX >= 1)
            vertical.Add(startX);
        PaperCutsOfGrid(vertical, across, in.bleed, in.sheetWidth);
        if (startY >= 1)
            horizontal.Add(startY);
        PaperCutsOfGrid(horizontal, down, in.bleed, in.sheetHeight);
        return lists;
    }
    if (startX >= 1)
        vertical.AddOnce(startX, in.sheetWidth, true);
    const uint32_t portrait = in.sheetHeight >= in.sheetWidth ? 1 : 0;
    // Only ups with both positions; a missing turn counts as none.
    const size_t ups = std::min(in.x.size(), in.y.size());
    // On a portrait or square sheet an odd turn puts x across the sheet width, on a landscape
    // sheet an even one. For other turns the axes trade places: x gives horizontal cuts and y
    // vertical ones.
    const auto along = [&](size_t i) {
        const uint32_t turn = i < in.rotations.size() ? static_cast<uint32_t>(in.rotations[i]) : 0;
        return (turn & 1) == portrait;
    };
    for (size_t i = 0; i < ups; ++i) {
        if (along(i)) {
            // An up at x 50000 with a finished width of 200000 adds 50000 and 250000; a neighbour
            // at 250000 then adds just 450000.
            vertical.AddOnce(in.x[i], in.sheetWidth, true);
            vertical.AddOnce(in.x[i] + in.finishedWidth, in.sheetWidth, false);
        } else {
            horizontal.AddOnce(in.x[i], in.sheetHeight, true);
            horizontal.AddOnce(in.x[i] + in.finishedHeight, in.sheetHeight, false);
        }
    }
    if (startY >= 1)
        horizontal.AddOnce(startY, in.sheetHeight, true);
    for (size_t i = 0; i < ups; ++i) {
        if (along(i)) {
            horizontal.AddOnce(in.y[i], in.sheetHeight, true);
            horizontal.AddOnce(in.y[i] + in.finishedHeight, in.sheetHeight, false);
        } else {
            vertical.AddOnce(in.y[i], in.sheetWidth, true);
            vertical.AddOnce(in.y[i] + in.finishedWidth, in.sheetWidth, false);
        }
    }
    return lists;
}

std::vector<CString> FormatPaperCuts(OrvexDoc_struct& doc, const std::vector<int32_t>& values, uint32_t unit)
{
    // Millimetres need the flag beside the unit code; other units go through as they are.
    const uint32_t code = unit == kCutUnitMillimetre ? (1 | kUnitMillimetreFlag) : unit;
    std::vector<CString> texts;
    texts.reserve(values.size());
    for (const int32_t v : values)
        texts.push_back(FormatMeasurement(doc, v, code, 0, false, false));
    return texts;
}

std::string FormatPaperCutsFile(const std::vector<CString>& horizontal, const std::vector<CString>& vertical)
{
    std::string bytes = "Horizontal|Vertical\r\n";
    const size_t rows = std::max(horizontal.size(), vertical.size());
    for (size_t i = 0; i < rows; ++i) {
        // The shorter list leaves its field empty but the bar is still written, so a row holds two
        // fields: two horizontal cuts and one vertical end in a line such as "x|".
        bytes += i < horizontal.size() ? ToASCII(horizontal[i]) : std::string();
        bytes += '|';
        bytes += i < vertical.size() ? ToASCII(vertical[i]) : std::string();
        bytes += "\r\n";
    }
    return bytes;
}

CString PaperCutsFileName(std::u16string_view jobName, uint32_t unit)
{
    // A unit other than millimetres or dots reads as "inch".
    const std::u16string_view word = unit == kCutUnitMillimetre ? u"mm" : unit == kCutUnitDots ? u"dots" : u"inch";
    return CString(jobName) + u"[Exported Cut Locations-" + CString(word) + u"].csv";
}

bool ExportPaperCuts(OrvexDoc_struct& doc, std::u16string_view path, const std::vector<CString>& horizontal,
                     const std::vector<CString>& vertical)
{
    // Tested before anything is written, so a refused name leaves the disk untouched.
    if (path.empty() || HasWildcard(path)) {
        ReportWarning(doc, kInvalidCutsFileName, CString(path));
        return false;
    }
    const platform::OsResult written = platform::WriteFileAtomically(CString(path), FormatPaperCutsFile(horizontal, vertical));
    if (!written) {
        ShowFileExceptionMessage(&doc, CFileException::FromErrno(written.error, CString(path)), CString(path));
        return false;
    }
    return true;
}
