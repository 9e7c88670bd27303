/*
 * Reads the job setup file's list statements into arrays and structures, and writes them back as
 * text. The parsers report no errors: a malformed text gives whatever could be read up to that
 * point. Images and bookmark entries are split at each ';', documents and defaults only at a ';'
 * outside quotes. On the way out, images and bookmarks pass through the wrapping helper, while the
 * other statements stay on one line. A formatter returns an empty string when its block has
 * nothing to write.
 */
#include "job/JobListStatements.h"

#include <algorithm>

#include "core/HexDigits.h"
#include "platform/text/Format.h"

namespace {

// Pieces at `separator` outside quotes, taken as written; a trailing
// separator adds nothing.
std::vector<std::u16string_view> SplitJobListOutsideQuotes(std::u16string_view text, char16_t separator)
{
    // The pieces are views into `text`, so they must not outlive it. An empty piece between two
    // separators is kept: "a;;b" gives "a", "" and "b".
    std::vector<std::u16string_view> pieces;
    char16_t quote = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (quote) {
            // Only the quote that opened the run closes it, so the other kind is plain text
            // inside. A run left open takes the rest of the text into one piece.
            if (c == quote)
                quote = 0;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

// Items joined by ';', a line break after a ';' where the line has reached
// 81 characters.
CString WrappedJobList(CString text, const std::vector<CString>& items, bool leadingSeparator)
{
    // The first line's length includes the opening text, such as "IMAGES={". The length is tested
    // before the next item is added, so a line can pass 81 characters by the length of its last
    // item.
    size_t lineStart = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (leadingSeparator || i > 0) {
            text += u";";
            if (text.size() - lineStart >= 81) {
                text += u"\n";
                lineStart = text.size();
            }
        }
        text += items[i];
    }
    return text + u"}";
}

}  // namespace

CStringArray ParseImagesList(std::u16string_view text)
{
    CStringArray images;
    size_t start = 0;
    for (;;) {
        const size_t semi = text.find(u';', start);
        // For the last piece npos is passed on as the length, which makes substr take everything
        // that remains.
        const std::u16string_view piece = text.substr(start, semi == std::u16string_view::npos ? semi : semi - start);
        if (!piece.empty())
            images.emplace_back(piece);
        if (semi == std::u16string_view::npos)
            return images;
        start = semi + 1;
    }
}

CStringArray ParseDocumentsList(std::u16string_view text)
{
    CStringArray documents;
    // Empty pieces stay in the array, unlike in the images list, so the later documents keep their
    // index.
    for (const std::u16string_view piece : SplitJobListOutsideQuotes(text, u';'))
        documents.emplace_back(piece);
    return documents;
}

void ParseBookmarkList(std::u16string_view text, uint16_t& value, CStringArray& entries)
{
    value = 0;
    entries.clear();
    size_t start = 0;
    bool first = true;
    for (;;) {
        const size_t semi = text.find(u';', start);
        const std::u16string_view piece = text.substr(start, semi == std::u16string_view::npos ? semi : semi - start);
        if (first) {
            // At most two hex digits are read: "1f" gives 1 * 16 + 15 = 31, and further characters
            // of the piece are ignored. An empty first piece leaves 0.
            if (!piece.empty())
                value = static_cast<uint16_t>(piece.size() >= 2 ? HexDigitValue(piece[0], 0) * 16 + HexDigitValue(piece[1], 0)
                                                                : HexDigitValue(piece[0], 0));
            first = false;
        } else if (!piece.empty()) {
            // The length test keeps a lone quote from counting as both ends, where size() - 2
            // would wrap around.
            const bool quoted = piece.size() >= 2 && piece.front() == u'\'' && piece.back() == u'\'';
            entries.emplace_back(quoted ? piece.substr(1, piece.size() - 2) : piece);
        }
        if (semi == std::u16string_view::npos)
            return;
        start = semi + 1;
    }
}

std::vector<VPLDefaultData> ParseDefaultsList(std::u16string_view text)
{
    std::vector<VPLDefaultData> defaults;
    for (const std::u16string_view piece : SplitJobListOutsideQuotes(text, u';')) {
        // The first '=' divides the piece, so "a=b=c" gives the name "a" and the value "b=c". A
        // piece without '=' becomes a value with an empty name, which FormatDefaultsStatement
        // leaves out.
        const size_t equals = piece.find(u'=');
        if (equals == std::u16string_view::npos)
            defaults.push_back({CString(), CString(piece)});
        else
            defaults.push_back({CString(piece.substr(0, equals)), CString(piece.substr(equals + 1))});
    }
    return defaults;
}

CString FormatImagesStatement(const CStringArray& images)
{
    std::vector<CString> names;
    // Empty names are dropped before joining, so they leave no doubled ';' and a list of nothing
    // but empty names writes no statement.
    for (const CString& name : images)
        if (!name.empty())
            names.push_back(name);
    return names.empty() ? CString() : WrappedJobList(u"IMAGES={", names, false);
}

CString FormatBookmarkStatement(uint16_t value, const CStringArray& entries)
{
    if (entries.empty())
        return CString();
    std::vector<CString> quoted;
    for (const CString& entry : entries)
        quoted.push_back(u"'" + entry + u"'");
    // The value stands before the first entry, so that entry needs a ';' too: 31 with "a" and "b"
    // gives BOOKMARK={1f;'a';'b'}.
    return WrappedJobList(platform::Format(u"BOOKMARK={%02x", static_cast<uint32_t>(value)), quoted, true);
}

CString FormatDocumentsStatement(const CStringArray& documents)
{
    if (documents.empty())
        return CString();
    CString out(u"DOCUMENTS={");
    for (size_t i = 0; i < documents.size(); ++i)
        out += (i > 0 ? u";" : u"") + documents[i];
    return out + u"}";
}

CString FormatDefaultsStatement(const std::vector<VPLDefaultData>& defaults)
{
    CString out;
    for (const VPLDefaultData& d : defaults)
        if (!d.name.empty())
            out += (out.empty() ? u"" : u";") + d.name + u"=" + d.value;
    return out.empty() ? CString() : u"DEFAULTS={" + out + u"}";
}

JobOfficePrinter ParseOfficeStatement(std::u16string_view text)
{
    JobOfficePrinter office;
    // A statement that breaks off early leaves this switch off, whereas FormatOfficeStatement
    // counts it as on among the defaults.
    office.secondSwitch = false;
    size_t i = 0;
    // Reading past the end gives 0, which matches no delimiter, so the checks below need no bounds
    // test of their own.
    auto at = [&](size_t k) { return k < text.size() ? text[k] : char16_t{0}; };
    // The name: quoted with doubled quotes inside, or up to ',' or '}'.
    if (at(0) == u'\'' || at(0) == u'"') {
        const char16_t quote = text[0];
        for (i = 1; i < text.size(); ++i) {
            if (text[i] == quote) {
                // A doubled quote stands for one quote in the name: 'O''Neil' is read as O'Neil.
                if (at(i + 1) != quote)
                    break;
                ++i;
            }
            // Units beyond 260 are dropped but still scanned, so the fields after the name are
            // found in their place.
            if (office.name.size() < 260)
                office.name += text[i];
        }
        ++i;
        if (at(i) != u',')
            return office;
    } else {
        for (; i < text.size() && text[i] != u',' && text[i] != u'}'; ++i)
            if (office.name.size() < 260)
                office.name += text[i];
        if (at(i) != u',')
            return office;
    }
    for (++i; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'}')
            return office;
        if (c == u',')
            break;
        // Other characters before the ',' are skipped, and the last 0 or 1 decides. The second
        // switch is stricter: there a character other than 0, 1 or ',' ends the reading.
        if (c == u'1' || c == u'0')
            office.firstSwitch = c == u'1';
    }
    for (++i; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'1' || c == u'0')
            office.secondSwitch = c == u'1';
        else if (c == u',')
            break;
        else
            return office;
    }
    for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        office.number = static_cast<uint32_t>(std::min<uint64_t>(office.number * 10ull + (text[i] - u'0'), 0xFFFFFFFFull));
    return office;
}

CString FormatOfficeStatement(const JobOfficePrinter& office)
{
    if (office.name.empty() && !office.firstSwitch && office.number == 0 && office.secondSwitch)
        return CString();
    CString name;
    // Quotes in the name are doubled, as ParseOfficeStatement expects: O'Neil with switches 1 and
    // 0 and number 25 gives OFFICE={'O''Neil',1,0,25}.
    for (const char16_t c : office.name) {
        if (c == u'\'')
            name += u'\'';
        name += c;
    }
    return u"OFFICE={'" + name + u"'"
        + platform::Format(u",%u,%u,%u}", office.firstSwitch ? 1u : 0u, office.secondSwitch ? 1u : 0u, office.number);
}
