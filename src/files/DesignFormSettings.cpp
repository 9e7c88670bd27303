/*
 * Helpers that the design header calls while it loads and stores a document. PruneFieldStrings
 * compacts the string list and renumbers the rows that refer to it, and two routines bring data
 * files into the document's data folder. The page record's note carries the macro text and date as
 * "note~macro~mm/dd/yyyy": AppendMacroToNote packs it, and ParseMacroDate unpacks it with the help
 * of ParseMonthDayYear. Page sizes are worked out in millidots and kept in whole dots as well.
 */
#include "files/DesignFormSettings.h"

#include "model/ProjectFolders.h"
#include "model/FileCopy.h"
#include "model/ResourceFolderCopies.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "data/DataFileRegistry.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "model/MeasurementValues.h"
#include "model/PaperSizes.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "platform/archive/CFile.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "core/MilliDotsToDots.h"

namespace {

// A larger index counts as no reference in PruneFieldStrings.
constexpr int kMaxFieldStrings = 512;

// Kinds 3 and 4 (bits 3 to 6 of the flag word) refer to one field string.
bool RefersToFieldString(const dataTable& row)
{
    // 0x18 gives kind 3 and 0x20 gives kind 4; bits 0 to 2 and those above bit 6 play no part.
    const uint32_t kind = (row.flags >> 3) & 0xF;
    return kind == 3 || kind == 4;
}

// The 1-based index sits in the row's 16-bit value 13.
int FieldStringIndex(const dataTable& row)
{
    return row.barcodeFont;
}

// The length stops at the field's 512 bytes when no zero is found. The view points into the
// record, so its text must be copied before SetNoteText runs.
std::string_view NoteText(const MultiUpSettings_record& record)
{
    const char* note = PageRecordNote(record);
    return {note, strnlen(note, kPageNoteBytes)};
}

void SetNoteText(MultiUpSettings_record& record, std::string_view text)
{
    char* note = PageRecordNote(record);
    // One byte is held back for the closing zero, so 511 fit. The whole field is cleared first so
    // that no tail of a longer old note stays behind.
    const size_t n = std::min(text.size(), kPageNoteBytes - 1);
    std::memset(note, 0, kPageNoteBytes);
    std::memcpy(note, text.data(), n);
}

bool AllDigits(std::u16string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

int ToNumber(std::u16string_view digits)
{
    int value = 0;
    // Stopping at six digits keeps the value inside an int: "2024123" gives 202412, which the year
    // check then refuses.
    for (const char16_t c : digits.substr(0, 6))
        value = value * 10 + (c - u'0');
    return value;
}

}  // namespace

// The note is found by byte offset, so a change to the record's layout ahead of byte 120 must move
// kPageNoteOffset too.
char* PageRecordNote(MultiUpSettings_record& record)
{
    return reinterpret_cast<char*>(&record) + kPageNoteOffset;
}

const char* PageRecordNote(const MultiUpSettings_record& record)
{
    return reinterpret_cast<const char*>(&record) + kPageNoteOffset;
}

// Marks the strings that rows use, then copies those over in their old order and renumbers the
// rows. With strings A, B, C and rows holding 3 and 1, the list becomes A, C and the 3 becomes 2.
bool PruneFieldStrings(OrvexDoc_struct& doc)
{
    CStringArray& strings = doc.DesignItems.fieldStrings;
    if (strings.empty())
        return false;
    OCArray<dataTable>& rows = doc.DataSettings.definition.fields;
    std::vector<bool> used(strings.size() + 1, false);
    int highest = 0;
    for (int i = 0; i < rows.GetSize(); ++i) {
        const int index = FieldStringIndex(rows[i]);
        if (RefersToFieldString(rows[i]) && index > 0 && index <= kMaxFieldStrings
            && index <= static_cast<int>(strings.size())) {
            used[static_cast<size_t>(index)] = true;
            highest = std::max(highest, index);
        }
    }
    CStringArray kept;
    for (int old = 1; old <= highest; ++old) {
        if (!used[static_cast<size_t>(old)])
            continue;
        kept.push_back(strings[static_cast<size_t>(old - 1)]);
        const auto now = static_cast<int>(kept.size());
        // A new number is at most the old one and the old numbers rise, so a row renumbered here
        // is not matched again in a later round.
        for (int i = 0; i < rows.GetSize(); ++i)
            if (RefersToFieldString(rows[i]) && FieldStringIndex(rows[i]) == old)
                rows[i].barcodeFont = static_cast<int16_t>(now);
    }
    strings = std::move(kept);
    return !strings.empty();
}

unsigned GetDesignFileOpenMode(std::u16string_view fileName)
{
    if (platform::EqualsNoCase(platform::PathExtension(fileName), u".DTD"))
        return CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary;
    return CFile::modeRead | CFile::shareDenyWrite;
}

void AppendMacroToNote(const OrvexDoc_struct& doc, MultiUpSettings_record& record)
{
    std::string note(NoteText(record));
    note += '~';
    const std::string macro = platform::Utf16ToAnsi(doc.DesignItems.macroText);
    // A macro that is too long is left out whole, not cut. The date brings its own "~", so
    // "Q1~~03/07/2024" still has the date after the second mark.
    if (!macro.empty() && note.size() + macro.size() < kPageNoteBytes)
        note += macro;
    if (doc.DesignItems.macroDate != 0) {
        const std::time_t t = static_cast<std::time_t>(doc.DesignItems.macroDate);
        std::tm local{};
        // Local time matches the mktime call in ParseMonthDayYear; the time of day is not stored.
        if (localtime_r(&t, &local)) {
            char date[32];
            const size_t n = std::strftime(date, sizeof date, "~%m/%d/%Y", &local);
            if (note.size() + n < kPageNoteBytes)
                note.append(date, n);
        }
    }
    SetNoteText(record, note);
}

std::optional<int64_t> ParseMonthDayYear(std::u16string_view text)
{
    const size_t slash1 = text.find(u'/');
    if (slash1 == std::u16string_view::npos)
        return std::nullopt;
    const size_t slash2 = text.find(u'/', slash1 + 1);
    if (slash2 == std::u16string_view::npos)
        return std::nullopt;
    const std::u16string_view month = text.substr(0, slash1);
    const std::u16string_view day = text.substr(slash1 + 1, slash2 - slash1 - 1);
    std::u16string_view year = text.substr(slash2 + 1);
    year = year.substr(0, year.find(u'~'));
    if (!AllDigits(month) || !AllDigits(day) || !AllDigits(year))
        return std::nullopt;
    const int m = ToNumber(month), d = ToNumber(day), y = ToNumber(year);
    // A file's date that is no date is ignored rather than trusted.
    if (y <= 1969 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    std::tm local{};
    local.tm_year = y - 1900;
    local.tm_mon = m - 1;
    local.tm_mday = d;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // mktime rolls a day past the month's end into the next month: 2/30/2024 comes back as March
    // 1, so a changed day shows that the date does not exist.
    if (t == static_cast<std::time_t>(-1) || local.tm_mday != d)
        return std::nullopt;
    return static_cast<int64_t>(t);
}

void ParseMacroDate(OrvexDoc_struct& doc, MultiUpSettings_record& record, CString& macroText)
{
    const CString whole = platform::AnsiToUtf16(NoteText(record));
    const size_t first = whole.find(u'~');
    if (first == CString::npos) {
        macroText.clear();
        return;
    }
    // `whole` is a separate copy, so shortening the note here leaves the macro and date parts
    // readable.
    SetNoteText(record, platform::Utf16ToAnsi(std::u16string_view(whole).substr(0, first)));
    const std::u16string_view rest = std::u16string_view(whole).substr(first + 1);
    const size_t second = rest.find(u'~');
    if (second == std::u16string_view::npos) {
        macroText = CString(rest);
        return;
    }
    macroText = CString(rest.substr(0, second));
    if (const auto date = ParseMonthDayYear(rest.substr(second + 1)))
        doc.DesignItems.macroDate = *date;
}

size_t RemoveFontStyleSuffix(CString& name)
{
    const size_t before = name.size();
    // " Bold Italic" has to be tried before " Italic", or "Arial Bold Italic" would shrink to
    // "Arial Bold" instead of "Arial".
    for (const std::u16string_view suffix : {u" Bold Italic", u" Bold", u" Black", u" Italic"}) {
        if (name.size() > suffix.size() && std::u16string_view(name).ends_with(suffix)) {
            name.resize(name.size() - suffix.size());
            break;
        }
    }
    return before;
}

CString MakeDefaultPrinterFontName(const OrvexDoc_struct& doc)
{
    static constexpr char16_t kLetters[] = u"LPJI";
    CString name = (GetWorkspace()->m_Preferences.OptionWords[1] & Preferences_record::kNoTrueType) != 0 ? u"Courier" : u"Arial";
    name += u"10-8U";
    // The mask keeps the index within the four letters; orientation 1 with TrueType allowed gives
    // "Arial10-8UP".
    name += kLetters[doc.PageSetup.Orientation() & 3];
    return name;
}

CString NormaliseStoredFontName(std::u16string_view name, bool portrait)
{
    if (name.empty())
        return portrait ? u"Helvetica10-P" : u"Helvetica10-L";
    if (platform::StartsWithNoCase(name, u"micro_f"))
        return CString(u"MICROTEXT") + CString(name.substr(7));
    return CString(name);
}

// Both measures must be resolvable, which LoadPageRecord checks beforehand. They are written back
// as resolved numbers, so a measure that named a value becomes the number it had at this moment.
int32_t NormalisePageOrientation(OrvexDoc_struct& doc, MultiUpSettings_record& record)
{
    int32_t width = ResolveValueUnit(doc, record.pageWidth);
    int32_t height = ResolveValueUnit(doc, record.pageHeight);
    const int code = ClassifyPaperSize(width, height);
    if (code != GetPaperSizeCode(record, false))
        SetPaperSizeCode(record, false, code);
    // Portrait wants height at least equal to width, landscape the reverse: a portrait page of
    // 11000 by 8500 becomes 8500 by 11000. The units stay with their fields and do not swap.
    if (record.IsPortrait() ? height < width : width < height)
        std::swap(width, height);
    const uint32_t widthUnit = record.pageWidth.Unit();
    const uint32_t heightUnit = record.pageHeight.Unit();
    record.pageWidth = value_unit::Resolved(width, widthUnit);
    record.pageHeight = value_unit::Resolved(height, heightUnit);
    record.pageWidthDots = static_cast<uint16_t>(MilliDotsToDots(width));
    record.pageHeightDots = static_cast<uint16_t>(MilliDotsToDots(height));
    return record.pageHeightDots;
}

void CopyJobDataToDataFolder(CDravikDoc& doc, Workspace& frame)
{
    const CVplJob* job = frame.m_VplJob ? frame.m_VplJob : doc.Job;
    if (!job || job->filePath.empty())
        return;
    // The workspace's answer comes first; the document's own file name is the fallback, so
    // LoadDataItems sets that name before calling.
    CString name = frame.GetDataFileName(doc, true, SelectDataFile);
    if (name.empty())
        name = CString(FileNamePart(doc.DataSettings.dataFileName));
    if (name.empty())
        return;
    const CString source = platform::JoinPath(platform::JoinPath(SplitPath(job->filePath).folder, u"Data"), name);
    if (platform::PathExists(source))
        CopyFileToDataFolder(&doc, source, CopyKeepTarget);
}

bool CopyDataFileToDataFolder(OrvexDoc_struct& doc, std::u16string_view name)
{
    const LocatedFile found = LocateDataFile(doc, name);
    if (found.Missing())
        return false;
    // A file already in the document's own folder needs no copy, and true still reports that it
    // was found.
    if (found.location != FoundLocal)
        CopyFileToDataFolder(&doc, found.path, CopyKeepTarget);
    return true;
}
