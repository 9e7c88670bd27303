/*
 * Turns the printer, language, option, system and path statements of a resource set into fields
 * and bits of the settings header under doc.ResourceNames.set. ResetResourceSetDefaults has to run
 * first, since it replaces the whole state with provisional values. The statement functions then
 * overwrite these in whatever order the source gives them, and mark bits 11 and 7 record that a
 * printer or a language was accepted. FinishLanguageAndPrinter comes last and uses those marks to
 * derive whatever was not given. The font set kind is settled along the way, from the fonts, the
 * printer and the language together.
 */
#include "resources/PrinterAndLanguage.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "resources/ResourceSetPrinter.h"

namespace {

struct PrinterRow {
    int number;
    int type;
};
// Read in both directions, first match winning. Negative numbers are the named printers: LASERJET
// is -1000 thousandths, which DefinePrinter rounds to -1 and so to type 15.
constexpr PrinterRow kPrinterTable[] = {
    {4045, 0},  {630, 1},   {4010, 2},  {4030, 3},  {4197, 4},  {4213, 5},  {2700, 6},  {3700, 7},
    {4235, 8},  {4700, 9},  {-1, 15},   {-2, 16},   {-3, 17},   {-4, 18},   {-5, 21},   {-6, 22},
    {4060, 25}, {4075, 26}, {4050, 27}, {4450, 28}, {4090, 29}, {4135, 30}, {4635, 31}, {377, 32},
    {420, 33},  {8700, 34}, {8790, 35}, {9700, 36}, {9790, 37}, {4650, 38}, {4850, 39}, {4890, 40},
    {6060, 41}, {-7, 42},   {3800, 45}, {3812, 46}, {3816, 47}, {3820, 48}, {3825, 49}, {3827, 50},
    {3835, 51}, {3900, 52}, {0, 10},
};

struct NamedPrinter {
    std::u16string_view name;
    int32_t number;
};
constexpr NamedPrinter kNamedPrinters[] = {
    {u"LASERJET", -1000},   {u"LASERJET3", -2000},   {u"LASERJET4", -3000}, {u"APPIC", -4000},
    {u"POSTSCRIPT", -5000}, {u"POSTSCRIPT2", -6000}, {u"HLC", -7000},
};

// The position in this list is the language code, and the same code indexes both printer tables
// below, so all three must keep their order and length.
constexpr std::u16string_view kLanguages[] = {u"FDL", u"HFDL", u"OGL", u"PC-FDL", u"HV",
                                               u"HV2", u"HVHP", u"HV97", u"HV3", u"RURAZAZO"};
// The printer type a language starts from (254 and 255: none of the table).
constexpr uint8_t kLanguageResetPrinter[] = {0, 254, 255, 14, 0, 0, 17, 36, 22, 24};
// The printer a language uses when the set names none.
constexpr uint8_t kLanguageDefaultPrinter[] = {36, 36, 45, 26, 0, 0, 15, 36, 16, 36};

struct OptionRow {
    std::u16string_view word;
    bool wordB;
    // With wordB set the bit belongs to printerOptions, otherwise to options.
    uint32_t bit;    // or the VPL level when level is set
    bool level;
};
// Sorted for the halving search.
constexpr OptionRow kPrinterOptions[] = {
    {u"COMPLEX", false, 3, false},     {u"CORRELATION", false, 21, false}, {u"EDGE2EDGE", false, 12, false},
    {u"FLUORESCENT", false, 20, false}, {u"FONTLIST", true, 10, false},    {u"GLOSSMARK", false, 19, false},
    {u"HIGHLIGHT", true, 1, false},    {u"INFRARED", false, 22, false},    {u"INTL", true, 13, false},
    {u"LABEL512", true, 9, false},     {u"LOWCALC", true, 12, false},      {u"MICROTEXT", false, 18, false},
    {u"NOLABEL", false, 14, false},    {u"NOVPLFONTS", false, 17, false},  {u"SHARED", false, 23, false},
    {u"VPL2001", true, 2, true},       {u"VPL4", true, 3, true},           {u"VPL5", true, 4, true},
    {u"VPL54", true, 5, true},         {u"VPLENABLED", true, 1, true},     {u"VPLFF10", true, 11, true},
    {u"VPLFF11", true, 12, true},      {u"VPLFF12", true, 13, true},       {u"VPLFF5", true, 6, true},
    {u"VPLFF6", true, 7, true},        {u"VPLFF7", true, 8, true},         {u"VPLFF8", true, 9, true},
    {u"VPLFF9", true, 10, true},
};
// This catches a changed row count but not a misplaced row; a word out of order could be missed by
// the search in SetPrinterOption.
static_assert(std::size(kPrinterOptions) == 28);

// The level fills bits 5 to 8 of printerOptions, so it can't exceed 15; the highest row uses 13.
// LABEL512 starts right above it at bit 9.
constexpr uint32_t kVplLevelShift = 5;
constexpr uint32_t kVplLevelMask = 0xFu << kVplLevelShift;

ResourceSetHeader& SettingsOf(OrvexDoc_struct& doc)
{
    return *doc.ResourceNames.set.settings;
}

// Capped at 9, the last index of the language tables.
int DefaultLanguage(const OrvexDoc_struct& doc)
{
    return std::min<int>(doc.Settings.printerLanguage, 9);
}

void ReportOnlyOne(OrvexDoc_struct& doc, std::u16string_view label)
{
    ReportError(doc, 5031, CString(label));
}

}  // namespace

void ResetResourceSetDefaults(OrvexDoc_struct& doc)
{
    ResourceSetState& set = doc.ResourceNames.set;
    // Everything gathered before is dropped, marks and font set kind included. The header
    // reference is taken after this, so that it refers to the new state's settings.
    set = ResourceSetState{};
    ResourceSetHeader& s = *set.settings;
    s.blockRecordLength = 0xFFFF;
    // Provisional: unless a LANGUAGE or PRINTER statement sets the code, FinishLanguageAndPrinter
    // replaces it.
    s.languageCode = 1;
    s.escapeCharacter = 27;
    const int language = DefaultLanguage(doc);
    const uint8_t printer = kLanguageResetPrinter[language];
    s.printerType = printer < 254 ? printer : 0;
    // Type 22 arises here from default language 8. DefinePrinter later reads this bit to turn
    // types 39, 40 and 42 into 41.
    if (s.printerType == 22)
        s.printerOptions |= 1u << 2;
    s.printerOptions |= 1u;  // ASCII
    s.mappingCode = 1;
    s.orientationCode = 1;
    s.dpiCode = 2;
    platform::CopyToField(s.endLine, u"\r\n");
    platform::CopyToField(s.outputDevice, u"PRN:");
    platform::CopyToField(s.codePage, u"T1D0BASE");
    platform::CopyToField(s.symbolSet, u"8U");
}

// Returns -1 for an unknown number. 0 is a listed number and gives type 10.
int PrinterTypeOfNumber(int number)
{
    for (const PrinterRow& row : kPrinterTable)
        if (row.number == number)
            return row.type;
    return -1;
}

// Returns 0 for an unlisted type, which is also the number of type 10, so the result alone can't
// tell the two apart.
int PrinterNumberOfType(int type)
{
    for (const PrinterRow& row : kPrinterTable)
        if (row.type == type)
            return row.number;
    return 0;
}

// Gives the number in thousandths, as DefinePrinter expects it, or 0 for an unknown name. Case is
// ignored, but the whole name must match: "laserjet3" gives -2000.
int32_t LookupPrinterName(std::u16string_view name)
{
    const CString upper = platform::ToUpper(name.substr(0, 127));
    for (size_t i = std::size(kNamedPrinters); i-- > 0;)
        if (kNamedPrinters[i].name == upper)
            return kNamedPrinters[i].number;
    return 0;
}

void DefinePrinter(OrvexDoc_struct& doc, int32_t numberThousandths, std::u16string_view outputDevice)
{
    ResourceSetState& set = doc.ResourceNames.set;
    ResourceSetHeader& s = *set.settings;
    constexpr uint32_t kPrinterMark = 1u << 11;
    if (set.marks.maskA & kPrinterMark) {
        ReportOnlyOne(doc, u"PRINTER");
        return;
    }
    // Marked before the number is checked, so a PRINTER statement with an unknown number still
    // uses up the one allowed.
    set.marks.maskA |= kPrinterMark;
    set.marks.slots[11] = set.statementNumber;
    // An empty device keeps the one already in the header, "PRN:" after a reset.
    if (!outputDevice.empty())
        platform::CopyToField(s.outputDevice, outputDevice);
    SelectResourceSetPrinter(doc);
    // Rounds to the nearest whole number, halves away from zero. The offset follows the sign
    // because division truncates towards zero: 4850600 becomes 4851 and -7000 becomes -7.
    const int number = (numberThousandths + (numberThousandths < 0 ? -500 : 500)) / 1000;
    int type = PrinterTypeOfNumber(number);
    if (type < 0) {
        // An unknown number is reported, then the default language's reset printer stands in, so
        // the steps below still get a valid type.
        ReportError(doc, 5046, number);
        const uint8_t fallback = kLanguageResetPrinter[DefaultLanguage(doc)];
        type = fallback < 254 ? fallback : 0;
    }
    if (type == 27 || type == 28 || (type >= 34 && type <= 38))
        s.options &= ~(1u << 15);
    // These are the 4850, the 4890 and HLC. They get the same bit that the HIGHLIGHT option sets.
    if (type == 39 || type == 40 || type == 42) {
        s.printerOptions |= 1u << 1;
        if (s.printerOptions & (1u << 2))
            type = 41;
    }
    s.printerType = static_cast<uint8_t>(type);
    // Mark 7 stays clear, so a later LANGUAGE statement can still replace this choice.
    if (!(set.marks.maskA & (1u << 7)))
        s.languageCode = kLanguageHv3;
    // Must follow the assignments of type and language, since the check reads both.
    CheckFontSetKind(doc);
    if ((s.options & ResourceSetHeader::kRotateFonts) && type != 0 && type != 1)
        ReportWarning(doc, 5047);
    // Bit 3 is set by the COMPLEX option; types 7 to 9 are the 3700, 4235 and 4700.
    if ((s.options & (1u << 3)) && (type < 7 || type > 9))
        ReportWarning(doc, 5048);
}

// With fonts set, the word is one of KEEP or FULL; otherwise it is looked up in kPrinterOptions.
// An unknown word is reported and changes nothing.
void SetPrinterOption(OrvexDoc_struct& doc, std::u16string_view word, bool fonts)
{
    ResourceSetHeader& s = SettingsOf(doc);
    const CString upper = platform::ToUpper(word);
    if (fonts) {
        if (upper == u"KEEP")
            s.options |= 1u << 5;
        else if (upper == u"FULL")
            s.options |= 1u << 11;
        else
            ReportError(doc, 5063, upper + u" FONTS");
        return;
    }
    const auto found = std::lower_bound(std::begin(kPrinterOptions), std::end(kPrinterOptions), upper,
                                        [](const OptionRow& row, const CString& w) { return row.word < w; });
    if (found == std::end(kPrinterOptions) || found->word != upper) {
        ReportError(doc, 5063, upper);
        return;
    }
    // A level replaces the previous one, while plain options accumulate. Without the clearing,
    // VPL5 (4) followed by VPL2001 (2) would combine to 6, the level of VPLFF5.
    if (found->level)
        s.printerOptions = (s.printerOptions & ~kVplLevelMask) | (found->bit << kVplLevelShift);
    else if (found->wordB)
        s.printerOptions |= 1u << found->bit;
    else
        s.options |= 1u << found->bit;
}

void SetHostSystem(OrvexDoc_struct& doc, std::u16string_view name)
{
    constexpr std::u16string_view kSystems[] = {u"VM", u"VSE", u"MVS", u"AS/400"};
    for (size_t i = 0; i < std::size(kSystems); ++i) {
        if (platform::EqualsNoCase(kSystems[i], name)) {
            // Codes start at 1, so VM is 1 and AS/400 is 4. An unknown name leaves the field as it
            // was.
            SettingsOf(doc).systemType = static_cast<uint8_t>(i + 1);
            return;
        }
    }
    ReportError(doc, 5063, CString(u"SYSTEM ") + CString(name));
}

int LanguageCode(std::u16string_view word)
{
    const CString upper = platform::ToUpper(word);
    for (size_t i = 0; i < std::size(kLanguages); ++i)
        if (kLanguages[i] == upper)
            return static_cast<int>(i);
    return -1;
}

std::u16string_view LanguageName(int code)
{
    return code >= 0 && code < static_cast<int>(std::size(kLanguages)) ? kLanguages[code] : u"FDL";
}

// Only the first recognised language counts. An unknown word leaves the mark clear, so a later
// statement can still supply one, but its ascii and embed choices are applied all the same.
void DefineLanguage(OrvexDoc_struct& doc, std::u16string_view word, bool ascii, bool embed)
{
    ResourceSetState& set = doc.ResourceNames.set;
    ResourceSetHeader& s = *set.settings;
    constexpr uint32_t kLanguageMark = 1u << 7;
    if (set.marks.maskA & kLanguageMark) {
        ReportOnlyOne(doc, u"LANGUAGE");
        return;
    }
    const int code = LanguageCode(word);
    if (code < 0) {
        ReportError(doc, 5014, platform::ToUpper(word));
    } else {
        set.marks.maskA |= kLanguageMark;
        set.marks.slots[7] = set.statementNumber;
        s.languageCode = static_cast<uint8_t>(code);
        if (code == kLanguageRurazazo)
            s.options &= ~kOptionStringsContinue;
    }
    // Both bits are written either way, so leaving out ascii clears the default set by the reset.
    s.printerOptions = (s.printerOptions & ~1u) | (ascii ? 1u : 0u);
    s.printerOptions = (s.printerOptions & ~(1u << 11)) | (embed ? 1u << 11 : 0u);
    if (code >= 0)
        CheckFontSetKind(doc);
}

void SetResourcePath(OrvexDoc_struct& doc, std::u16string_view pathList)
{
    ResourceSetHeader& s = SettingsOf(doc);
    // Only the first entry of a semicolon-separated list is used, cut to 259 characters. Without a
    // semicolon, find returns npos and the whole text is taken.
    CString first = platform::ToUpper(pathList.substr(0, pathList.find(u';')).substr(0, 259));
    if (first.size() > 2 && (first.back() == u'\\' || first.back() == u'/'))
        first.pop_back();
    // Restores the root of a drive: "C:\" lost its separator above, and "C:" alone would mean the
    // drive's current folder.
    if (first.size() == 2 && first[1] == u':')
        first.push_back(u'\\');
    // The lookup has to ignore case because the path was upper-cased above. If no folder is found,
    // the earlier path list stays.
    const std::optional<CString> found = platform::FindExistingPathNoCase(first);
    if (found && platform::IsExistingFolder(*found)) {
        CString folder = *found;
        if (folder.back() != u'/' && folder.back() != u'\\')
            folder.push_back(u'/');
        platform::CopyToField(s.pathList, folder);
        s.options |= 1u << 9;
    } else {
        ReportWarning(doc, 5041);
    }
}

// An empty path or an unlisted kind counts as default. Kind 12 stands for the base folder itself,
// hence no subfolder.
bool IsDefaultResourceFolder(int kind, std::u16string_view path)
{
    if (path.empty())
        return true;
    std::u16string_view sub;
    switch (kind) {
    case 1: sub = u"Forms"; break;
    case 2: sub = u"Fonts"; break;
    case 3: sub = u"Images"; break;
    case 4: sub = u"Data"; break;
    case 5: sub = u"Output"; break;
    case 10: sub = u"Archive"; break;
    case 12: break;
    case 14: sub = u"QNT"; break;
    case 15: sub = u"VTP"; break;
    default: return true;
    }
    // Brings both sides to forward slashes and a closing slash, so "x\Fonts" and "x/fonts/"
    // compare equal once case is ignored.
    auto normal = [](std::u16string_view p) {
        CString n(p);
        std::replace(n.begin(), n.end(), u'\\', u'/');
        if (n.empty() || n.back() != u'/')
            n.push_back(u'/');
        return n;
    };
    CString folder = MakeFullPathInFolder(u"", false);
    folder = normal(folder);
    if (!sub.empty())
        folder += CString(sub) + u"/";
    return platform::EqualsNoCase(normal(path), folder);
}

// Kind 0 means undecided, and the first kind given is taken. A differing one is reported once and
// settles the set on 2, whichever came first.
void SetFontSetKind(OrvexDoc_struct& doc, uint8_t kind)
{
    ResourceSetState& set = doc.ResourceNames.set;
    if (set.fontSetKind == 0) {
        set.fontSetKind = kind;
        return;
    }
    if (set.fontSetKind != kind) {
        if (!set.fontSetMixReported)
            ReportError(doc, 5045);
        set.fontSetMixReported = true;
        set.fontSetKind = 2;
    }
}

void CheckFontSetKind(OrvexDoc_struct& doc)
{
    ResourceSetState& set = doc.ResourceNames.set;
    const ResourceSetHeader& s = *set.settings;
    const bool printerGiven = (set.marks.maskA & (1u << 11)) != 0;
    if (set.fontSetKind == 0) {
        // The type counts only after a PRINTER statement; the reset can leave a provisional type
        // such as 36, which lies in this range.
        if (printerGiven && s.printerType >= 27 && s.printerType <= 42)
            set.fontSetKind = 1;
        else if (s.languageCode == kLanguageOgl)
            set.fontSetKind = 2;
        return;
    }
    const bool wrong = (set.fontSetKind == 1 && s.languageCode == kLanguageOgl)
        || (set.fontSetKind == 2 && s.languageCode != kLanguageOgl);
    // Shares its flag with SetFontSetKind, so error 5045 appears at most once per set. The kind
    // itself is left alone here.
    if (wrong && !set.fontSetMixReported) {
        ReportError(doc, 5045);
        set.fontSetMixReported = true;
    }
}

// Run after the last statement, when marks and font set kind are final. The language must be
// settled before the printer, because its code picks the default: LANGUAGE PC-FDL without PRINTER
// gives code 3, hence type 26, the 4075.
void FinishLanguageAndPrinter(OrvexDoc_struct& doc)
{
    ResourceSetState& set = doc.ResourceNames.set;
    ResourceSetHeader& s = *set.settings;
    const bool printerGiven = (set.marks.maskA & (1u << 11)) != 0;
    // A PRINTER statement has chosen the language already.
    if (!(set.marks.maskA & (1u << 7)) && !printerGiven)
        s.languageCode = set.fontSetKind == 2 ? kLanguageOgl : static_cast<uint8_t>(DefaultLanguage(doc));
    if (!printerGiven)
        s.printerType = kLanguageDefaultPrinter[std::min<int>(s.languageCode, 9)];
    if (set.fontSetKind == 2)
        s.options |= ResourceSetHeader::kGenericFonts;
}
