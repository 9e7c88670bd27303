/*
 * Measures text by one of three means: a fixed width per character, the record's width table, or a
 * font of the operating system when the table cannot serve a character. A number is first resolved
 * to a record, with slot 0 standing in for an empty slot, and to an orientation code; the record
 * is then measured in its own units and converted to 300 dpi dots unless raw is asked. Measuring
 * has side effects: it reports errors to the document and can turn a record without widths into a
 * fixed-pitch one.
 */
#include "model/FontMetrics.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "model/MeasurementValues.h"
#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "model/FontRecords.h"
#include "model/FontTableBits.h"
#include "model/FontTableWidths.h"
#include "model/PrinterFontNames.h"
#include "model/TextConversion.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/MetricsSurface.h"

namespace {

bool ValidNumber(int number) { return number >= 1 && number <= kLastLogoNumber; }

using TableWidth = FontTableWidth;
[[gnu::always_inline]] inline TableWidth TableCharacterWidth(const font_record& r, char16_t c, int mode)
{
    return FontTableCharacterWidth(r, c, mode);
}

// A width in the table's units, or in dots at 300 dpi.
uint16_t WidthAtResolution(const font_record& r, int width, bool raw)
{
    // Only the converted width is clamped here; a raw width must already fit 16 bits, which
    // MeasureTextInFontRecord ensures by its own limit.
    return static_cast<uint16_t>(raw ? width : std::min(ToDots300(width, r.resolution), 0xFFFF));
}

// The table widths of an 8-bit text; none when a character is past 255.
std::optional<int64_t> SumTableWidths(const font_record& r, std::u16string_view text, int mode)
{
    const FontTableReader table(r, mode);
    int64_t sum = 0;
    for (const char16_t c : text) {
        if (c > 0xFF)
            return std::nullopt;
        sum += table.Width(c);
    }
    return sum;
}

void ReportUndefined(OrvexDoc_struct& doc, const font_record& r, int code, char16_t c)
{
    const CString name = GetVariantNameByCode(r, code);
    // Printable ASCII is shown as the character itself; others, 0x7F included, are given as a
    // number, of which only the low byte is kept.
    if (c >= 0x20 && c < 0x7F)
        ReportError(doc, 11041, c, name);
    else
        ReportError(doc, 11033, static_cast<unsigned>(c & 0xFF), name);
}

// `number` is changed to 0 when out of range, so the caller also takes the orientation of font 0.
// An empty slot leaves it alone: the record is slot 0's, the orientation the requested number's.
font_record* RecordForMeasure(OrvexDoc_struct& doc, int& number, const char16_t* routine)
{
    if (!ValidNumber(number) && number != 0) {
        // Reported as an Error: measuring must never end interactive work.
        ReportError(doc, 11031, number, routine);
        number = 0;
    }
    // An empty slot is measured in font 0 and left empty: drawing reads the
    // document's table and writes nothing in it.
    font_record* record = SlotOrFontZero(doc.FontTable, number);
    if (record == nullptr && !doc.InListingMode())
        ReportError(doc, 11019, number);
    return record;
}

}  // namespace

int PrinterMapMode(const OrvexDoc_struct& doc)
{
    const int family = doc.Fonts.printerFamily;
    return family == 4 || family == 5 ? doc.Fonts.characterMap : 3;
}

uint16_t String_width(OrvexDoc_struct& doc, std::u16string_view text, int number, bool report, bool raw,
                      bool* undefinedSeen)
{
    font_record* record = RecordForMeasure(doc, number, u"String_width");
    if (record == nullptr)
        return 0;
    const int code = FontNumberOrientation(doc.FontTable, number);
    return MeasureTextInFontRecord(doc, text, *record, code, report, raw, undefinedSeen);
}

const font_record* TableMeasuredFont(const OrvexDoc_struct& doc, int number)
{
    if (number != 0 && !ValidNumber(number))
        return nullptr;
    const font_record* r = SlotOrFontZero(doc.FontTable, number);
    return r != nullptr && MeasuresFromFontTable(*r) ? r : nullptr;
}

uint16_t CharWidth(OrvexDoc_struct& doc, char16_t c, int number, bool raw)
{
    // The common case, one character of a width table, is looked up first:
    // the text layout asks it for every character it lays out, twice.
    if (c <= 255 && (number == 0 || ValidNumber(number))) {
        const font_record* r = SlotOrFontZero(doc.FontTable, number);
        if (r != nullptr && !r->Has(kFontFixedPitch) && !r->widths.empty())
            return WidthAtResolution(*r, TableCharacterWidth(*r, c, PrinterMapMode(doc)).width, raw);
    }
    font_record* record = RecordForMeasure(doc, number, u"String_width");
    if (record == nullptr)
        return 0;
    const font_record& r = *record;
    // Repeats the table test because an out-of-range number skipped the quick path and has now
    // become 0, whose record may have a width table.
    if (c <= 255 && !r.Has(kFontFixedPitch) && !r.widths.empty())
        return WidthAtResolution(r, TableCharacterWidth(r, c, PrinterMapMode(doc)).width, raw);
    const int code = FontNumberOrientation(doc.FontTable, number);
    return MeasureTextInFontRecord(doc, std::u16string_view(&c, 1), *record, code, false, raw);
}

uint16_t MeasureTextInFontRecord(OrvexDoc_struct& doc, std::u16string_view text, font_record& r, int code,
                                 bool report, bool raw, bool* undefinedSeen)
{
    const int mode = PrinterMapMode(doc);
    int64_t sum = 0;
    if (r.Has(kFontFixedPitch)) {
        // fixedWidth is in hundredths, and the product is rounded once for the whole text: 10
        // characters of 1205 give 12100 / 100 = 121, where rounding each to 12 would give 120.
        sum = (static_cast<int64_t>(text.size()) * r.fixedWidth + 50) / 100;
    } else if (r.widths.empty()) {
        ReportError(doc, 11032, GetVariantNameByCode(r, code));
        return 0;
    } else if (!report) {
        // One pass: the table's sum, unless a character past its byte range
        // sends the whole text to the font of the OS.
        const std::optional<int64_t> bytes = SumTableWidths(r, text, mode);
        sum = bytes ? *bytes : MeasureTextWithWindowsFont(doc, r, {}, code, text);
    } else if (HasNonByteCharacters(0, text.size() - 1, text)) {
        sum = MeasureTextWithWindowsFont(doc, r, {}, code, text);
    } else {
        for (const char16_t c : text) {
            const TableWidth width = TableCharacterWidth(r, c, mode);
            if (!width.defined && report) {
                if (undefinedSeen)
                    *undefinedSeen = true;
                ReportUndefined(doc, r, code, c);
            }
            sum += width.width;
        }
    }
    // The limit is applied before conversion, so a long sum cannot overflow the int or wrap in the
    // 16-bit raw result.
    return WidthAtResolution(r, static_cast<int>(std::min<int64_t>(sum, 0xFFFF)), raw);
}

int MeasureTextWithWindowsFont(OrvexDoc_struct& doc, font_record& r, CString face, int code, std::u16string_view text)
{
    if (face.empty()) {
        face = GetVariantNameByCode(r, code);
        const DecodedFontName decoded = DecodePrinterFontName(doc, face);
        if (decoded.decoded)
            face = decoded.baseName;
    }
    const int resolution = r.resolution ? r.resolution : 300;
    // A measuring context whose logical unit is a dot at the record's resolution.
    platform::DeviceCaps caps;
    caps.dpiX = caps.dpiY = resolution;
    CDC dc(std::make_shared<platform::MetricsSurface>(caps));
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(resolution, resolution);
    dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    LOGFONTW lf;
    // CreatePointFontIndirect takes tenths of a point and pointSize is in hundredths: 1050 gives
    // 105, a size of 10.5 points.
    lf.lfHeight = (r.pointSize + 5) / 10;
    lf.lfWeight = static_cast<int32_t>(r.Weight() * 100);
    lf.lfItalic = r.style & 1;
    lf.lfCharSet = r.charSet;
    lf.lfOutPrecision = r.Has(kFontDevice) ? OUT_DEVICE_PRECIS : OUT_TT_PRECIS;
    lf.lfQuality = 1;
    SetFaceName(lf, face.substr(0, LF_FACESIZE - 1));
    CFont font;
    if (!font.CreatePointFontIndirect(&lf, &dc))
        return 0;
    CFont* previous = dc.SelectObject(&font);
    // The metrics are read only to learn the pitch. TMPF_FIXED_PITCH is named against its meaning:
    // a clear bit marks a fixed-pitch font.
    TEXTMETRICW tm;
    // A fixed-pitch face makes a record without widths fixed pitch; a width
    // table is kept.
    if (dc.GetTextMetrics(&tm) && (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0 && r.widths.empty())
        r.flags |= kFontFixedPitch;
    int sum = 0;
    // Advances are added one by one, so kerning between characters is not counted.
    for (const char16_t c : text) {
        int advance = 0;
        if (!dc.GetCharWidth(c, c, &advance))
            advance = dc.GetTextExtent(&c, 1).cx;
        sum += advance;
    }
    // The earlier font is selected back so that `font` is no longer in use when it is destroyed.
    dc.SelectObject(previous);
    return sum;
}

int ScaleCharWidth(const font_record& r, int w)
{
    const int64_t width = w;
    const int64_t p = r.pointSize;
    const int64_t res = r.resolution;
    if (r.Has(kFontEmUnits) && !r.Has(kFontBase72000)) {
        // Widths here are in thousandths of an em: 500 at pointSize 1000 and 300 dpi gives (500 *
        // 3000 + 36000) / 72000 = 21 dots. Adding 36000 rounds to nearest.
        if (res != 0)
            return static_cast<int>((width * (res * p / 100) + 36000) / 72000);
        return static_cast<int>((width * p * 3 + 36000) / 72000);
    }
    int64_t c;
    if (r.Has(kFontEmUnits)) {
        c = 72000;
    } else {
        const int64_t d = r.designUnits ? r.designUnits : kDefaultDesignUnits;
        c = d * 7231 / 100;
    }
    if (res != 0)
        c = c * res / 300;
    if (c == 0)
        return 0;
    // Half the divisor is added to round. With design units 1000 and resolution 0, c is 72310, and
    // width 500 at pointSize 1000 gives 1536155 / 72310 = 21.
    return static_cast<int>((width * p * 3 + c / 2) / c);
}

CharHeights Char_heights(OrvexDoc_struct& doc, int number)
{
    // Number 0 is refused here, although the width functions accept it.
    if (!ValidNumber(number)) {
        ReportError(doc, 11031, number, u"Char_heights");
        return {};
    }
    const font_record* r = doc.FontTable.fontSlots[static_cast<size_t>(number)];
    if (r == nullptr)
        r = doc.FontTable.fontSlots[0];
    CharHeights out;
    if (r == nullptr) {
        out.height = static_cast<uint16_t>(ScaleThousandthsToDots(doc, 167));
    } else {
        out.height = static_cast<uint16_t>(ToDots300(r->cellHeight, r->resolution));
        const uint16_t ascent = static_cast<uint16_t>(ToDots300(r->ascent, r->resolution));
        // The stored and the converted ascent are both compared with kNoAscent; either match leads
        // to the estimate below.
        if (r->ascent != kNoAscent && ascent != kNoAscent) {
            out.ascent = ascent;
            return out;
        }
    }
    // Three quarters of the height stands in for the ascent: height 40 gives 30.
    out.ascent = static_cast<uint16_t>(out.height * 3 / 4);
    return out;
}
