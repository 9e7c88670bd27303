#include "imposition/PaperCuts.h"

#include <algorithm>

#include "core/FileExceptionMessages.h"
#include "core/MeasurementTexts.h"
#include "core/NumberedMessages.h"
#include "core/TextConversion.h"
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
        if (isStart ? value <= 0 : value >= limit)
            return;
        if (std::find(values_.begin(), values_.end(), value) == values_.end())
            values_.push_back(value);
    }

private:
    std::vector<int32_t>& values_;
};

void PaperCutsOfGrid(PaperCutList& list, int32_t start, int32_t count, int32_t finished, int32_t gap, int32_t bleed,
                     int32_t limit)
{
    int64_t x = start;
    for (int32_t i = 1; i <= count; ++i) {
        x += finished;
        const bool last = i == count;
        if (gap >= 1) {
            list.Add(static_cast<int32_t>(x));
            if (!last) {
                x += int64_t{gap} + 2 * int64_t{bleed};
                list.Add(static_cast<int32_t>(x));
            }
        } else {
            if (x < limit)
                list.Add(static_cast<int32_t>(x));
            if (!last) {
                if (bleed < 1) {
                    x += gap;
                } else {
                    x += int64_t{gap} + 2 * int64_t{bleed};
                    list.Add(static_cast<int32_t>(x));
                }
            }
        }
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
        if (startX >= 1)
            vertical.Add(startX);
        PaperCutsOfGrid(vertical, startX, std::max(in.columns, 1), in.finishedWidth, in.gapH, in.bleed, in.sheetWidth);
        if (startY >= 1)
            horizontal.Add(startY);
        PaperCutsOfGrid(horizontal, startY, std::max(in.rows, 1), in.finishedHeight, in.gapV, in.bleed,
                        in.sheetHeight);
        return lists;
    }
    if (startX >= 1)
        vertical.AddOnce(startX, in.sheetWidth, true);
    const uint32_t portrait = in.sheetHeight >= in.sheetWidth ? 1 : 0;
    // Only ups with both positions; a missing turn counts as none.
    const size_t ups = std::min(in.x.size(), in.y.size());
    const auto along = [&](size_t i) {
        const uint32_t turn = i < in.rotations.size() ? static_cast<uint32_t>(in.rotations[i]) : 0;
        return (turn & 1) == portrait;
    };
    for (size_t i = 0; i < ups; ++i) {
        if (along(i)) {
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
        bytes += i < horizontal.size() ? ToASCII(horizontal[i]) : std::string();
        bytes += '|';
        bytes += i < vertical.size() ? ToASCII(vertical[i]) : std::string();
        bytes += "\r\n";
    }
    return bytes;
}

CString PaperCutsFileName(std::u16string_view jobName, uint32_t unit)
{
    const std::u16string_view word = unit == kCutUnitMillimetre ? u"mm" : unit == kCutUnitDots ? u"dots" : u"inch";
    return CString(jobName) + u"[Exported Cut Locations-" + CString(word) + u"].csv";
}

bool ExportPaperCuts(OrvexDoc_struct& doc, std::u16string_view path, const std::vector<CString>& horizontal,
                     const std::vector<CString>& vertical)
{
    if (path.empty() || path.find_first_of(u"*?") != std::u16string_view::npos) {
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
