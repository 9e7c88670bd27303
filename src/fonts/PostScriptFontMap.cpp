/*
 * Turns the lines of a font table into records and back, and searches those records for the
 * printer font that serves a name. Reading splits the bytes into lines and has ParseLine or
 * CommentRecord make the records; writing formats them in map order under the same field rules, so
 * records and comments keep their places. The searches scan from the front, so where several
 * records fit, their order helps to decide which one is taken. The map belongs to the caller, and
 * nothing is kept here between calls.
 */
#include "fonts/PostScriptFontMap.h"

#include <array>
#include <cstring>

#include "model/NumberedMessages.h"
#include "core/StringHelpers.h"
#include "fonts/SystemFontNames.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/text/FixedField.h"
#include "platform/text/Numbers.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"

namespace {

struct StyleRow {
    std::u16string_view name;
    uint16_t code;
};

// The codes are sums of bits: 1 italic, 2 bold, 4 light, 8 condensed, 16 compressed, 32 expanded,
// so Bold-Italic-Condensed is 1 + 2 + 8 = 11. FindPostScriptFontForStyle tests these bits, so a
// new row must follow the scheme. Roman must stay first, since StyleNameOfCode falls back on that
// row.
constexpr std::array<StyleRow, 24> kStyles = {{
    {u"Roman", 0}, {u"Italic", 1}, {u"Bold", 2}, {u"Bold-Italic", 3}, {u"Light", 4}, {u"Light-Italic", 5},
    {u"Roman-Condensed", 8}, {u"Italic-Condensed", 9}, {u"Bold-Condensed", 10}, {u"Bold-Italic-Condensed", 11},
    {u"Light-Condensed", 12}, {u"Light-Italic-Condensed", 13},
    {u"Roman-Compressed", 16}, {u"Italic-Compressed", 17}, {u"Bold-Compressed", 18}, {u"Bold-Italic-Compressed", 19},
    {u"Light-Compressed", 20}, {u"Light-Italic-Compressed", 21},
    {u"Roman-Expanded", 32}, {u"Italic-Expanded", 33}, {u"Bold-Expanded", 34}, {u"Bold-Italic-Expanded", 35},
    {u"Light-Expanded", 36}, {u"Light-Italic-Expanded", 37},
}};

// Each line starts with ';' so that, once written, it reads back as a comment.
constexpr std::u16string_view kDefaultHead[] = {
    u"; PostScript.Tbl for Radavudo",
    u"; This table associates Windows PostScript font names with actual font names in",
    u"; PostScript printers.  The first name is the Windows name, while the second name",
    u"; is actual printer name.  Third parameter defines font style (e.g. bold, italic",
    u"; or bold-italic) for printer font name.  Optional fourth parameter is a file",
    u"; name for a downloadable scalable font.  Optional fifth parameter is PostScript",
    u"; standard encoding vector.  Optional sixth parameter is the AFM/kerning file",
    u"; table.  First parameter is assumed to be in a sorted order.  A semi-colon at",
    u"; the beginning of the text indicates a comment, while a plus-sign indicates",
    u"; that this is a protected entry which cannot be changed within Radavudo/Sarvo.",
};

// Field limits of a line, in characters of the decoded line: what the
// writer writes of a record reads back the same, whatever bytes it came from.
constexpr size_t kDisplayLimit = 67, kPostScriptLimit = 71, kStyleLimit = 32, kFileLimit = 259, kEncodingLimit = 32;
constexpr size_t kCommentLimit = 260;

// A comment keeps its whole text, semicolon included, in fontFile. FormatPostScriptMapLine relies
// on this to write the line back.
PostScript_map_record CommentRecord(std::u16string_view text)
{
    PostScript_map_record r;
    platform::CopyToField(r.fontFile, text);
    return r;
}

// A required name: to the next ',' within the limit; nothing when the line
// ends first or the name reaches its limit without a ','.
std::optional<std::u16string_view> RequiredField(std::u16string_view& rest, size_t limit)
{
    const size_t comma = rest.find(u',');
    // The ',' is not part of the name, so with a limit of 67 the longest name has 66 characters.
    // On failure rest is left as it was.
    if (comma == std::u16string_view::npos || comma >= limit)
        return std::nullopt;
    const std::u16string_view field = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    return field;
}

// A field to the next ',' or the end, cut at its limit. `more` tells whether
// a ',' followed it.
std::u16string_view OptionalField(std::u16string_view& rest, size_t limit, bool& more)
{
    const size_t comma = rest.find(u',');
    // Without a ',' the position is npos, and substr then takes everything that is left.
    std::u16string_view field = rest.substr(0, comma);
    more = comma != std::u16string_view::npos;
    rest = more ? rest.substr(comma + 1) : std::u16string_view{};
    // An encoding of 40 characters keeps 32, and ParseLine then leaves the kerning file empty.
    if (field.size() > limit) {
        field = field.substr(0, limit);
        more = false;  // the rest of the line is ignored
    }
    return field;
}

// Splits one line that has lost its line end. "+Body,Body-Roman,Bold,,,body.afm" gives a protected
// record of style 2 with no font file, no encoding and the kerning file body.afm.
std::optional<PostScript_map_record> ParseLine(std::u16string_view line)
{
    PostScript_map_record r;
    std::u16string_view rest = line;
    if (!rest.empty() && rest.front() == u'+') {
        r.isProtected = 1;
        rest.remove_prefix(1);
    }
    const std::optional<std::u16string_view> display = RequiredField(rest, kDisplayLimit);
    if (!display)
        return std::nullopt;
    const std::optional<std::u16string_view> postScript = RequiredField(rest, kPostScriptLimit);
    if (!postScript)
        return std::nullopt;
    bool more = false;
    // The style may be the last field of the line, so no ',' is demanded after it; an empty or
    // unknown style is still rejected by the lookup further down.
    const std::u16string_view style = OptionalField(rest, kStyleLimit, more);
    std::u16string_view file, encoding, kerning;
    if (more)
        file = OptionalField(rest, kFileLimit, more);
    if (more)
        encoding = OptionalField(rest, kEncodingLimit, more);
    if (more)
        kerning = OptionalField(rest, kFileLimit, more);
    const std::optional<uint16_t> code = StyleCodeFromName(style);
    if (!code)
        return std::nullopt;
    platform::CopyToField(r.displayName, *display);
    platform::CopyToField(r.postScriptName, *postScript);
    platform::CopyToField(r.fontFile, file);
    platform::CopyToField(r.encoding, encoding);
    platform::CopyToField(r.kerningFile, kerning);
    r.style = *code;
    return r;
}

// Names must be prepared here just as FindPostScriptFontForStyle prepares the wanted one, with the
// same limit of 71, or equal names would stop matching.
CString NameWithoutBlanks(const char16_t (&field)[68])
{
    return CopyWithoutBlanksAndCommas(platform::FieldText(field), 71);
}

}  // namespace

// Case is ignored but the order of the parts is not: "bold" gives 2, "Italic-Bold" gives nothing.
std::optional<uint16_t> StyleCodeFromName(std::u16string_view name)
{
    for (const StyleRow& row : kStyles)
        if (platform::EqualsNoCase(row.name, name))
            return row.code;
    return std::nullopt;
}

// A record with an unlisted code such as 6 is therefore written as Roman and reads back with style
// 0.
std::u16string_view StyleNameOfCode(uint16_t code)
{
    for (const StyleRow& row : kStyles)
        if (row.code == code)
            return row.name;
    return kStyles[0].name;
}

// The result refers to one of the two maps and is no copy, so it must not outlive them. Ask again
// after the document's map gains its first entry or loses its last.
const PostScriptFontMap& ActivePostScriptMap(const OrvexDoc_struct& doc, const PostScriptFontMap& programMap)
{
    return doc.Fonts.postScriptMap.IsEmpty() ? programMap : doc.Fonts.postScriptMap;
}

void ReadPostScriptTable(OrvexDoc_struct& doc, PostScriptFontMap& map, std::u16string_view path)
{
    if (path.empty())
        return;
    // Emptied before the file is looked at, so after a failed read the map has no entries.
    map.RemoveAll();
    if (!platform::PathExists(path)) {
        // The head goes into the map only; the file appears when WritePostScriptTable is called.
        for (std::u16string_view line : kDefaultHead)
            map.Add(CommentRecord(line));
        return;
    }
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes) {
        ReportError(doc, 10002, path, platform::Utf8ToUtf16(std::strerror(errno)));
        return;
    }
    int lineNumber = 0;
    int firstBad = 0;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without '\n' is still taken, while a '\n' at the very end adds no empty
        // line.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // A '\r' left in place would become part of the last field, and a style ending in it would
        // match no row.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Comments and bad lines count too, so the reported number is the line's place in the
        // file, from 1.
        ++lineNumber;
        const CString text = platform::Utf8ToUtf16(line);
        if (!text.empty() && text.front() == u';') {
            map.Add(CommentRecord(std::u16string_view(text).substr(0, kCommentLimit)));
            continue;
        }
        // An empty line has no ',' and so counts as bad.
        if (const std::optional<PostScript_map_record> record = ParseLine(text))
            map.Add(*record);
        else if (firstBad == 0)
            firstBad = lineNumber;
    }
    if (firstBad != 0)
        ReportError(doc, 10063, kPostScriptTableName, platform::FormatInteger(firstBad));
}

CString FormatPostScriptMapLine(const PostScript_map_record& r)
{
    if (r.IsComment())
        return platform::FieldText(r.fontFile);
    CString line = r.isProtected ? u"+" : u"";
    line += platform::FieldText(r.displayName) + u',' + platform::FieldText(r.postScriptName) + u',';
    line += StyleNameOfCode(r.style);
    // The optional fields up to the last one given, empty ones kept in place.
    const CString optional[] = {platform::FieldText(r.fontFile), platform::FieldText(r.encoding),
                                platform::FieldText(r.kerningFile)};
    size_t count = std::size(optional);
    // Empty fields are dropped from the end only. With just a kerning file count stays 3 and the
    // line ends in ",,,body.afm"; with just a font file it becomes 1; with none the line ends at
    // the style.
    while (count > 0 && optional[count - 1].empty())
        --count;
    for (size_t i = 0; i < count; ++i)
        line += u',' + optional[i];
    return line;
}

bool WritePostScriptTable(OrvexDoc_struct& doc, const PostScriptFontMap& map, std::u16string_view path)
{
    // Fails without a report, unlike a failed write.
    if (path.empty())
        return false;
    // UTF-8, as the table is read, so that names outside the ANSI code page survive.
    std::string bytes;
    for (const PostScript_map_record& record : map) {
        bytes += platform::Utf16ToUtf8(FormatPostScriptMapLine(record));
        bytes += "\r\n";
    }
    const platform::OsResult written = platform::WriteFileAtomically(path, bytes);
    if (!written) {
        ReportError(doc, 10003, path, platform::Utf8ToUtf16(std::strerror(written.error)));
        return false;
    }
    return true;
}

// Looks at the two names only, so for records that differ just in style or files the earlier index
// is given.
int FindPostScriptMapEntry(const PostScriptFontMap& map, const PostScript_map_record& record)
{
    const CString display = platform::FieldText(record.displayName);
    const CString postScript = platform::FieldText(record.postScriptName);
    for (int i = 0; i < map.GetSize(); ++i)
        if (platform::FieldText(map[i].displayName) == display && platform::FieldText(map[i].postScriptName) == postScript)
            return i;
    return -1;
}

// One pass over the records that are not comments. A record of the name in a fitting style ends it
// at once; otherwise preferred, then styleCandidate, serves as the substitute.
std::optional<PostScriptFontChoice> FindPostScriptFontForStyle(const PostScriptFontMap& map,
                                                               std::u16string_view displayName, uint16_t style)
{
    const CString wanted = CopyWithoutBlanksAndCommas(displayName, 71);
    const PostScript_map_record* preferred = nullptr;
    const PostScript_map_record* styleCandidate = nullptr;
    const PostScript_map_record* result = nullptr;
    // Light is bit 4, so 5, 13 and 21 are light italic in normal, condensed and compressed width,
    // and 4, 12 and 20 are the same without italic.
    const auto isLightItalic = [](uint16_t s) { return s == 5 || s == 13 || s == 21; };
    const auto isLightRoman = [](uint16_t s) { return s == 4 || s == 12 || s == 20; };
    for (const PostScript_map_record& r : map) {
        if (r.IsComment())
            continue;
        const CString name = NameWithoutBlanks(r.displayName);
        if (name == wanted) {
            // A light face counts as a full match for a Roman or Italic request: style 1 accepts 5
            // as well as 1, whichever comes first.
            if (r.style == style || (style == 1 && isLightItalic(r.style)) || (style == 0 && isLightRoman(r.style))) {
                result = &r;
                break;
            }
            // One shared bit is enough: a request for bold italic, 3, keeps a bold record, since 2
            // & 3 is 2. The first such record stays.
            if (style != 0 && styleCandidate == nullptr && (r.style & style) != 0) {
                styleCandidate = &r;
                continue;
            }
            if (r.fontFile[0] == 0 && r.isProtected) {
                // The first protected record without a font file is kept, and a later one replaces
                // it only when its PostScript name is the display name as the caller gave it.
                if (preferred == nullptr || platform::FieldText(r.postScriptName) == CString(displayName))
                    preferred = &r;
            } else if (style == 0 && styleCandidate == nullptr && r.style >= 1 && r.style <= 5) {
                // Style 0 shares no bit with any code, so a Roman request finds its substitute
                // here, among the codes of normal width.
                styleCandidate = &r;
            }
        } else if (name.size() > wanted.size() && name.compare(0, wanted.size(), wanted) == 0
                   && name[wanted.size()] == u'-' && (r.style == style || style == 0) && preferred == nullptr) {
            // For "Body" this takes "Body-Bold" but not "Bodyline". A Roman request accepts
            // whatever style the longer name has.
            preferred = &r;
        }
    }
    if (result == nullptr)
        result = preferred ? preferred : styleCandidate;
    if (result == nullptr)
        return std::nullopt;
    // The style returned is the record's own, which for a substitute can differ from the one asked
    // for.
    return PostScriptFontChoice{platform::FieldText(result->postScriptName), platform::FieldText(result->fontFile),
                                platform::FieldText(result->encoding), platform::FieldText(result->kerningFile),
                                result->style};
}

int FindPostScriptMapRecord(const PostScriptFontMap& map, std::u16string_view name, PostScript_map_record* out)
{
    const CString wanted(name.substr(0, std::min<size_t>(name.size(), 66)));
    CString matched = wanted;
    MatchSystemFontName(matched);
    // When the list changed the name, the caller's spelling is still tried, but against PostScript
    // names only.
    const bool changed = matched != wanted;
    for (int i = 0; i < map.GetSize(); ++i) {
        const std::u16string postScriptName = platform::FieldText(map[i].postScriptName);
        if (postScriptName == matched || (changed && postScriptName == wanted)
            || platform::FieldText(map[i].displayName) == matched) {
            // Filled only on a match; a caller that needs just the index may pass null.
            if (out)
                *out = map[i];
            return i;
        }
    }
    return -1;
}
