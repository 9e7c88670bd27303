/*
 * Reads the value part of job setup statement lines into numbers, flags, words and small
 * structures, and writes the crop marks statement back as text. JobStatementValue cuts out the
 * value; the parsers then match it against fixed words, split it at commas outside quotes, or walk
 * it unit by unit. Fields are converted by UnquoteJobValue or one of the number readers. No state
 * is kept between calls: results go to the return value or the passed target. Whether an absent
 * value resets the target or leaves it alone differs between parsers, so the order of resets and
 * early returns matters.
 */
#include "job/JobValueStatements.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/NumberTexts.h"
#include "platform/text/Numbers.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"

namespace {

size_t FindJobSeparatorOutsideQuotes(std::u16string_view text, char16_t separator, size_t start = 0)
{
    // The one-unit view points at the parameter itself, which lives until the call returns.
    return FindOutsideJobQuotes(text, std::u16string_view(&separator, 1), start);
}

// Split at every comma outside quotes: a value the writer quoted keeps its
// commas.
std::vector<std::u16string_view> SplitJobValueAtCommas(std::u16string_view text)
{
    // The result has at least one part, even for an empty text, so callers may use the first part
    // unchecked. Empty fields are kept: "a,,b" gives three parts and "a," gives two. The parts are
    // views into `text` and must not outlive it.
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = FindJobSeparatorOutsideQuotes(text, u',', start);
        if (comma == std::u16string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// Digits after an optional '-' (negating when `sign`, passed over
// otherwise); `i` moves past them.
int64_t ReadStampNumber(std::u16string_view text, size_t& i, bool sign)
{
    // Without digits the result is 0 and `i` moves past a '-' at most, so a caller that loops has
    // to move on by itself. "-12" gives -12 with `sign` and 12 without.
    bool negative = false;
    if (i < text.size() && text[i] == u'-') {
        negative = sign;
        ++i;
    }
    int64_t value = 0;
    // Capping at each digit keeps the product far inside 64 bits, so a digit run of any length
    // cannot overflow.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), 0xFFFFFFFFll);
    return negative ? -value : value;
}

// A stamp text: quoted with doubled quotes inside, or up to ','.
CString ReadStampText(std::u16string_view text, size_t& i)
{
    // The doubled quote is the escape here, unlike the backslash that FindOutsideJobQuotes
    // honours: 'it''s' reads as it's.
    CString out;
    if (i < text.size() && (text[i] == u'\'' || text[i] == u'"')) {
        const char16_t quote = text[i++];
        for (; i < text.size(); ++i) {
            if (text[i] == quote) {
                if (i + 1 < text.size() && text[i + 1] == quote) {
                    out += quote;
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            out += text[i];
        }
    }
    // Takes an unquoted text whole, and after a closing quote whatever still stands before the
    // comma. The cursor therefore ends on a comma or at the end of the text, where the next
    // field's check expects it.
    for (; i < text.size() && text[i] != u','; ++i)
        out += text[i];
    return out;
}

}  // namespace

size_t FindOutsideJobQuotes(std::u16string_view text, std::u16string_view separators, size_t start)
{
    // The scan begins with no open quote, so `start` has to lie outside a quoted run. A quote that
    // is never closed hides the separators after it, and the result is npos.
    char16_t quote = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (quote) {
            // The unit after a backslash is skipped, so an escaped quote does not close the run:
            // in 'a\',b',c the comma found is the one before c. Outside quotes a backslash is an
            // ordinary unit.
            if (c == u'\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (separators.find(c) != std::u16string_view::npos) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

uint32_t TextToUnsigned(std::u16string_view text)
{
    const CString trimmed = platform::Trim(text);
    // A negative number goes through the signed reader and keeps its bit pattern, so -1 comes out
    // as 4294967295.
    if (!trimmed.empty() && trimmed.front() == u'-')
        return static_cast<uint32_t>(TextToInt(trimmed));
    uint64_t value = 0;
    // Skips a single leading '+' and stops at the first unit that is not a digit: "+12ab" gives
    // 12, and a text without digits gives 0.
    for (size_t i = trimmed.empty() || trimmed.front() != u'+' ? 0 : 1; i < trimmed.size(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            break;
        value = std::min<uint64_t>(value * 10 + (trimmed[i] - u'0'), 0xFFFFFFFFull);
    }
    return static_cast<uint32_t>(value);
}

std::optional<CString> JobStatementValue(std::u16string_view line)
{
    // Only the first '=' separates, so a value may hold more of them: "K=a=b" gives "a=b". An
    // empty value is still a value; the parsers tell it apart from a missing '='.
    const size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos)
        return std::nullopt;
    return CString(platform::Trim(line.substr(equals + 1)));
}

bool ParseYesFlag(std::u16string_view line, bool acceptOne)
{
    const auto value = JobStatementValue(line);
    return value && (platform::EqualsNoCase(*value, u"YES") || (acceptOne && *value == u"1"));
}

int16_t ParseShortValue(std::u16string_view line)
{
    // Only the low 16 bits stay: 40000 becomes -25536.
    return static_cast<int16_t>(ParseIntValue(line));
}

int32_t ParseIntValue(std::u16string_view line)
{
    const auto value = JobStatementValue(line);
    return value ? TextToInt(*value) : 0;
}

CString ParseTextValue(std::u16string_view line)
{
    const auto value = JobStatementValue(line);
    return value ? UnquoteJobValue(*value) : CString();
}

int32_t ParseStapleDetails(std::u16string_view line)
{
    const auto value = JobStatementValue(line);
    if (!value)
        return 0;
    // The words match in exact case, and an unknown word gives the same 0 as a missing value.
    return *value == u"SINGLELANDSCAPE" ? 1 : *value == u"SINGLEPORTRAIT" ? 2 : *value == u"DUALLANDSCAPE" ? 3 : 0;
}

int ParseOrientationWord(std::u16string_view line)
{
    // The position of a word is the number returned, so the order of this list is part of the
    // result.
    constexpr std::array<std::u16string_view, 4> kJobOrientationWords = {u"LANDSCAPE", u"PORTRAIT", u"INVLANDSCAPE",
                                                                         u"INVPORTRAIT"};
    const auto value = JobStatementValue(line);
    for (size_t i = 0; value && i < kJobOrientationWords.size(); ++i)
        if (*value == kJobOrientationWords[i])
            return static_cast<int>(i);
    return 4;
}

int32_t ParseDuplexWord(std::u16string_view line)
{
    const auto value = JobStatementValue(line);
    if (!value)
        return 0;
    // Exact match, with a single blank between the two words; anything else is 0.
    return *value == u"DUPLEX" ? 1 : *value == u"TUMBLE DUPLEX" ? 2 : 0;
}

void ParseContainerStatement(std::u16string_view line, bool (&containers)[kContainerCount])
{
    // The position of a word is its index in `containers`, so the list has to keep the order of
    // the container constants.
    constexpr std::array<std::u16string_view, kContainerCount> kJobContainerWords = {
        u"OFFICE", u"THIN", u"BOTH", u"YES", u"DISTILLER", u"VPLIDE", u"VIEWER", u"PRINTSP"};
    // Cleared before the value is looked at, so a missing or unknown word leaves all containers
    // off.
    std::fill(std::begin(containers), std::end(containers), false);
    const auto value = JobStatementValue(line);
    for (size_t i = 0; value && i < kJobContainerWords.size(); ++i)
        if (*value == kJobContainerWords[i])
            containers[i] = true;
    // The switch at kContainerBoth also turns on the one at kContainerYes, so this has to follow
    // the word search.
    if (containers[kContainerBoth])
        containers[kContainerYes] = true;
}

void ParseAdvanceStatement(std::u16string_view line, bool pdfPagesAsData, bool& advance, bool& noAdvance)
{
    advance = false;
    const auto value = JobStatementValue(line);
    if (!value)
        return;
    // `noAdvance` is written only in this mode and otherwise keeps what the caller had. The match
    // is exact: "no" sets it, while "NO" or any other value clears it.
    if (pdfPagesAsData)
        noAdvance = *value == u"no";
    advance = platform::EqualsNoCase(*value, u"YES");
}

CString ParseFifthColourStatement(std::u16string_view line)
{
    const auto value = JobStatementValue(line);
    if (!value)
        return CString();
    // The name ends at the first comma, whatever follows it.
    std::u16string_view name = std::u16string_view(*value).substr(0, value->find(u','));
    // The length check keeps a lone quote mark from counting as both the opening and the closing
    // one.
    if (name.size() >= 2 && (name.front() == u'\'' || name.front() == u'"') && name.back() == name.front())
        name = name.substr(1, name.size() - 2);
    // The limit of 67 units applies after the quotes are gone.
    return CString(name.substr(0, 67));
}

std::vector<AccountLogging> ParseAccountLogStatement(std::u16string_view line)
{
    std::vector<AccountLogging> list;
    const auto value = JobStatementValue(line);
    if (!value)
        return list;
    // Declared outside the loop on purpose of the result: an item without a colon takes the name
    // of the item before it, so "a:1,2" gives a with 1 and a with 2.
    AccountLogging element;
    for (const std::u16string_view item : SplitJobValueAtCommas(*value)) {
        // Only the first colon outside quotes divides the item; "a:b:c" gives the name a and the
        // value b:c.
        const size_t colon = FindJobSeparatorOutsideQuotes(item, u':');
        std::u16string_view valuePart = item;
        if (colon != std::u16string_view::npos) {
            element.name = UnquoteJobValue(item.substr(0, colon));
            valuePart = item.substr(colon + 1);
        }
        element.value = UnquoteJobValue(valuePart);
        list.push_back(element);
    }
    return list;
}

void ParseVoruVodStatement(std::u16string_view line, std::vector<int32_t> (&lists)[2])
{
    const size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos)
        return;
    // Without '=' the function has already returned and both lists keep their contents; from here
    // on they are replaced, even by nothing.
    lists[0].clear();
    lists[1].clear();
    const std::u16string_view text = line.substr(equals + 1);
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == u' ')
            ++i;
    };
    // Expects `i` on the '[' and leaves it behind the ']' or at the end of the text. "[1, -2]"
    // gives 1 and -2. The check for ']' before each number means that "[]" and a comma before the
    // bracket add no 0.
    auto readList = [&](std::vector<int32_t>& list) {
        ++i;  // '['
        for (;;) {
            skipBlanks();
            if (i >= text.size())
                return;
            if (text[i] == u']') {
                ++i;
                return;
            }
            const int64_t value = ReadStampNumber(text, i, true);
            // The reader returns up to 4294967295 in either direction, so the value is clamped
            // rather than wrapped into 32 bits.
            list.push_back(static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
            skipBlanks();
            if (i < text.size() && text[i] == u']') {
                ++i;
                return;
            }
            // Passes over the separator, whatever unit it is. This step also guarantees progress:
            // on a unit that is no digit the number reader does not move, and without it the loop
            // would never end.
            if (i < text.size())
                ++i;
        }
    };
    skipBlanks();
    if (i < text.size() && text[i] == u'[')
        readList(lists[0]);
    skipBlanks();
    // The second list needs ",[" with nothing between the two; blanks may stand only before the
    // comma. It is read even when the first list is absent.
    if (i + 1 < text.size() && text[i] == u',' && text[i + 1] == u'[') {
        ++i;
        readList(lists[1]);
    }
}

void ParseStampsStatement(std::u16string_view line, JobStamp& stamp)
{
    const auto value = JobStatementValue(line);
    if (!value)
        return;
    // The old stamp is dropped only once a value exists; a line without '=' leaves it untouched.
    stamp = JobStamp{};
    const std::u16string_view text = *value;
    size_t i = 0;
    // Steps over the comma before a field. When it fails the cursor stays put, so the later calls
    // fail as well and the remaining fields keep their defaults: "10,20" sets x and y only.
    auto more = [&] {
        if (i >= text.size() || text[i] != u',')
            return false;
        ++i;
        return true;
    };
    stamp.x = static_cast<int32_t>(ReadStampNumber(text, i, true));
    if (more())
        stamp.y = static_cast<int32_t>(ReadStampNumber(text, i, true));
    // The sizes and the fields stored unsigned pass over a '-', so "-5" is read as 5.
    if (more())
        stamp.width = static_cast<uint32_t>(ReadStampNumber(text, i, false));
    if (more())
        stamp.height = static_cast<uint32_t>(ReadStampNumber(text, i, false));
    if (more())
        stamp.isVirtual = static_cast<uint8_t>(ReadStampNumber(text, i, false));
    if (more())
        stamp.type = static_cast<uint32_t>(ReadStampNumber(text, i, false));
    if (more())
        stamp.title = ReadStampText(text, i);
    if (more())
        stamp.contents = ReadStampText(text, i);
    if (more())
        stamp.colour = static_cast<uint32_t>(ReadStampNumber(text, i, false));
    // Set for any line with '=', even when the value is empty.
    stamp.present = true;
}

void ParsePageNumberStatement(std::u16string_view line, JobPageNumbering& numbering)
{
    // Only these three are reset. The other members keep their earlier values unless the line
    // carries a field for them.
    numbering.text1.clear();
    numbering.value = 0;
    numbering.on = false;
    const auto value = JobStatementValue(line);
    if (!value)
        return;
    std::vector<std::u16string_view> fields = SplitJobValueAtCommas(*value);
    // Fields past the sixth are dropped, which lets the default case below stand for the sixth
    // alone.
    if (fields.size() > 6)
        fields.resize(6);
    for (size_t f = 0; f < fields.size(); ++f) {
        const std::u16string_view field = fields[f].substr(0, 4095);
        switch (f) {
        // An empty number field leaves the member as it is, whereas an empty text field overwrites
        // its text.
        case 0: if (!field.empty()) numbering.value = TextToUnsigned(field); break;
        case 1: numbering.text1 = UnquoteJobValue(field); break;
        case 2: if (!field.empty()) numbering.next = TextToInt(field); break;
        case 3: numbering.text2 = UnquoteJobValue(field); break;
        case 4: if (!field.empty()) numbering.third = TextToUnsigned(field); break;
        default: if (!field.empty()) numbering.fourth = TextToUnsigned(field); break;
        }
    }
    numbering.on = true;
}

void ParseMailingOmrStatement(std::u16string_view line, JobMailingOmr& omr)
{
    // `values` is not reset here: its entries change only when the line has their field.
    omr.fourth = 0;
    omr.bytes[0] = omr.bytes[1] = 0;
    omr.seventh = 0;
    const auto value = JobStatementValue(line);
    if (!value)
        return;
    std::vector<std::u16string_view> fields = SplitJobValueAtCommas(*value);
    for (size_t f = 0; f < fields.size() && f < 7; ++f) {
        const std::u16string_view text = fields[f].substr(0, 31);
        // Fields 0, 3 and 6 use the unsigned reader so that large numbers keep their bits:
        // 4294967295 passes through `number` as -1 and is cast back to 4294967295 in `values`.
        const int32_t number = (f == 0 || f == 3 || f == 6) ? static_cast<int32_t>(TextToUnsigned(text))
                                                            : TextToInt(platform::TrimLeft(text));
        switch (f) {
        case 0:
        case 1:
        case 2: omr.values[f] = static_cast<uint32_t>(number); break;
        case 3: omr.fourth = number; break;
        case 4:
        // Only the low 8 bits are kept, so 257 is stored as 1.
        case 5: omr.bytes[f - 4] = static_cast<uint8_t>(number); break;
        default: omr.seventh = static_cast<uint32_t>(number); break;
        }
    }
}

bool ParsePdfInfoStatement(std::u16string_view line, JobPdfInfo& info)
{
    info = JobPdfInfo{};
    const auto value = JobStatementValue(line);
    if (!value)
        return true;
    // Start and Number read the leading number, After waits for a comma, and TextStart picks
    // Quoted or Unquoted by the first unit that is no blank. For 12,'a',b the value is 12 and the
    // texts are a and b.
    enum class State { Start, Number, After, TextStart, Quoted, Unquoted };
    State state = State::Start;
    CString number;
    CString text;
    char16_t quote = 0;
    size_t textIndex = 0;
    auto storeText = [&] {
        // Texts after the third are still parsed, so a bad unit among them is still reported, but
        // they are not stored.
        if (textIndex < 3)
            info.texts[textIndex] = text;
        ++textIndex;
        text.clear();
    };
    auto addToText = [&](char16_t c) {
        // Longer texts are cut at 127 units without failing the statement.
        if (text.size() < 127)
            text += c;
    };
    for (const char16_t c : *value) {
        const bool digit = c >= u'0' && c <= u'9';
        switch (state) {
        case State::Start:
            if (digit) {
                number = CString(1, c);
                state = State::Number;
            } else if (c != u' ') {
                return false;
            }
            break;
        case State::Number:
            if (digit) {
                // Eight digits are not a number the statement can hold.
                if (number.size() >= 7)
                    return false;
                number += c;
            } else if (c == u' ' || c == u',') {
                info.value = static_cast<uint32_t>(TextToInt(number));
                state = c == u',' ? State::TextStart : State::After;
            } else {
                return false;
            }
            break;
        case State::After:
            if (c == u',')
                state = State::TextStart;
            else if (c != u' ')
                return false;
            break;
        case State::TextStart:
            if (c == u'\'' || c == u'"') {
                quote = c;
                state = State::Quoted;
            } else if (c != u' ') {
                addToText(c);
                state = State::Unquoted;
            }
            break;
        case State::Quoted:
            // The first matching quote ends the text; neither doubling nor a backslash keeps it
            // open.
            if (c == quote) {
                storeText();
                state = State::After;
            } else {
                addToText(c);
            }
            break;
        case State::Unquoted:
            if (c == u',') {
                storeText();
                state = State::TextStart;
            } else {
                addToText(c);
            }
            break;
        }
    }
    // An unquoted text has no closing mark of its own, so one that ends with the value is stored
    // here.
    if (state == State::Unquoted)
        storeText();
    // Reached only when no unit was rejected; after a failure `on` keeps its default from the
    // reset above.
    info.on = true;
    return true;
}

std::vector<std::u16string_view> SplitJobValueFields(std::u16string_view value)
{
    // The fields are views into `value`, which the caller has to keep alive, and there is at least
    // one.
    return SplitJobValueAtCommas(value);
}

CString ExpandLineBreakEscapes(std::u16string_view text)
{
    CString out;
    for (size_t i = 0; i < text.size() && out.size() < 4095; ++i) {
        // A backslash before any other unit, or at the very end, is copied as it stands. The
        // output stops at 4095 units.
        if (text[i] == u'\\' && i + 1 < text.size() && (text[i + 1] == u'n' || text[i + 1] == u'r')) {
            out += text[i + 1] == u'n' ? u'\n' : u'\r';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

bool ReadDeliveryNumber(std::u16string_view field, uint32_t& number)
{
    // `number` is written only on success, so callers can rely on their own default when the field
    // is not numeric.
    const CString text = platform::Trim(field);
    if (!IsNumericText(text, true))
        return false;
    number = TextToUnsigned(text);
    return true;
}

}  // namespace

void ParseEmailStatement(std::u16string_view line, JobEmailAction& email)
{
    const auto value = JobStatementValue(line);
    if (!value)
        return;
    // The numbers are cleared, but the texts are not: a text the line does not supply keeps its
    // earlier content.
    email.numbers[0] = email.numbers[1] = 0;
    email.lastNumbers[0] = email.lastNumbers[1] = 0;
    const std::vector<std::u16string_view> fields = SplitJobValueAtCommas(*value);
    email.to = UnquoteJobValue(fields[0]);
    if (fields.size() < 2)
        return;
    const std::u16string_view pair = fields[1];
    const size_t point = pair.find(u'.');
    uint32_t first = 0;
    uint32_t second = 0;
    if (point == std::u16string_view::npos) {
        // The pair is taken whole or not at all: "3.15" gives 3 and 15, while a part that is not
        // numeric leaves both at 0.
        if (ReadDeliveryNumber(pair, first))
            email.numbers[0] = first;
    } else if (ReadDeliveryNumber(pair.substr(0, point), first) && ReadDeliveryNumber(pair.substr(point + 1), second)) {
        email.numbers[0] = first;
        email.numbers[1] = second;
    }
    // Texts one to four count only when a comma follows them; the fifth,
    // with its escapes, is the rest of the value when nothing follows.
    for (size_t t = 0; t < 5; ++t) {
        // The first two fields are the recipient and the number pair, so the texts start at the
        // third.
        const size_t f = t + 2;
        if (f >= fields.size())
            return;
        const bool last = f + 1 == fields.size();
        if (t < 4) {
            if (last)
                return;
            email.texts[t] = UnquoteJobValue(fields[f]);
        } else {
            // Line break escapes are expanded only when another field follows; a fifth text that
            // ends the value stays as UnquoteJobValue returns it.
            email.texts[4] = last ? UnquoteJobValue(fields[f]) : ExpandLineBreakEscapes(UnquoteJobValue(fields[f]));
            if (last)
                return;
        }
    }
    // The first field that is not numeric ends the reading, and the numbers not reached stay 0.
    for (size_t n = 0; n < 2 && n + 7 < fields.size(); ++n)
        if (!ReadDeliveryNumber(fields[n + 7], email.lastNumbers[n]))
            return;
}

void ParseLprStatement(std::u16string_view line, JobLprAction& lpr)
{
    // Reset before the value is checked, so a line without '=' also clears the earlier action.
    lpr = JobLprAction{};
    const auto value = JobStatementValue(line);
    if (!value)
        return;
    std::u16string_view rest = *value;
    // Two forms are read: a bracketed list of pairs with an optional extra text, or plain server,
    // queue and extra text.
    if (!rest.empty() && rest.front() == u'(') {
        const size_t close = FindJobSeparatorOutsideQuotes(rest, u')');
        // The list starts behind the '(', hence one less than `close`: in "(a,b)" the bracket is
        // at 4 and three units are taken. Without a ')' the list runs to the end.
        const std::u16string_view list = rest.substr(1, close == std::u16string_view::npos ? std::u16string_view::npos : close - 1);
        size_t start = 0;
        for (;;) {
            const size_t end = FindJobSeparatorOutsideQuotes(list, u';', start);
            const std::u16string_view pair = list.substr(start, end == std::u16string_view::npos ? end : end - start);
            const std::vector<std::u16string_view> names = SplitJobValueAtCommas(pair);
            // Pairs are joined as name;name with '~' between them, and the ';' is written even
            // without a second name: "(a,b;c)" becomes "a;b~c;". That ';' also keeps the list from
            // being empty after the first pair.
            if (!lpr.printerList.empty())
                lpr.printerList += u"~";
            lpr.printerList += UnquoteJobValue(platform::Trim(names[0])) + u";"
                + (names.size() > 1 ? UnquoteJobValue(platform::Trim(names[1])) : CString());
            if (end == std::u16string_view::npos)
                break;
            start = end + 1;
        }
        if (close == std::u16string_view::npos)
            return;
        rest = rest.substr(close + 1);
        // The extra text counts only when the comma follows the ')' directly.
        if (!rest.empty() && rest.front() == u',')
            lpr.extra = UnquoteJobValue(rest.substr(1));
        return;
    }
    const size_t first = FindJobSeparatorOutsideQuotes(rest, u',');
    lpr.server = UnquoteJobValue(rest.substr(0, first));
    if (first == std::u16string_view::npos)
        return;
    rest = rest.substr(first + 1);
    const size_t second = FindJobSeparatorOutsideQuotes(rest, u',');
    lpr.queue = UnquoteJobValue(rest.substr(0, second));
    if (second == std::u16string_view::npos)
        return;
    // The extra text runs to the end, commas and all.
    lpr.extra = UnquoteJobValue(rest.substr(second + 1));
}

void ParsePdfPrintStatement(std::u16string_view line, JobPdfPrint& print)
{
    const auto value = JobStatementValue(line);
    if (!value)
        return;
    const std::vector<std::u16string_view> fields = SplitJobValueAtCommas(*value);
    // Each of the first twelve fields counts only when a comma follows it;
    // the thirteenth is the rest of the value.
    for (size_t f = 0; f + 1 < fields.size() && f < 12; ++f) {
        if (f == 0) {
            print.printer = UnquoteJobValue(fields[0]);
        } else if (f <= 10) {
            uint32_t number = 0;
            // Fields 1 to 10 fill numbers 0 to 9. A field that is not numeric stores 0, while one
            // the line does not reach keeps its earlier number.
            print.numbers[f - 1] = ReadDeliveryNumber(fields[f], number) ? number : 0;
        } else {
            print.texts[0] = UnquoteJobValue(fields[f]);
        }
    }
    if (fields.size() >= 13) {
        size_t start = 0;
        // Adds up the twelve fields and their commas to find where the thirteenth begins, so the
        // text taken from there keeps its own commas.
        for (size_t f = 0; f < 12; ++f)
            start += fields[f].size() + 1;
        print.texts[1] = UnquoteJobValue(value->substr(start));
    }
}

void ParseCropMarksStatement(std::u16string_view line, const JobCropMarks& defaults, JobCropMarks& marks)
{
    // Sets the defaults for whatever the line leaves out. `on` is not touched here, and `first`
    // keeps its old value when there is no '='.
    marks.third = marks.hideTopMarks = false;
    marks.mode = 0;
    marks.length = defaults.length;
    marks.edgeOffset = defaults.edgeOffset;
    marks.horizontal = marks.vertical = 2;
    marks.thickness = 2;
    marks.colour = u"black";
    const auto value = JobStatementValue(line);
    if (!value)
        return;
    std::u16string_view rest = *value;
    // The next field, up to one of `ends`; `end` gets the separator (0 at
    // the end of the value) and the rest loses its leading blanks.
    char16_t end = 0;
    // Quotes have no meaning here. A field is cut to 31 units, but the rest still moves past the
    // whole of it.
    auto field = [&](std::u16string_view ends) {
        const size_t stop = rest.find_first_of(ends);
        const std::u16string_view text = rest.substr(0, std::min<size_t>(stop, 31));
        end = stop == std::u16string_view::npos ? char16_t{0} : rest[stop];
        rest = stop == std::u16string_view::npos ? std::u16string_view() : rest.substr(stop + 1);
        while (!rest.empty() && (rest.front() == u' ' || rest.front() == u'\t'))
            rest.remove_prefix(1);
        return text;
    };
    marks.first = TextToInt(field(u",:"));
    if (end == u':') {
        const char16_t digit = rest.empty() ? char16_t{0} : rest.front();
        // One digit carries both switches: 1 sets `third`, 2 sets `hideTopMarks` and 3 sets both.
        marks.third = digit == u'1' || digit == u'3';
        marks.hideTopMarks = digit == u'2' || digit == u'3';
        if (!rest.empty())
            rest.remove_prefix(1);
        // The digit was not read through `field`, so `end` is set by hand; only a comma directly
        // behind the digit lets the reading go on.
        end = !rest.empty() && rest.front() == u',' ? u',' : char16_t{0};
        if (end)
            rest.remove_prefix(1);
    }
    if (end != u',')
        return;
    marks.mode = TextToInt(field(u","));
    if (end != u',')
        return;
    marks.horizontal = static_cast<uint16_t>(TextToInt(field(u",")));
    if (end != u',')
        return;
    // A ';' here leads straight to the colour, so length and edge offset keep the defaults, as in
    // "1,0,2,2;red".
    marks.vertical = static_cast<uint16_t>(TextToInt(field(u",;")));
    if (end == u',') {
        marks.length = static_cast<uint16_t>(TextToInt(field(u",")));
        if (end != u',')
            return;
        // A negative offset is kept as its 16-bit pattern, -5 as 65531; FormatCropMarksStatement
        // casts it back to signed when writing.
        marks.edgeOffset = static_cast<uint16_t>(TextToInt(field(u",;")));
    }
    if (end == u';')
        marks.colour = CString(field(u","));
    // `end` comes from the colour when there was one, otherwise from the edge offset, so the
    // thickness follows either.
    if (end == u',')
        marks.thickness = static_cast<uint16_t>(TextToInt(field(u",")));
}

CString FormatCropMarksStatement(const JobCropMarks& marks)
{
    if (!marks.on)
        return CString();
    CString head = platform::FormatInteger(marks.first);
    // The inverse of the digit read by ParseCropMarksStatement; with neither switch set no ':' is
    // written.
    if (marks.third || marks.hideTopMarks)
        head += marks.third && marks.hideTopMarks ? u":3" : marks.third ? u":1" : u":2";
    CString out = u"CROPMARKS=" + head;
    // Length and edge offset are written only for a mode other than 0.
    if (marks.mode != 0)
        out += u"," + platform::FormatInteger(marks.mode) + u","
            + platform::FormatInteger(marks.horizontal) + u"," + platform::FormatInteger(marks.vertical) + u","
            + platform::FormatInteger(marks.length) + u"," + platform::FormatInteger(static_cast<int16_t>(marks.edgeOffset));
    else
        out += u",0," + platform::FormatInteger(marks.horizontal) + u"," + platform::FormatInteger(marks.vertical);
    // A colour is read up to ',' with leading blanks dropped.
    const bool colour = marks.colour != u"black" && marks.colour.find(u',') == CString::npos;
    if (colour)
        out += u";" + marks.colour;
    // A thickness of 2 is what the parser assumes, so it is left out.
    if (marks.thickness != 2) {
        // Without length, edge offset and colour, two empty fields hold their places so that the
        // thickness lands in the seventh: "1,0,2,2,,,4". After a colour the parser takes the
        // thickness next, so no filling is needed.
        if (marks.mode == 0 && !colour)
            out += u",,";
        out += u"," + platform::FormatInteger(marks.thickness);
    }
    return out;
}
