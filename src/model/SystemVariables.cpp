/*
 * Turns a variable's name into the text a form shows for it. Names are looked up by binary search
 * in a table sorted at compile time, and FormatSystemVariableValue passes a name on to ValueOf
 * only once it is found there. ValueOf then formats the matching member of the sources the caller
 * gathered. The run date is shared through a pointer: the D_ variables read it as it stands, while
 * the clock variables first write the current time into it. The row kinds at the end use the same
 * lookups.
 */
#include "model/SystemVariables.h"

#include <algorithm>
#include <array>

#include "core/FileNames.h"
#include "core/LocaleSwitches.h"
#include "core/StringHelpers.h"
#include "core/StripTrailingZeros.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Utf.h"

namespace {

using Entry = SystemVariableEntry;

// Listed by meaning; the lookup table below is this list sorted by name.
constexpr std::array<Entry, kSystemVariableCount> kListed{{
    {"VORUVOD", 3, 0, "VoruVod template barcode ID"},
    {"VORUVODSELECT", 3, 0, "VoruVod selection information"},
    {"AUTOMATE", 0, 0, "Is Automate mode enabled?"},
    {"BACK", 0, 1, "Current page on back side of duplex sheet?"},
    {"BLEEDH", 1, 0, "Bleed horizontal size in dots (300/inch)"},
    {"BLEEDV", 1, 0, "Bleed vertical size in dots (300/inch)"},
    {"CREATEDBY", 3, 0, "Which software created this job, including version and build #"},
    {"DATAFILE", 3, 0, "Current data file name"},
    {"DATAREPEATINDEX", 1, 0, "Current data-repeat index"},
    {"D_DD", 4, 3, "Day of month (1-31)"},
    {"D_DOY", 4, 3, "Day of year (1-366)"},
    {"D_DWL", 3, 3, "Day of week (full name)"},
    {"D_DWS", 3, 3, "Day of week (short name)"},
    {"D_MO", 4, 3, "Month # (01-12)"},
    {"D_MOL", 3, 3, "Month (full name)"},
    {"D_MOS", 3, 3, "Month (short name)"},
    {"D_YY", 4, 3, "Year # (2 digits)"},
    {"D_YYYY", 4, 3, "Year # (4 digits)"},
    {"HIDECUTMARK", 0, 2, "Hide cutmark on background?"},
    {"LPCOUNT", 1, 1, "Current logical page #"},
    {"LPINDEX", 1, 1, "Index of logical page on physical page"},
    {"MARGINB", 2, 0, "Bottom margin distance in dots (300/inch)"},
    {"MARGINL", 2, 0, "Left margin distance in dots (300/inch)"},
    {"MARGINR", 2, 0, "Right margin distance in dots (300/inch)"},
    {"MARGINT", 2, 0, "Top margin distance in dots (300/inch)"},
    {"METRICUNIT", 0, 0, "Using metric units?"},
    {"MULTICOLS", 1, 0, "Multiple-up columns #"},
    {"MULTIROWS", 1, 0, "Multiple-up rows #"},
    {"PAGECOUNT", 1, 0, "PDF page count"},
    {"PAGEH", 2, 5, "Height of current logical page in dots (300/inch)"},
    {"PAGEW", 2, 5, "Width of current logical page in dots (300/inch)"},
    {"PDFDEVICE", 0, 2, "Is PDF output possible?"},
    {"PDFFILENAME", 3, 0, "PDF file name"},
    {"PDFLIB", 3, 0, "Version # of PDF engine"},
    {"PITCHH", 2, 0, "Horizontal pitch in dots (300/inch)"},
    {"PITCHV", 2, 0, "Vertical pitch in dots (300/inch)"},
    {"PPCOUNT", 1, 1, "Current physical page number"},
    {"PRODUCT", 3, 1, "PostScript engine type"},
    {"PROJECTNAME", 3, 0, "Name of current project file"},
    {"SHEETCOUNT", 1, 0, "Paper sheet number"},
    {"SHEETH", 2, 5, "Height of current physical page in dots (300/inch)"},
    {"SHEETW", 2, 5, "Width of current physical page in dots (300/inch)"},
    {"TEMPLATENAME", 3, 0, "Name of template used in creation of project"},
    {"TEMPLATENUMBER", 1, 0, "Template # used to create project"},
    {"T_AMPM", 3, 3, "AM or PM"},
    {"T_HH", 4, 3, "Current 24 hours #"},
    {"T_HH2", 4, 3, "Current 12 hours #"},
    {"T_MM", 4, 3, "Current minutes #"},
    {"T_SS", 4, 3, "Current seconds #"},
    {"T_TZN", 3, 3, "Time zone"},
    {"USERFILES", 3, 0, "Location path of current Users folder"},
}};

// Works on a copy, so kListed keeps its order by meaning. If kSystemVariableCount were larger than
// the list, the spare entries would have empty names and sort to the front.
constexpr std::array<Entry, kSystemVariableCount> SortedByName(std::array<Entry, kSystemVariableCount> table)
{
    std::sort(table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return table;
}

// Positions in this array are the indices FindSystemVariableA returns and SystemVariableAt takes,
// so a new name shifts those after it. The order is by byte: '_' comes after the capital letters,
// which puts D_DD behind DATAREPEATINDEX.
constexpr auto kTable = SortedByName(kListed);
static_assert(std::is_sorted(kTable.begin(), kTable.end(),
                             [](const Entry& a, const Entry& b) { return a.name < b.name; }));

// An entry of a higher group is hidden: the search does not find it and the enumerator gives it an
// empty name. The groups listed above run from 0 to 5, so none is hidden now.
constexpr int kMaxUsableGroup = 13;
// The position is the result of FindBuiltInCountName, and FormatSystemVariableValue switches on
// it: 0 is the record count, 1 the page count.
constexpr std::string_view kCountNames[] = {"DTCOUNT", "PGCOUNT"};

CString Widen(std::string_view text) { return platform::Utf8ToUtf16(text); }

CString Integer(long long value) { return platform::FormatInteger(value); }

CString BoolText(bool value) { return value ? CString(u"true") : CString(u"false"); }

// Internal units (1/1000 dot) as dots with up to three decimals.
CString DotsText(int32_t internalUnits)
{
    // For example, 1500 units become 1.500 and are shown as 1.5, with the decimal character of the
    // locale switches.
    CString text = platform::FormatDecimal(internalUnits / 1000.0, 3, DecimalCharacter());
    StripTrailingZeros(text);
    return text;
}

// Pads but does not cut: 7 with two digits gives "07", while 123 stays "123".
CString Padded(unsigned value, int digits)
{
    CString text = platform::FormatInteger(value);
    while (static_cast<int>(text.size()) < digits)
        text.insert(text.begin(), u'0');
    return text;
}

CString WithoutTemplatePrefix(const CString& text)
{
    constexpr std::u16string_view kPrefix = u"Template: ";
    // A text shorter than the prefix is no problem, since substr stops at its end and the
    // comparison then fails.
    if (std::u16string_view(text).substr(0, kPrefix.size()) == kPrefix)
        return text.substr(kPrefix.size());
    return text;
}

CString TrimTrailingBlanks(CString text)
{
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    return text;
}

CString TemplateNameValue(const SystemVariableSources& s)
{
    if (s.hideCutMark)
        return {};
    // The prefix goes first, so a name made of the prefix and blanks alone ends up empty and lets
    // the job's name take over.
    CString own = TrimTrailingBlanks(WithoutTemplatePrefix(s.templateName));
    if (!own.empty())
        return own;
    if (s.jobMode && s.job)
        return WithoutTemplatePrefix(s.job->templateName);
    return {};
}

CString TemplateNumberValue(const SystemVariableSources& s)
{
    // For type 7 the job's number wins over the form's and gets two digits: 5 gives "05".
    if (s.templateType == 7) {
        const int number = s.job ? s.job->templateNumber : s.templateNumber;
        return Padded(static_cast<unsigned>(number), 2);
    }
    // For the other types the form's own number comes first, with three digits: 5 gives "005". The
    // job's number is used when the form's is outside 1 to 999, so 0 with a job number of 42 gives
    // "042".
    if (s.templateNumber >= 1 && s.templateNumber <= 999)
        return Padded(static_cast<unsigned>(s.templateNumber), 3);
    if (s.job && s.job->templateNumber >= 1 && s.job->templateNumber <= 999)
        return Padded(static_cast<unsigned>(s.job->templateNumber), 3);
    return {};
}

CString ProjectNameValue(const SystemVariableSources& s)
{
    // Outside job mode the name comes from the form's path, less folder and extension.
    if (s.jobMode)
        return s.projectName;
    return SplitFileExtension(FileNamePart(s.formPath)).name;
}

CString TimeZoneName()
{
    ::tzset();
    // The tzset call above has to come first, as it fills both `daylight` and `tzname`. A null or
    // empty name is replaced by a fixed one.
    if (daylight) {
        const std::string_view name = tzname[1] ? tzname[1] : "";
        return name.empty() ? CString(u"PDT") : Widen(name);
    }
    const std::string_view name = tzname[0] ? tzname[0] : "";
    return name.empty() ? CString(u"PST") : Widen(name);
}

// The main frame's run date, its time refreshed from the clock.
RunDate RefreshedTime(const SystemVariableSources& s)
{
    RunDate local;
    // With a run date in the sources the new time is written into the caller's object; without one
    // it goes to a local whose date stays zero.
    RunDate& date = s.runDate ? *s.runDate : local;
    RefreshRunTime(date, s.clock);
    return date;
}

// Does not ask the clock, so the date stays the run's own when a run passes midnight, although the
// T_ variables move on.
RunDate DateOf(const SystemVariableSources& s) { return s.runDate ? *s.runDate : RunDate{}; }

CString JobLength(const SystemVariableSources& s, int32_t SystemVariableJob::*member)
{
    // Job mode and the job pointer are separate sources and both are needed; a missing one gives
    // "0", not the caller's default.
    if (!s.jobMode || !s.job)
        return u"0";
    return DotsText(s.job->*member);
}

// Expects a name already found in the table. The tests end in a plain return for T_SS, so a new
// table entry without a branch here would show the seconds. An empty text is a real value; nullopt
// asks the caller for its default.
std::optional<CString> ValueOf(std::string_view name, const SystemVariableSources& s)
{
    if (name == "VORUVOD")
        return CString();
    if (name == "VORUVODSELECT") {
        // The form's selection wins over the job's, and job mode plays no part.
        if (!s.voruVodSelection.empty())
            return s.voruVodSelection;
        return s.job ? s.job->voruVodSelection : CString();
    }
    if (name == "AUTOMATE")
        return BoolText(s.automate);
    if (name == "HIDECUTMARK")
        return BoolText(s.hideCutMark);
    if (name == "BACK")
        return BoolText((s.pageFlags & 1) != 0);
    if (name == "METRICUNIT")
        return BoolText(s.metricUnits);
    if (name == "PDFDEVICE")
        return u"true";
    // The job keeps a single bleed, so both directions show the same length.
    if (name == "BLEEDH" || name == "BLEEDV")
        return JobLength(s, &SystemVariableJob::bleed);
    if (name == "MARGINB")
        return JobLength(s, &SystemVariableJob::marginBottom);
    if (name == "MARGINL")
        return JobLength(s, &SystemVariableJob::marginLeft);
    if (name == "MARGINR")
        return JobLength(s, &SystemVariableJob::marginRight);
    if (name == "MARGINT")
        return JobLength(s, &SystemVariableJob::marginTop);
    if (name == "PITCHH")
        return JobLength(s, &SystemVariableJob::pitchH);
    if (name == "PITCHV")
        return JobLength(s, &SystemVariableJob::pitchV);
    if (name == "MULTICOLS" || name == "MULTIROWS") {
        if (!s.jobMode || !s.job)
            return u"0";
        return Integer(name == "MULTICOLS" ? s.job->multiCols : s.job->multiRows);
    }
    if (name == "CREATEDBY") {
        if (!s.jobMode || !s.job)
            return std::nullopt;  // the default stays
        return s.job->createdBy;
    }
    if (name == "DATAFILE")
        return s.dataFileName;
    if (name == "DATAREPEATINDEX")
        return Integer(s.dataRepeatIndex);
    if (name == "LPCOUNT")
        return Integer(s.lpCount);
    if (name == "LPINDEX")
        return Integer(s.lpIndex);
    if (name == "PPCOUNT")
        return Integer(s.ppCount);
    if (name == "SHEETCOUNT")
        return Integer(s.sheetCount);
    if (name == "PAGEW")
        return DotsText(s.pageWidth);
    if (name == "PAGEH")
        return DotsText(s.pageHeight);
    if (name == "SHEETW")
        return DotsText(s.sheetWidth);
    if (name == "SHEETH")
        return DotsText(s.sheetHeight);
    // Without a job in job mode the count is 1, unlike the job's lengths and layout counts, which
    // fall back to 0.
    if (name == "PAGECOUNT")
        return s.jobMode && s.job ? Integer(s.pdfPageCount) : CString(u"1");
    if (name == "PDFFILENAME")
        return s.pdfFileName;
    if (name == "USERFILES")
        return s.userFolder;
    // The library's version counts only while an output run is active; otherwise, or when it is
    // empty, a fixed text stands in.
    if (name == "PDFLIB")
        return s.outputRunActive && !s.pdfLibraryVersion.empty() ? s.pdfLibraryVersion : CString(u"16.12");
    if (name == "PRODUCT")
        return platform::LoadString(232) + u" " + platform::LoadString(231) + u" #" + platform::LoadString(230);
    if (name == "PROJECTNAME")
        return ProjectNameValue(s);
    if (name == "TEMPLATENAME")
        return TemplateNameValue(s);
    if (name == "TEMPLATENUMBER")
        return TemplateNumberValue(s);
    // Every D_ name returns inside this block, so none of them reaches the clock refresh below.
    if (name.substr(0, 2) == "D_") {
        const RunDate date = DateOf(s);
        if (name == "D_DD")
            return Integer(date.day);
        if (name == "D_MO")
            return Padded(date.month, 2);
        // The remainder is padded: 2005 gives 5 and shows as "05".
        if (name == "D_YY")
            return Padded(date.year % 100u, 2);
        if (name == "D_YYYY")
            return Padded(date.year, 4);
        // Month names only for a valid month: other ids belong to other texts.
        if (name == "D_MOL" || name == "D_MOS") {
            if (date.month < 1 || date.month > 12)
                return CString();
            // Month 1 loads 26001 for the full name and 26013 for the short one; the full names
            // end at 26012, just before the short ones begin.
            return platform::LoadString((name == "D_MOL" ? 26000u : 26012u) + date.month);
        }
        const std::tm tm = GetRunDateAsTm(date);
        // tm_yday counts from 0, so 1 February has 31 and shows as 32.
        if (name == "D_DOY")
            return Integer(tm.tm_yday + 1);
        // tm_wday is 0 for Sunday, so the full names use ids 26025 to 26031 and the short ones
        // 26032 to 26038.
        if (name == "D_DWL")
            return platform::LoadString(26025u + static_cast<unsigned>(tm.tm_wday));
        return platform::LoadString(26032u + static_cast<unsigned>(tm.tm_wday));
    }
    // Answered before the refresh, so asking for the zone leaves the run date untouched.
    if (name == "T_TZN")
        return TimeZoneName();
    const RunDate time = RefreshedTime(s);
    if (name == "T_AMPM")
        return time.hour < 12 ? CString(u"a.m.") : CString(u"p.m.");
    if (name == "T_HH")
        return Integer(time.hour);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    if (name == "T_HH2")
        return Integer(time.hour == 0 ? 12 : time.hour <= 12 ? time.hour : time.hour - 12);
    if (name == "T_MM")
        return Padded(time.minute, 2);
    return Padded(time.second, 2);  // T_SS
}

}  // namespace

int FindSystemVariableA(std::string_view name, int* kind)
{
    // Set before the search, so a caller that ignores the -1 still reads ValueKindNone.
    if (kind)
        *kind = ValueKindNone;
    if (name.empty())
        return -1;
    const auto it = std::lower_bound(kTable.begin(), kTable.end(), name,
                                     [](const Entry& e, std::string_view n) { return e.name < n; });
    // lower_bound gives the first name not less than the one sought, which may be a different name
    // or the end, so both are checked before the entry is used.
    if (it == kTable.end() || it->name != name || it->group > kMaxUsableGroup)
        return -1;
    if (kind)
        *kind = it->kind;
    return static_cast<int>(it - kTable.begin());
}

int FindSystemVariable(std::u16string_view name, int* kind)
{
    return FindSystemVariableA(platform::Utf16ToAnsi(name), kind);
}

// All three pointers must be valid, unlike the optional `kind` of the searches. Past the end the
// position is left alone, so further calls keep returning false.
bool NextSystemVariable(int* position, std::string* name, int* kind)
{
    if (*position < 0 || *position >= kSystemVariableCount) {
        *kind = ValueKindNone;
        name->clear();
        return false;
    }
    // A hidden entry still returns true, with an empty name, so a caller must not take an empty
    // name for the end.
    const Entry& entry = kTable[static_cast<size_t>(*position)];
    *name = entry.group > kMaxUsableGroup ? std::string() : std::string(entry.name);
    *kind = entry.kind;
    ++*position;
    return true;
}

// A failed search's -1 turns into a huge index here, and at() throws std::out_of_range for it.
const SystemVariableEntry& SystemVariableAt(int index) { return kTable.at(static_cast<size_t>(index)); }

std::optional<CString> GetSystemVariableDescription(std::string_view name)
{
    // Compares each name instead of using the binary search, and does not apply the group limit.
    // DTCOUNT and PGCOUNT are not in the table and give nullopt.
    for (auto it = kTable.rbegin(); it != kTable.rend(); ++it) {
        if (it->name == name)
            return Widen(it->description);
    }
    return std::nullopt;
}

// On a miss `kind` keeps what it held, unlike in FindSystemVariableA, so read it only after a
// result of 0 or 1.
int FindBuiltInCountName(std::string_view name, int* kind)
{
    for (int i = 0; i < 2; ++i) {
        if (name == kCountNames[i]) {
            if (kind)
                *kind = ValueKindInteger;
            return i;
        }
    }
    return -1;
}

int StoreLocalDateTime(RunDate& date, std::time_t time, bool withDate)
{
    std::tm tm{};
    // A failure clears the whole date, even when `withDate` is false. The result 0 is also a
    // normal seconds value, so it does not prove a failure.
    if (!::localtime_r(&time, &tm)) {
        date = RunDate{};
        return 0;
    }
    date.hour = static_cast<uint8_t>(tm.tm_hour);
    date.minute = static_cast<uint8_t>(tm.tm_min);
    date.second = static_cast<uint8_t>(tm.tm_sec);
    if (withDate) {
        // tm counts years from 1900 and months from 0, so 105 and 0 become 2005 and 1.
        date.year = static_cast<uint16_t>(tm.tm_year + 1900);
        date.month = static_cast<uint8_t>(tm.tm_mon + 1);
        date.day = static_cast<uint8_t>(tm.tm_mday);
    }
    return tm.tm_sec;
}

void RefreshRunTime(RunDate& date, const std::function<std::time_t()>& clock)
{
    StoreLocalDateTime(date, clock ? clock() : std::time(nullptr), false);
}

std::tm GetRunDateAsTm(const RunDate& date)
{
    std::tm tm{};
    tm.tm_mday = date.day;
    tm.tm_mon = date.month - 1;
    tm.tm_year = date.year - 1900;
    tm.tm_hour = 12;  // away from daylight-saving edges
    tm.tm_isdst = -1;
    // Called for what it writes into `tm`: it works out tm_wday and tm_yday from the date. 1 March
    // of a leap year gets a tm_yday of 60. The -1 above leaves it to mktime whether daylight
    // saving applies.
    std::mktime(&tm);
    return tm;
}

CString FormatSecondsAsTime(int seconds)
{
    const auto s = static_cast<unsigned>(seconds);
    // 90061 seconds are 25 hours, 1 minute and 1 second and show as " 1:01:01": the hours wrap at
    // 24 and are padded with a blank, not a zero.
    return platform::Format(u"%2u:%02u:%02u", (s / 3600) % 24, (s / 60) % 60, s % 60);
}

void AssignSystemVariableSources(SystemVariableSources& to, const SystemVariableSources& from)
{
    if (&to == &from)
        return;
    // Comparing first leaves an equal text, and the storage it already has, as it is.
    const auto text = [](CString& mine, const CString& theirs) {
        if (!SameChars(mine, theirs))
            mine = theirs;
    };
    text(to.formPath, from.formPath);
    text(to.voruVodSelection, from.voruVodSelection);
    text(to.templateName, from.templateName);
    to.templateNumber = from.templateNumber;
    to.templateType = from.templateType;
    to.metricUnits = from.metricUnits;
    // Only the pointer is taken, here and for `runDate`, so both sources share one job and one run
    // date, which must outlive them. A time refreshed through one shows in the other.
    to.job = from.job;
    to.jobMode = from.jobMode;
    to.automate = from.automate;
    to.hideCutMark = from.hideCutMark;
    to.outputRunActive = from.outputRunActive;
    text(to.pdfLibraryVersion, from.pdfLibraryVersion);
    text(to.dataFileName, from.dataFileName);
    text(to.pdfFileName, from.pdfFileName);
    text(to.projectName, from.projectName);
    text(to.userFolder, from.userFolder);
    to.currentRecord = from.currentRecord;
    to.recordPageIndex = from.recordPageIndex;
    to.dataRepeatIndex = from.dataRepeatIndex;
    to.lpCount = from.lpCount;
    to.lpIndex = from.lpIndex;
    to.ppCount = from.ppCount;
    to.sheetCount = from.sheetCount;
    to.pdfPageCount = from.pdfPageCount;
    to.pageFlags = from.pageFlags;
    to.pageWidth = from.pageWidth;
    to.pageHeight = from.pageHeight;
    to.sheetWidth = from.sheetWidth;
    to.sheetHeight = from.sheetHeight;
    to.runDate = from.runDate;
    // Skipped only when both are empty; an empty `from.clock` still clears one held by `to`, which
    // then uses the system clock.
    if (to.clock || from.clock)
        to.clock = from.clock;
    // A member added to the sources is assigned above too.
    static_assert(sizeof(SystemVariableSources) == 384);
}

CString FormatSystemVariableValue(std::string_view name, const SystemVariableSources& sources, bool emptyDefault)
{
    const CString fallback = emptyDefault ? CString() : CString(u"?");
    // The two built-in counts are outside the table, so they are tried once the table search
    // fails.
    if (FindSystemVariableA(name) < 0) {
        switch (FindBuiltInCountName(name)) {
        // The sources count records and pages from 0, the form from 1. Widening before the
        // addition keeps the largest int from overflowing.
        case 0: return Integer(static_cast<long long>(sources.currentRecord) + 1);
        case 1: return Integer(static_cast<long long>(sources.recordPageIndex) + 1);
        default: return fallback;
        }
    }
    // The default replaces nullopt alone; a value that is an empty text stays empty even when the
    // default is "?".
    return ValueOf(name, sources).value_or(fallback);
}

// The tests run from the most specific to the most general, and the first that fits decides, so
// their order is part of the result.
int GetRowValueKind(const dataTable& row)
{
    if (!row.isVariable)
        return ValueKindText;
    const std::string_view name = RowName(row);
    if (row.flags & kRowSystemVariable) {
        int kind = ValueKindNone;
        // The second search runs only if the first fails, so `kind` belongs to the one that
        // matched. D_DD gives ValueKindDateTimePart here. A flagged row with an unknown name goes
        // on to the ordinary rules.
        if (FindSystemVariableA(name, &kind) >= 0 || FindBuiltInCountName(name, &kind) >= 0)
            return kind;
    }
    if ((row.flags & (kRowSecondsAsTime | kRowTextForm)) || row.sourceName[0] != 0)
        return ValueKindText;
    if (!(row.flags & kRowCalculation)) {
        // Tested before the text flags: a row both set by a condition and concatenated counts as
        // an integer.
        if (row.flags & (kRowSetByCondition | kRowAddColumn))
            return ValueKindInteger;
        if (row.flags & (kRowConcatenated | kRowFieldBased))
            return ValueKindText;
        return ValueKindInteger;
    }
    const int type = RowResultType(row.flags);
    if (type == 3)
        return ValueKindText;
    const std::string_view formula = RowText(row.contents, sizeof row.contents);
    // True for an empty formula as well as one of blanks only; such a row is text whatever its
    // result type, so this must come before the types below.
    if (formula.find_first_not_of(' ') == std::string_view::npos)
        return ValueKindText;
    if (type == 1)
        return ValueKindDecimal;
    if (type == 2)
        return ValueKindBoolean;
    return ValueKindInteger;
}
