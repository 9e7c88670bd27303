/*
 * Builds the file names of VUV cutter templates from a sheet's size, orientation and margin. A
 * sheet is first matched against a table of papers, which yields a paper name and a code; a
 * second, checking pass can then test whether the sheet's margin suits that paper. Sheets that
 * match no row are named after the nearest reference sheet instead. Margins are compared as short
 * text codes, so formatting, code building and the lists in the table must agree with one another.
 */
#include "app/CutterTemplateNames.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "model/MeasurementTexts.h"
#include "model/ProjectFolders.h"
#include "platform/files/FolderListing.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"

namespace {

constexpr int32_t kCutterSizeTolerance = 4000;
// At 300,000 units to the inch a millimetre is about 11,811 units. These two limits decide when a
// metric code keeps its leading zero or its decimal point.
constexpr int32_t kCutterOneMillimetre = 11811;
constexpr int32_t kCutterTenMillimetres = 118109;
constexpr size_t kCutterCodeLimit = 15;
constexpr size_t kCutterPaperNameLimit = 32;
constexpr uint32_t kCutterUnitInch = 0;
constexpr uint32_t kCutterUnitMillimetre = 1;

// How a row decides in checking mode: by its margin list, or by the code
// already stored.
struct CutterSheetRow {
    int32_t a;
    int32_t b;  // 0: one side is compared
    const char16_t* name;
    const char16_t* code;
    const char16_t* list;  // null: the stored code decides
    // Chooses the unit in which the sheet's margin is written before it is looked up in the list.
    bool metric;
    const char16_t* acceptedCode;
};

// Rows whose name, code or list depend on the sheet are chosen in code.
constexpr std::array<CutterSheetRow, 10> kCutterSheetRows{{
    {4133853, 0, u"350x500", u"5", u":04:07:3:4:5:7:10:25:35:55:100:", true, nullptr},
    {3900000, 0, u"SuperB", u"2", u":2:45:5:", false, nullptr},
    {3779522, 0, u"SRA3", u"5", u":3:5:10:", true, nullptr},
    {3600000, 0, u"ArchB", u"2", u":075:2:325:45:5:", false, nullptr},
    {2700000, 0, u"ArchA", u"2", nullptr, false, u"2"},
    {3300000, 5100000, u"Ledger", u"25", nullptr, false, u"5"},
    {2550000, 4200000, u"Letter", u"5", nullptr, false, u"5"},
    {2550000, 3300000, u"Letter", u"3", u":325:", false, nullptr},
    {3507870, 4960625, u"A3", u"5", u":5:10:", true, nullptr},
    {2657475, 0, u"SRA4", u"5", nullptr, false, u"5"},
}};

// The width of an unrotated sheet is compared with `first`, the height of a rotated one with
// `second`. The order of the rows below settles ties, since the earlier row wins.
struct CutterReferenceSheet {
    int32_t first;
    int32_t second;
    const char16_t* name;
    bool metric;
};

constexpr std::array<CutterReferenceSheet, 12> kCutterReferenceSheets{{
    {4133853, 5905511, u"350x500", true},
    {3900000, 5700000, u"SuperB", false},
    {3779522, 5314960, u"SRA3", true},
    {3600000, 5400000, u"ArchB", false},
    {3300000, 5100000, u"Ledger", false},
    {2550000, 4200000, u"Legal", false},
    {2700000, 3600000, u"ArchA", false},
    {2657475, 3779522, u"SRA4", true},
    {2550000, 3900000, u"Oficio", false},
    {2480310, 3507870, u"A4", true},
    {2550000, 3300000, u"Letter", false},
    {2550000, 3300000, u"Letter2", false},
}};

bool CutterNear(int32_t value, int32_t target)
{
    // Widening before the subtraction keeps two far-apart 32-bit values from overflowing.
    return std::abs(static_cast<int64_t>(value) - target) <= kCutterSizeTolerance;
}

bool CutterInList(std::u16string_view list, std::u16string_view code)
{
    // The colons on both sides force a match of the whole code: "5" is found in ":2:45:5:" through
    // its last entry, but would not be found in ":45:".
    return list.find(u":" + CString(code) + u":") != std::u16string_view::npos;
}

// The margin a checking mode compares: the first or second margin by the
// layout code, moved by the difference of the two offsets.
int32_t CutterCheckedMargin(const VuvTemplateSheet& sheet)
{
    const int32_t margin = sheet.layoutCode == 0 || sheet.layoutCode == 1 ? sheet.margins[0] : sheet.margins[1];
    return margin + (sheet.offsets[0] - sheet.offsets[1]);
}

CString CutterMarginCodeIn(OrvexDoc_struct& doc, int32_t value, bool metric)
{
    CString code;
    // Just the code is wanted here, so the answer about the list is dropped.
    MarginInList(doc, u"", code, value, metric ? kCutterUnitMillimetre : kCutterUnitInch);
    return code;
}

char16_t CutterLetter(uint32_t orientation)
{
    return (orientation & 1) ? u'P' : u'L';
}

bool CutterGlobalFormExists(const OrvexDoc_struct& doc, const CString& name)
{
    return platform::FindExistingPathNoCase(platform::JoinPath(GetFormsFolder(doc, true), name)).has_value();
}

}  // namespace

void SanitizeTemplateName(CString& text)
{
    CString kept;
    for (char16_t c : text) {
        // The ranges are spelled out so that accented and other non-ASCII letters are dropped too,
        // whatever the locale: "A:B/1" becomes "AB1".
        const bool alnum = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (alnum || c == u' ' || c == u'$' || c == u'+' || c == u'-' || c == u'.' || c == u'_')
            kept.push_back(c);
    }
    text = kept;
}

bool SheetSizeMatches(const VuvTemplateSheet& sheet, int32_t a, int32_t b)
{
    // With two sizes neither the orientation nor the rotated flag matters.
    if (b != 0)
        return (CutterNear(sheet.width, a) && CutterNear(sheet.height, b))
            || (CutterNear(sheet.width, b) && CutterNear(sheet.height, a));
    // Orientation 0 rotated and orientation 1 unrotated compare the width, other sheets the
    // height. An unrotated sheet of orientation 1 and width 3,779,522 thus matches SRA3 whatever
    // its height.
    const bool byWidth = (sheet.orientation == 0 && sheet.rotated) || (sheet.orientation == 1 && !sheet.rotated);
    return CutterNear(byWidth ? sheet.width : sheet.height, a);
}

CString MarginCode(int32_t value, std::u16string_view text, bool metric)
{
    // Either a point or a comma may separate the decimals. In inches "0.25" becomes "25" and "1.5"
    // becomes "15"; in millimetres "0.4" becomes "04", "3.5" stays "3.5" and "12.5" becomes "125".
    const size_t separator = text.find_first_of(u".,");
    std::u16string_view whole = text.substr(0, separator);
    const std::u16string_view fraction =
        separator == std::u16string_view::npos ? std::u16string_view() : text.substr(separator + 1);
    // Has to be worked out before the leading zeros are stripped, as it looks for the zero that
    // the loop removes.
    const bool belowOne = metric && value < kCutterOneMillimetre && !whole.empty() && whole.front() == u'0'
        && separator != std::u16string_view::npos;
    while (!whole.empty() && whole.front() == u'0')
        whole.remove_prefix(1);
    CString code;
    if (belowOne)
        code = u"0";
    code += whole;
    // The point is kept from one to ten millimetres, so that 3.5 mm is not confused with 35 mm.
    if (metric && value >= kCutterOneMillimetre && value <= kCutterTenMillimetres && !fraction.empty())
        code += u".";
    code += fraction;
    if (code.size() > kCutterCodeLimit)
        code.resize(kCutterCodeLimit);
    return code;
}

bool MarginInList(OrvexDoc_struct& doc, std::u16string_view list, CString& code, int32_t value, uint32_t unit)
{
    const bool metric = unit == kCutterUnitMillimetre;
    CString text;
    {
        // The inner block limits the switch to the formatting call; it ends before the code is
        // built.
        MillimetreSwitchScope millimetres(doc, metric);
        text = FormatMeasurement(doc, value, unit, 0, false, false);
    }
    code = MarginCode(value, text, metric);
    return CutterInList(list, code);
}

int ClassifyVuvSheet(OrvexDoc_struct& doc, const VuvTemplateSheet& sheet, CString& paperName, CString& code,
                     bool checkMargin)
{
    auto decide = [&](const CString& name, const CString& rowCode, const char16_t* list, bool metric,
                      const char16_t* accepted) {
        // The paper name is set in both modes, even when the margin is then refused.
        paperName = name.substr(0, kCutterPaperNameLimit);
        if (!checkMargin) {
            code = rowCode;
            return 0;
        }
        // Here `code` is an input that an earlier naming pass must have filled. For ArchA that
        // pass stores "2", which equals the accepted code, so the sheet fits.
        if (!list)
            return code == accepted ? 0 : 2;
        // A separate variable receives the margin's code, so the caller keeps the code from the
        // naming pass.
        CString marginCode;
        return MarginInList(doc, list, marginCode, CutterCheckedMargin(sheet),
                   metric ? kCutterUnitMillimetre : kCutterUnitInch)
            ? 0
            : 2;
    };
    // The first matching row decides, so the order of the table is part of the rule.
    for (const CutterSheetRow& row : kCutterSheetRows) {
        if (!SheetSizeMatches(sheet, row.a, row.b))
            continue;
        CString name = row.name;
        CString rowCode = row.code;
        const char16_t* list = row.list;
        if (name == u"ArchB" && sheet.orientation == 1)
            rowCode = u"325";
        if (name == u"Ledger" && sheet.orientation == 1)
            rowCode = u"2";
        // The height 3,300,000 singles out the plain Letter row. A rotated sheet of that size
        // becomes Letter2 and also accepts the margin code 45, while its naming code stays "3".
        if (row.b == 3300000 && sheet.rotated) {
            name = u"Letter2";
            list = u":325:45:";
        }
        return decide(name, rowCode, list, row.metric, row.acceptedCode);
    }
    if (SheetSizeMatches(sheet, 2550000, 3900000))
        return decide(u"Oficio", u"5", u":0:5:", true, nullptr);
    if (SheetSizeMatches(sheet, 2480310, 3507870)) {
        // An unrotated sheet with layout code 1 and orientation 0 is "A4-P" with code "1"; with
        // layout code 0 it is "A4" with code "3".
        const bool portraitLayout = sheet.rotated || (sheet.layoutCode == 1 && sheet.orientation == 0)
            || (sheet.layoutCode == 2 && sheet.orientation == 1);
        return portraitLayout ? decide(u"A4-P", u"1", u":10:", true, nullptr)
                              : decide(u"A4", u"3", u":3:10:", true, nullptr);
    }
    // Both output strings are left as they came in.
    return 1;
}

int32_t TemplateLayoutCode(VuvTemplateSheet& sheet)
{
    // Sheets of another kind keep their 0. The value stored here is not 0, so later calls return
    // it unchanged even if the orientation has since changed.
    if (sheet.layoutCode == 0 && sheet.kind == 5)
        sheet.layoutCode = sheet.orientation == 1 && !sheet.rotated ? 1 : 2;
    return sheet.layoutCode;
}

CString NearestVuvSheet(OrvexDoc_struct& doc, const VuvTemplateSheet& sheet, std::u16string_view variant)
{
    const CutterReferenceSheet* nearest = &kCutterReferenceSheets.front();
    int64_t best = std::numeric_limits<int64_t>::max();
    for (const CutterReferenceSheet& reference : kCutterReferenceSheets) {
        const int64_t distance = sheet.rotated ? std::abs(static_cast<int64_t>(sheet.height) - reference.second)
                                               : std::abs(static_cast<int64_t>(sheet.width) - reference.first);
        // The strict comparison keeps the earlier row on a tie. An unrotated width of 2,600,000 is
        // 50,000 away from Legal, Oficio and Letter alike, and Legal is taken because it comes
        // first.
        if (distance < best) {
            best = distance;
            nearest = &reference;
        }
    }
    const char16_t letter = CutterLetter(sheet.orientation);
    // The margin is written in the nearest paper's own unit, so the same margin can give different
    // codes for different papers.
    const CString margin = CutterMarginCodeIn(doc, CutterCheckedMargin(sheet), nearest->metric);
    CString name = platform::Format(u"VUV%sTemplate_%s%c_%s.dtd", nearest->name, variant, letter, margin);
    if (!CutterGlobalFormExists(doc, name))
        name = platform::Format(u"VUV%sTemplate_%s%c_5.dtd", nearest->name, variant, letter);
    return name;
}

CString BuildVuvTemplateName(OrvexDoc_struct& doc, const VuvTemplateSheet& sheet, std::u16string_view prefix,
                             uint32_t orientationBit)
{
    CString paper;
    CString code;
    if (ClassifyVuvSheet(doc, sheet, paper, code, false) != 0)
        return {};
    // The letter comes from the separate orientation argument, whereas the paper and its code
    // follow the sheet's own orientation. Whether the file exists is not looked up.
    return platform::Format(u"VUV%s%sTemplate_%c_%s.dtd", prefix, paper, CutterLetter(orientationBit), code);
}

CString BuildVuvTemplateFileName(OrvexDoc_struct& doc, VuvTemplateSheet& sheet, std::u16string_view prefix,
                                 std::u16string_view variant, bool checkMargin)
{
    CString paper;
    CString code;
    // The naming pass has to run first even when the margin is to be checked, because it supplies
    // the code that rows without a margin list compare in the second pass.
    int result = ClassifyVuvSheet(doc, sheet, paper, code, false);
    if (result == 0 && checkMargin)
        result = ClassifyVuvSheet(doc, sheet, paper, code, true);
    if (result == 2)
        return sheet.frontName;
    CString name;
    if (result == 1) {
        // The nearest-sheet name is built without the prefix.
        name = NearestVuvSheet(doc, sheet, variant);
    } else {
        const char16_t letter = CutterLetter(sheet.orientation);
        name = platform::Format(u"VUV%s%sTemplate_%s%c_%s.dtd", prefix, paper, variant, letter, code);
        if (!CutterGlobalFormExists(doc, name))
            name = platform::Format(u"VUV%s%sTemplate_%s%c_5.dtd", prefix, paper, variant, letter);
    }
    sheet.frontName = name;
    return name;
}
