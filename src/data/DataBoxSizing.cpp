/*
 * Counts the characters a barcode box shows, works out the symbol's size from that count and
 * reports data that is too long or does not suit the text mode. CheckBarcodeDataLength looks up
 * the box's symbology and either checks a limit or hands the shown runs to a sizing method, which
 * stores the result as the box's measured size. The two warning flags belong to the caller and
 * keep a message from being repeated.
 */
#include "data/DataBoxSizing.h"

#include "model/ShownRuns.h"

#include <algorithm>
#include <string_view>

#include "data/DataMessages.h"
#include "model/CFormDataBox.h"
#include "model/QRCodeSide.h"
#include "model/Symbology.h"
#include "platform/strings/StringTable.h"

namespace {

constexpr std::u16string_view kAnalysisSet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 %$*+-./:";
constexpr std::u16string_view kTextModeSet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./;";

struct Pdf417Step {
    int upTo;
    int32_t width;
    int32_t height;
};
// The lookup takes the first row whose upTo is not below the count, so the rows must stay in
// ascending order.
constexpr Pdf417Step kPdf417Sizes[] = {
    {20, 420, 90},   {40, 460, 120},  {60, 510, 125},  {80, 570, 130},  {100, 620, 140}, {120, 630, 145},
    {140, 670, 165}, {160, 685, 170}, {180, 710, 180}, {200, 740, 185}, {220, 750, 190},
};

// Rows and columns of the ECC 200 sizes, in sixteenths of the computed size.
constexpr std::pair<int, int> kMatrixFactors[] = {
    {10, 10}, {12, 12}, {8, 18},   {14, 14},   {8, 32},    {16, 16},   {12, 26},   {18, 18},
    {20, 20}, {12, 36}, {22, 22},  {16, 36},   {24, 24},   {26, 26},   {16, 48},   {32, 32},
    {36, 36}, {40, 40}, {44, 44},  {48, 48},   {52, 52},   {64, 64},   {72, 72},   {80, 80},
    {88, 88}, {96, 96}, {104, 104}, {120, 120}, {132, 132},
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The symbol's size goes into the box's measured width and height.
void SetBoxSize(CFormDataBox& box, const SymbolSize& size)
{
    // Clamping comes before the cast to 16 bits, as a width of 65536 would otherwise wrap to 0.
    box.measuredWidth = static_cast<uint16_t>(std::clamp(size.width, 0, 0xFFFF));
    box.measuredHeight = static_cast<uint16_t>(std::clamp(size.height, 0, 0xFFFF));
}

}  // namespace

// Counts UTF-16 units over the runs, so a surrogate pair counts as two. For the three kinds tested
// below, mode becomes 2 for digits only, 0 when the characters are all in kAnalysisSet and 1
// otherwise: "AB12" gives 0, "ab" gives 1. Empty data counts 0 and leaves mode at 2. Other kinds
// get 2 whatever the text.
int CountSymbolData(const OCArray<text_data_record>& runs, int kind, int& mode)
{
    int count = 0;
    bool digits = true;
    bool analysis = true;
    for (const text_data_record& run : runs) {
        for (const char16_t c : run.text) {
            ++count;
            digits = digits && IsDigit(c);
            analysis = analysis && kAnalysisSet.find(c) != std::u16string_view::npos;
        }
    }
    if (kind == SymbolPdf417 || kind == SymbolMaxiCode || kind == SymbolQRCode)
        mode = digits ? 2 : (analysis ? 0 : 1);
    else
        mode = 2;
    return count;
}

// The base size comes from the count, then the percentage applies, then the size factor, each with
// integer division. For n 50, not square, 50 percent and sizeIndex 3, 230 by 80 becomes 115 by 40
// and then 57 by 45. A percentage of 0 or less, or an index outside the table, skips its step.
std::optional<SymbolSize> MatrixSymbolSize(int n, bool square, int percent, int sizeIndex)
{
    if (n <= 0)
        return std::nullopt;
    SymbolSize s;
    if (square || n >= 100)
        s = {n + 40, n + 40};
    else if (n >= 60)
        s = {3 * n + 20, n};
    else
        s = {3 * n + 80, n + 30};
    if (percent > 0)
        s = {s.width * percent / 100, s.height * percent / 100};
    if (sizeIndex >= 1 && sizeIndex <= static_cast<int>(std::size(kMatrixFactors))) {
        const auto [fw, fh] = kMatrixFactors[sizeIndex - 1];
        s = {s.width * fw / 16, s.height * fh / 16};
    }
    return s;
}

std::optional<SymbolSize> PDF417SymbolSize(int n, int direction)
{
    if (n <= 0)
        return std::nullopt;
    // This size stands when the count is beyond the last row. A count of 45 stops at the row for
    // 60 and gives 510 by 125.
    SymbolSize s{800, 200};
    for (const Pdf417Step& step : kPdf417Sizes) {
        if (n <= step.upTo) {
            s = {step.width, step.height};
            break;
        }
    }
    // Directions 1 and 3 are the vertical ones, so the sides change places.
    if (direction == 1 || direction == 3)
        std::swap(s.width, s.height);
    return s;
}

std::optional<int> MaxiCodeLimit(int mode, bool allDigits)
{
    if (mode == 4 || mode == 6)
        return allDigits ? 138 : 93;
    if (mode == 5)
        return allDigits ? 113 : 77;
    // Other modes have no limit here, and the caller then skips the length check.
    return std::nullopt;
}

int CFormDataBox::SizeMatrixSymbolForData(const OCArray<text_data_record>& shown, int& mode,
                                          const MatrixSizeOptions& options)
{
    const int n = CountSymbolData(shown, SymbolMatrix, mode);
    // The options hold pointers to members, which name the fields of this box to read. With no
    // data there is no size, and the measured size stays as it was; the count is returned either
    // way.
    if (const auto s = MatrixSymbolSize(n, this->*options.square, this->*options.scale, this->*options.size))
        SetBoxSize(*this, *s);
    return n;
}

int CFormDataBox::SizePDF417SymbolForData(const OCArray<text_data_record>& shown, int& mode)
{
    const int n = CountSymbolData(shown, SymbolPdf417, mode);
    if (const auto s = PDF417SymbolSize(n, direction))
        SetBoxSize(*this, *s);
    return n;
}

void CheckBarcodeDataLength(const MergedRecord& merged, CFormDataBox& box, DataFrameState& frame,
                            bool& sizeWarningShown, bool altQRCodeEncoder)
{
    // Once the flag is set the call does nothing more, sizing included.
    if (sizeWarningShown)
        return;
    int mode = 2;
    const OCArray<text_data_record>& data = ShownRuns(merged, box);
    const Symbology* symbology = SymbologyOf(box);
    if (!symbology)
        return;
    if (symbology->id == SymbologyId::MaxiCode) {
        const int n = CountSymbolData(data, SymbolMaxiCode, mode);
        // Mode 2 from the count means digits only, which allows more characters: in MaxiCode mode
        // 4, 94 digits pass but 94 letters exceed the limit of 93.
        if (const auto limit = MaxiCodeLimit(box.maxiCodeMode, mode == 2); limit && n > *limit) {
            const CString name = platform::LoadString(25638);
            const unsigned shown = static_cast<unsigned>(*limit);
            ReportDataMessage(frame, 18124, name, shown);
            sizeWarningShown = true;
        }
    } else if (symbology->matrixSizing) {
        box.SizeMatrixSymbolForData(data, mode, *symbology->matrixSizing);
    } else if (symbology->sizing == SymbolSizing::StackedForData) {
        box.SizePDF417SymbolForData(data, mode);
    } else if (symbology->sizing == SymbolSizing::QRForData && !box.fixedSymbolSize && !altQRCodeEncoder) {
        // The library's symbol is as large as its scale says, whatever the data.
        const int side = QRCodeSideDots(box);
        SetBoxSize(box, SymbolSize{side, side});
    }
}

void CheckBarcodeTextMode(const CFormDataBox& box, int textMode, DataFrameState& frame, bool& modeWarningShown)
{
    // The size test also protects the access to runs[0] below. The text examined is the first run
    // as designed, not the merged text.
    if (!(box.pdf417 || box.qrCode) || box.runs.GetSize() == 0 || modeWarningShown)
        return;
    const CString& text = box.runs[0].text;
    bool conflict = false;
    // Text mode 0 needs each character to be in kTextModeSet, so a lower-case letter conflicts;
    // mode 2 needs digits, so "12A" conflicts. Other modes are not checked.
    if (textMode == 0)
        conflict = std::any_of(text.begin(), text.end(),
                               [](char16_t c) { return kTextModeSet.find(c) == std::u16string_view::npos; });
    else if (textMode == 2)
        conflict = std::any_of(text.begin(), text.end(), [](char16_t c) { return !IsDigit(c); });
    if (conflict) {
        ReportDataMessage(frame, 15300);
        modeWarningShown = true;
    }
}
