/*
 * Reads and writes the block statements of the job setup file, in pairs of one parser and one
 * formatter for each statement. The parsers walk the text with an index that small helpers move
 * past what they read, and stop at the first thing that does not fit, keeping what was read until
 * then. The formatters leave out empty statements and often trailing fields too, so the parsers
 * must accept a statement that ends early. Quoting and number forms have to match on both sides,
 * or a written job would not read back the same.
 */
#include "job/JobSetupBlocks.h"

#include <algorithm>

#include "core/FileNames.h"
#include "core/NumberTexts.h"
#include "job/JobTextQuoting.h"
#include "job/JobValueStatements.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"

namespace {

constexpr size_t kOrderSetNameChars = 127;

bool IsOrderDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsOrderLetterOrDigit(char16_t c)
{
    return IsOrderDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The digits at `i` (at most nine, so that they stay in 32 bits); `i` moves
// past every digit.
uint32_t ReadBlockNumber(std::u16string_view text, size_t& i)
{
    // Without a digit the result is 0 and `i` stays. "12345678901" gives 123456789, with `i` past
    // all eleven digits, so the next field is still found.
    uint32_t value = 0;
    for (size_t n = 0; i < text.size() && IsOrderDigit(text[i]); ++i, ++n)
        if (n < 9)
            value = value * 10 + static_cast<uint32_t>(text[i] - u'0');
    return value;
}

// Past the end this gives 0, which matches no delimiter, so the parsers can look ahead without
// testing the length each time.
char16_t BlockAt(std::u16string_view text, size_t i)
{
    return i < text.size() ? text[i] : char16_t{0};
}

// Template names and texts: single quotes around, doubled inside.
CString ReadDoubledQuoteText(std::u16string_view text, size_t& i, std::u16string_view ends, size_t limit)
{
    CString out;
    // Without an opening quote the text runs to one of `ends`, which then stays unread for the
    // caller.
    const bool quoted = BlockAt(text, i) == u'\'';
    if (quoted)
        ++i;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        // 'O''Neil' gives O'Neil: a doubled quote stands for one, and a single one closes the
        // text. In unquoted text a single quote is an ordinary character.
        if (c == u'\'' && (quoted || BlockAt(text, i + 1) == u'\'')) {
            if (BlockAt(text, i + 1) != u'\'') {
                ++i;
                break;
            }
            ++i;
        } else if (!quoted && ends.find(c) != std::u16string_view::npos) {
            break;
        }
        // Characters over the limit are dropped but still passed, so that `i` ends up behind the
        // whole field.
        if (out.size() < limit)
            out += text[i];
    }
    return out;
}

CString DoubledQuotes(std::u16string_view text)
{
    CString out;
    for (const char16_t c : text) {
        if (c == u'\'')
            out += u'\'';
        out += c;
    }
    return out;
}

// A banner field up to ',' or '}' outside quotes, its quotes and escapes
// removed: the writer quotes a text that holds a comma.
CString ReadBannerText(std::u16string_view text, size_t& i, size_t limit)
{
    // Without a delimiter the search result lies past the end, so it is cut to the length. `i` is
    // left on the delimiter, which the caller tests.
    const size_t end = std::min(FindOutsideJobQuotes(text, u",})", i), text.size());
    const CString value = UnquoteJobValue(text.substr(i, end - i), limit);
    i = end;
    return value;
}

// Value quoting, and a ')' quoted too: it ends the banner's lines.
CString QuoteBannerText(std::u16string_view text, size_t limit)
{
    text = text.substr(0, limit);
    // Quotes are forced for a ')', as ReadBannerText would otherwise stop there and lose the rest.
    return text.find(u')') == std::u16string_view::npos ? QuoteJobStatementValue(text, limit) : QuotedJobText(text, u'\'');
}

uint32_t ReadBannerNumber(std::u16string_view text, size_t& i)
{
    return ReadBlockNumber(text, i);
}

}  // namespace

// A state machine over single characters: 0 reads a set's name, 1 waits for its first position, 2
// is inside a number, 3 is after a separator, and 4 stands between sets. "A{0,2},B{1}}" gives A
// with 0 and 2, then B with 1, and the last '}' ends the reading. A set is appended only at its
// own '}', so one cut off in the middle is lost while those before it stay.
void ParseOrderStatement(std::u16string_view text, std::vector<JobSetOrderArray>& order)
{
    int state = 0;
    CString name;
    JobSetOrderArray current;
    bool haveCurrent = false;
    uint32_t number = 0;
    // The number in hand is stored only when the next one starts or the set closes, since more
    // digits may follow.
    auto finishNumber = [&] {
        if (haveCurrent)
            current.positions.push_back(number);
    };
    for (const char16_t c : text) {
        const bool digit = IsOrderDigit(c);
        switch (state) {
        case 0:
            // Commas and spaces are left out of a name, and characters past the limit are dropped.
            if (c == u'{')
                state = 1;
            else if (c == u'}')
                return;
            else if (c != u',' && c != u' ' && name.size() < kOrderSetNameChars)
                name += c;
            break;
        case 1:
            if (digit) {
                current = JobSetOrderArray{name, {}};
                haveCurrent = true;
                number = static_cast<uint32_t>(c - u'0');
                state = 2;
            } else if (c == u'}') {
                // "A{}" is kept as a set without positions.
                order.push_back(JobSetOrderArray{name, {}});
                state = 4;
            } else if (c != u' ') {
                return;
            }
            break;
        case 2:
        case 3:
            if (digit) {
                // A digit after a separator starts a new number. Several separators in a row, or
                // one before the '}', therefore add no position.
                if (state == 3) {
                    finishNumber();
                    number = 0;
                }
                // Past nine digits a position names no form.
                number = number >= 100000000u ? 999999999u : number * 10 + static_cast<uint32_t>(c - u'0');
                state = 2;
            } else if (c == u',' || c == u' ') {
                state = 3;
            } else if (c == u'}') {
                finishNumber();
                if (haveCurrent)
                    order.push_back(std::move(current));
                haveCurrent = false;
                state = 4;
            } else {
                return;
            }
            break;
        default:
            if (IsOrderLetterOrDigit(c)) {
                // The first letter or digit already belongs to the next set's name, so it is
                // stored before going back to state 0.
                name = CString(1, c);
                state = 0;
            } else if (c != u',' && c != u' ') {
                return;
            }
            break;
        }
    }
}

// Positions are translated through `written`: with {0, -1, 1}, the positions 0, 1 and 2 come out
// as "0,1". A set whose positions all drop out is still written, with empty braces.
CString FormatOrderStatement(const std::vector<JobSetOrderArray>& order, const std::vector<int>& written)
{
    if (order.empty())
        return CString();
    CString out = u"ORDER={";
    bool firstSet = true;
    for (const JobSetOrderArray& set : order) {
        // After the first set a name is read from its first letter or digit:
        // what stands before would end the statement.
        std::u16string_view name = set.name;
        if (!firstSet) {
            while (!name.empty() && !IsOrderLetterOrDigit(name.front()))
                name.remove_prefix(1);
            // A later set whose name has no letter or digit is left out whole.
            if (name.empty())
                continue;
        }
        firstSet = false;
        out += CString(name) + u"{";
        bool first = true;
        for (const uint32_t position : set.positions) {
            if (position >= written.size() || written[position] < 0)
                continue;
            out += (first ? u"" : u",") + platform::Format(u"%d", written[position]);
            first = false;
        }
        out += u"}";
    }
    return out + u"}";
}

void ParseVfuList(std::u16string_view text, OCArray<vfuEntry>& table)
{
    // The table only grows here; a longer one keeps its size, and rows not named in the text keep
    // their entries.
    if (table.GetSize() < 11)
        table.SetSize(11);
    // The text is first split at each ';' and then applied. An item without a comma becomes an
    // empty pair if a ';' follows, and is ignored if it is the last.
    std::vector<std::pair<std::u16string_view, std::u16string_view>> items;
    for (;;) {
        const size_t semi = text.find(u';');
        const std::u16string_view item = text.substr(0, semi);
        const size_t comma = item.find(u',');
        if (comma != std::u16string_view::npos)
            items.emplace_back(item.substr(0, comma), item.substr(comma + 1));
        else if (semi != std::u16string_view::npos)
            items.emplace_back(std::u16string_view(), std::u16string_view());
        if (semi == std::u16string_view::npos)
            break;
        text = text.substr(semi + 1);
    }
    for (const auto& [channel, line] : items) {
        // An empty channel ends the reading, so of three items with an empty one in the middle
        // only the first is applied.
        if (channel.empty())
            return;
        const char16_t c = channel.front();
        // The row comes from the channel's place in kVfuChannels, not from the order in the text;
        // when a channel comes twice, the later line wins.
        const size_t row = kVfuChannels.find(c);
        if (row == std::u16string_view::npos)
            return;
        table[static_cast<int>(row)] = vfuEntry{c, TextToInt(line)};
    }
}

CString FormatVfuStatement(const OCArray<vfuEntry>& table)
{
    CString out;
    for (int i = 0; i < table.GetSize(); ++i)
        if (const vfuEntry& entry = table[i]; entry.channel != 0)
            out += (out.empty() ? u"" : u";") + CString(1, entry.channel) + platform::Format(u",%d", entry.line);
    return out.empty() ? CString() : u"VFU={" + out + u"}";
}

// Fills the template field by field and returns where the text ends.
// {12.3,'Card''s'/01,-500,250,'x'} gives number 12, minor 3, the name Card's, the second flag
// alone, the offsets -500 and 250, and the text x.
void ParseTemplateStatement(std::u16string_view line, JobTemplate& t)
{
    const size_t equals = line.find(u'=');
    const size_t open = line.find(u'{');
    // The length test keeps the subtraction below from wrapping round when the '{' is the last
    // character.
    if (equals == std::u16string_view::npos || open == std::u16string_view::npos || line.size() < open + 2)
        return;
    // The line's last character (its '}') is never part of a field.
    const std::u16string_view text = line.substr(open + 1, line.size() - open - 2);
    size_t i = 0;
    t.number = ReadBlockNumber(text, i);
    t.minor = 0;
    if (BlockAt(text, i) == u'.') {
        ++i;
        t.minor = ReadBlockNumber(text, i);
        if (t.minor >= 5)
            t.minor = 0;
    }
    // Optional fields are cleared before the first early return, so a short statement leaves no
    // old values in them. The name is not cleared: it stays when no comma follows the number.
    t.firstOffset = 0;
    t.firstNegative = false;
    t.secondOffset = 0;
    t.flags[0] = t.flags[1] = false;
    t.text.clear();
    if (BlockAt(text, i) != u',')
        return;
    ++i;
    t.name = ReadDoubledQuoteText(text, i, u",}", 127);
    if (BlockAt(text, i) == u'/') {
        ++i;
        // One digit sets only the first flag, and the second stays false from the clearing above.
        for (bool& flag : t.flags) {
            const char16_t c = BlockAt(text, i);
            if (c != u'0' && c != u'1')
                break;
            flag = c == u'1';
            ++i;
        }
    }
    // One other character may stand before the comma; it is skipped, and a second one ends the
    // reading.
    if (BlockAt(text, i) != u',') {
        ++i;
        if (BlockAt(text, i) != u',')
            return;
    }
    ++i;
    t.firstNegative = BlockAt(text, i) == u'-';
    if (t.firstNegative)
        ++i;
    t.firstOffset = ReadBlockNumber(text, i);
    if (BlockAt(text, i) != u',')
        return;
    ++i;
    const char16_t sign = BlockAt(text, i);
    // A leading space or plus is accepted besides the minus. The digits are read without a sign,
    // which is applied afterwards.
    if (sign == u' ' || sign == u'+' || sign == u'-')
        ++i;
    const auto second = static_cast<int32_t>(ReadBlockNumber(text, i));
    t.secondOffset = sign == u'-' ? -second : second;
    if (BlockAt(text, i) != u',')
        return;
    ++i;
    t.text = ReadDoubledQuoteText(text, i, u",}", 95);
}

CString FormatTemplateStatement(const JobTemplate& t)
{
    using platform::Format;
    if (t.name.empty())
        return CString();
    // Minor 3 of number 12 gives "12.3", 5 gives "12.0", and 0 gives just "12".
    const CString identity = t.minor >= 1 && t.minor <= 4 ? Format(u"%u.%u", t.number, t.minor)
        : t.minor == 5                                    ? Format(u"%u.0", t.number)
                                                          : Format(u"%u", t.number);
    const CString flags = !t.flags[0] && !t.flags[1] ? u"" : !t.flags[1] ? u"/1" : t.flags[0] ? u"/11" : u"/01";
    // The name is cut before its quotes are doubled, so the cut cannot split a doubled pair.
    const CString head = u"TEMPLATE={" + identity + u",'" + DoubledQuotes(t.name.substr(0, 255)) + u"'" + flags;
    const CString text = t.text.empty() ? CString() : u",'" + DoubledQuotes(t.text) + u"'";
    const int32_t first = t.firstNegative ? -static_cast<int32_t>(t.firstOffset) : static_cast<int32_t>(t.firstOffset);
    // The offsets are written as a pair even when one is 0, as the parser finds them by position.
    if (t.firstOffset != 0 || t.secondOffset != 0)
        return head + Format(u",%d,%d", first, t.secondOffset) + text + u"}";
    // The text is read only after both offsets, so zeros hold their places when there is a text.
    return head + (text.empty() ? CString() : u",0,0" + text) + u"}";
}

CString ParseProfileStatement(std::u16string_view line)
{
    const size_t open = line.find(u'{');
    if (line.find(u'=') == std::u16string_view::npos || open == std::u16string_view::npos || line.size() < open + 2)
        return CString();
    // What lies between the first '{' and the line's last character is taken as it stands, without
    // unquoting.
    return CString(line.substr(open + 1, line.size() - open - 2));
}

CString FormatProfileStatement(const CString& profile)
{
    return profile.empty() ? CString() : u"PROFILE={" + profile + u"}";
}

// Reads the fields in the fixed order in which FormatBannerStatement writes them. Fields after the
// point where the statement ends keep the values they had in `b`, apart from the count, which is
// set to -1 at the start.
void ParseBannerStatement(std::u16string_view line, JobBanner& b)
{
    b.count = -1;
    const auto value = JobStatementValue(line);
    if (!value)
        return;
    b.lines.clear();
    const std::u16string_view text = *value;
    if (BlockAt(text, 0) != u'{')
        return;
    size_t i = 1;
    if (BlockAt(text, 1) == u'(') {
        i = 2;
        while (i < text.size() && text[i] != u')' && text[i] != u'}') {
            const CString item = ReadBannerText(text, i, 260);
            // An empty item counts only before a comma: "(a,,b)" gives three lines, "(a,)" just
            // one.
            if (!item.empty() || BlockAt(text, i) == u',')
                b.lines.push_back(item);
            if (BlockAt(text, i) == u',')
                ++i;
        }
        if (BlockAt(text, i) == u')')
            ++i;
    }
    // Each further field needs its comma: it is passed when present, and otherwise the parser
    // returns.
    auto next = [&] {
        if (BlockAt(text, i) != u',')
            return false;
        ++i;
        return true;
    };
    if (!next())
        return;
    // The count is written as an unsigned 16-bit number, so 65535 comes back as -1 through this
    // cast.
    b.count = static_cast<int16_t>(ReadBannerNumber(text, i));
    uint8_t* const s = b.switches;
    if (!next())
        return;
    s[0] = static_cast<uint8_t>(ReadBannerNumber(text, i));
    if (!next())
        return;
    s[1] = static_cast<uint8_t>(ReadBannerNumber(text, i));
    if (!next())
        return;
    b.texts[0] = ReadBannerText(text, i, 32);
    if (!next())
        return;
    b.texts[1] = ReadBannerText(text, i, 32);
    if (!next())
        return;
    b.p = static_cast<uint16_t>(ReadBannerNumber(text, i));
    // The second number is optional: "7:2" sets both, "7" leaves q as it was.
    if (BlockAt(text, i) == u':') {
        ++i;
        b.q = static_cast<uint16_t>(ReadBannerNumber(text, i));
    }
    if (!next())
        return;
    s[2] = static_cast<uint8_t>(ReadBannerNumber(text, i));
    if (!next())
        return;
    b.path = ReadBannerText(text, i, 261);
    if (!next())
        return;
    b.texts[2] = ReadBannerText(text, i, 32);
    if (!next())
        return;
    b.texts[3] = ReadBannerText(text, i, 32);
    if (!next())
        return;
    b.m = static_cast<int16_t>(ReadBannerNumber(text, i));
    if (!next())
        return;
    s[3] = static_cast<uint8_t>(ReadBannerNumber(text, i));
    if (!next())
        return;
    b.texts[4] = ReadBannerText(text, i, 104);
    if (!next())
        return;
    s[4] = static_cast<uint8_t>(ReadBannerNumber(text, i));
}

// Writes the banner only as far as its last set switch requires, since the parser takes fields by
// position. With switches[1] the highest one set, the statement ends after p and q; texts and the
// path beyond that point are not written.
CString FormatBannerStatement(const JobBanner& b)
{
    using platform::Format;
    // A count below 1 alone does not drop the statement: lines, switches[0] or switches[2] are
    // enough to have it written.
    if (b.count < 1 && !b.switches[0] && !b.switches[2] && b.lines.empty())
        return CString();
    // An empty line would not read back.
    CString lines;
    bool first = true;
    for (const CString& line : b.lines) {
        // A line that gives no name here is skipped without its comma, so the remaining ones close
        // up.
        const std::u16string_view name = WholeFileNamePart(line);
        if (name.empty())
            continue;
        lines += (first ? u"" : u",") + QuoteBannerText(name, 260);
        first = false;
    }
    auto text = [](const CString& t) { return QuoteBannerText(t, 261); };
    const auto sw = [&](int k) { return static_cast<uint32_t>(b.switches[k]); };
    // Numbers are read as digits: the 16-bit values are written unsigned.
    CString out = u"BANNER={(" + lines + u")" + Format(u",%u,%u", static_cast<uint32_t>(static_cast<uint16_t>(b.count)), sw(0));
    // From here each test looks at the switches still to come, and closes the statement when none
    // of them is set.
    if (!b.switches[4] && !b.switches[3] && !b.switches[2] && !b.switches[1])
        return out + u"}";
    out += Format(u",%u,", sw(1)) + text(b.texts[0]) + u"," + text(b.texts[1])
        + (b.q >= 1 ? Format(u",%u:%u", static_cast<uint32_t>(b.p), static_cast<uint32_t>(b.q))
                    : Format(u",%u", static_cast<uint32_t>(b.p)));
    if (!b.switches[4] && !b.switches[3] && !b.switches[2])
        return out + u"}";
    out += Format(u",%u,", sw(2)) + text(b.path) + u"," + text(b.texts[2]) + u"," + text(b.texts[3])
        + Format(u",%u", static_cast<uint32_t>(static_cast<uint16_t>(b.m)));
    if (!b.switches[4] && !b.switches[3])
        return out + u"}";
    out += Format(u",%u,", sw(3)) + QuoteJobText(b.texts[4]);
    if (!b.switches[4])
        return out + u"}";
    return out + Format(u",%u}", sw(4));
}
