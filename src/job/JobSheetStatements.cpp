/*
 * Turns three sheet statements of a job file into settings and back. PAPERSIZE and ORIENTATION
 * share one MultiUpSettings_record: setting the orientation raises kSheetRecordSet, and the paper
 * reader then swaps the sides to suit, so the orientation has to be read first. MULTIUP is a long
 * positional list: ParseMultiUpStatement presets optional fields, then a SheetFieldCursor takes
 * them from left to right, and the separator it stopped at decides what is read next. The writers
 * keep the readers' field order and return an empty string when there is nothing to store.
 */
#include "job/JobSheetStatements.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/NumberTexts.h"
#include "job/JobNumberForms.h"
#include "job/JobTextQuoting.h"
#include "job/JobValueStatements.h"
#include "model/PaperSizes.h"
#include "core/MilliDotsToDots.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "units/Length.h"

namespace {

// Indexed by the orientation code: bit 0 is portrait and bit 1 the inverted form, so 3 is
// INVPORTRAIT. The order is tied to the bit tests in SetSheetOrientation.
constexpr std::array<std::u16string_view, 4> kSheetOrientationWords = {u"LANDSCAPE", u"PORTRAIT", u"INVLANDSCAPE",
                                                                       u"INVPORTRAIT"};
// Raised once an orientation is set; the sides of a paper size are put in order only while it is
// up.
constexpr uint32_t kSheetRecordSet = 1u << 1;
constexpr uint32_t kSheetOrientationCopy = 1u << 30;
// In whole dots, 14 inches at 300 dots per inch; a side of exactly 4200 does not count as large.
constexpr int32_t kLargeSheetDots = 4200;

// A decimal with up to three decimals, in thousandths; `i` moves past it.
int64_t ReadPaperThousandths(std::u16string_view text, size_t& i, bool& negative)
{
    negative = i < text.size() && text[i] == u'-';
    if (negative)
        ++i;
    int64_t whole = 0;
    // Capped at each digit, so a long run of digits cannot overflow; the result is at most
    // 2,000,000,999 and fits the int32_t the caller casts it to.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        whole = std::min<int64_t>(whole * 10 + (text[i] - u'0'), 2000000);
    int64_t thousandths = 0;
    if (i < text.size() && text[i] == u'.') {
        // The scale runs 100, 10, 1, 0, so a fourth decimal adds nothing: "12.3456" gives 12345,
        // cut and not rounded.
        int64_t scale = 100;
        for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            thousandths += (text[i] - u'0') * scale;
            scale /= 10;
        }
    }
    return whole * 1000 + thousandths;
}

void SkipSheetBlanks(std::u16string_view text, size_t& i)
{
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
}

// Fields of a statement value: each runs to one of the separators given;
// after the separator the rest loses its leading white space.
class SheetFieldCursor {
public:
    explicit SheetFieldCursor(std::u16string_view rest) : rest_(rest) {}

    // The limit shortens only the text returned; the cursor still passes the whole field and its
    // separator. From "4/1,2", Take(",/") returns "4", End() is '/' and "1,2" is left. Without a
    // separator the rest is used up and End() is 0, which callers read as the end of the
    // statement.
    std::u16string_view Take(std::u16string_view ends, size_t limit = 31)
    {
        const size_t stop = rest_.find_first_of(ends);
        const std::u16string_view text = rest_.substr(0, std::min(stop, limit));
        end_ = stop == std::u16string_view::npos ? char16_t{0} : rest_[stop];
        Advance(stop == std::u16string_view::npos ? rest_.size() : stop + 1);
        return text;
    }

    // A name or text: a quote as its first character opens a run that the
    // same quote closes (not stored); outside it one of `ends` ends it.
    CString TakeQuoted(std::u16string_view ends)
    {
        CString out;
        size_t i = 0;
        char16_t quote = 0;
        if (!rest_.empty() && (rest_[0] == u'\'' || rest_[0] == u'"'))
            quote = rest_[i++];
        end_ = 0;
        for (; i < rest_.size(); ++i) {
            const char16_t c = rest_[i];
            // Text after the closing quote still belongs to the field: 'a,b'c before a comma
            // yields a,bc. A quote that is never closed runs to the end of the value, with End()
            // left at 0.
            if (quote != 0 && c == quote) {
                quote = 0;
                continue;
            }
            if (quote == 0 && ends.find(c) != std::u16string_view::npos) {
                end_ = c;
                break;
            }
            // Characters past 260 are dropped but still walked over, so the next field starts in
            // the right place.
            if (out.size() < 260)
                out += c;
        }
        Advance(i < rest_.size() ? i + 1 : rest_.size());
        return out;
    }

    char16_t End() const { return end_; }
    std::u16string_view Rest() const { return rest_; }

private:
    void Advance(size_t count)
    {
        rest_.remove_prefix(count);
        while (!rest_.empty() && (rest_.front() == u' ' || rest_.front() == u'\t'))
            rest_.remove_prefix(1);
    }

    std::u16string_view rest_;
    char16_t end_ = 0;
};

// A product that comes out as 1000.9999999999 becomes 1001 and not 1000; the nudge takes the sign
// of the value, so negative measures behave alike. Values that are not finite give 0, and the
// clamp keeps the cast within range.
int32_t MultiUpMeasure(std::u16string_view text)
{
    const double value = ParseJobDecimal(text) * Length::kMilliDotsPerDot;
    if (!std::isfinite(value))
        return 0;
    // Toward zero, past the error of a decimal written from thousandths.
    return static_cast<int32_t>(std::clamp(std::trunc(value + std::copysign(1e-6, value)), -2147483647.0, 2147483647.0));
}

// Converted in 64 bits and clamped afterwards, so a large dot count ends at the limit instead of
// wrapping.
int32_t DotsToInternal(int32_t dots)
{
    return static_cast<int32_t>(std::clamp<int64_t>(Length::FromDots(dots).WideMilliDots(), INT32_MIN, INT32_MAX));
}

// The placement list "[x,y,o,...]": x and y in whole dots, o as it is.
void ReadPlacementList(std::u16string_view field, JobMultiUpSettings& m)
{
    // The caller has checked that the field starts with '['; an empty field must not get here.
    field.remove_prefix(1);
    const size_t close = field.find(u']');
    field = field.substr(0, close);
    // Blank items are left out before the numbers are grouped, so they do not take a place in a
    // triple.
    std::vector<int32_t> numbers;
    for (const std::u16string_view item : SplitJobValueFields(field))
        if (!platform::Trim(item).empty())
            numbers.push_back(TextToInt(item.substr(0, 31)));
    // Only whole triples count: seven numbers give two placements and the last one is ignored. The
    // three lists grow together, which keeps their indexes matched.
    for (size_t i = 0; i + 2 < numbers.size(); i += 3) {
        m.positions[0].push_back(DotsToInternal(static_cast<int16_t>(numbers[i])));
        m.positions[1].push_back(DotsToInternal(static_cast<int16_t>(numbers[i + 1])));
        m.orientations.push_back(numbers[i + 2]);
    }
}

// Stops at the first field that no comma follows; later fields then keep the values they had on
// entry. "4/1,2,2,0" sets number up 4, gang 1, two rows, two columns and no options, and ends
// there.
void ReadMultiUpFields(SheetFieldCursor& f, JobMultiUpSettings& m)
{
    const int16_t up = static_cast<int16_t>(TextToInt(f.Take(u",/")));
    m.numberUp = up == 0 ? 1 : up;
    m.gang = f.End() == u'/' ? TextToInt(f.Take(u",")) : 0;
    if (f.End() != u',')
        return;
    m.rows = static_cast<int16_t>(TextToInt(f.Take(u",")));
    if (f.End() != u',')
        return;
    m.columns = static_cast<int16_t>(TextToInt(f.Take(u",")));
    if (f.End() != u',')
        return;
    // Two switches in one number: 1 is the first option, 2 the second, 3 both.
    const int32_t flags = TextToInt(f.Take(u","));
    m.options[0] = (flags & 1) != 0;
    m.options[1] = (flags & 2) != 0;
    if (f.End() != u',')
        return;
    // The text gives the measures in the order 0/2, then 1/3. A lone value serves both of its
    // pair: "10,20" puts 10 in measures 0 and 2, and 20 in 1 and 3.
    m.measures[0] = MultiUpMeasure(f.Take(u",/"));
    m.measures[2] = f.End() == u'/' ? MultiUpMeasure(f.Take(u",")) : m.measures[0];
    if (f.End() != u',')
        return;
    m.measures[1] = MultiUpMeasure(f.Take(u",/;"));
    // The ':' part is recognized only after a slash in this pair; otherwise measure 6 keeps its
    // preset -1.
    if (f.End() == u'/') {
        m.measures[3] = MultiUpMeasure(f.Take(u",;:"));
        if (f.End() == u':')
            m.measures[6] = MultiUpMeasure(f.Take(u",;"));
    } else {
        m.measures[3] = m.measures[1];
    }
    // Measures 4 and 5 come only behind a ';', and without one they stay at their preset 0.
    if (f.End() == u';') {
        m.measures[4] = MultiUpMeasure(f.Take(u","));
        if (f.End() != u',')
            return;
        m.measures[5] = MultiUpMeasure(f.Take(u","));
    }
    if (f.End() != u',')
        return;
    m.value = TextToInt(f.Take(u","));
    if (f.End() != u',')
        return;
    m.stack = static_cast<int16_t>(TextToInt(f.Take(u",")));
    m.closing[0] = m.closing[1] = 0;
    if (f.End() != u',')
        return;
    m.placement[0] = TextToInt(f.Take(u",/")) == 1;
    m.placement[1] = f.End() == u'/' && TextToInt(f.Take(u",")) != 0;
    if (f.End() != u',')
        return;
    m.names[0] = f.TakeQuoted(u",/");
    // Unlike the first name, this one is taken as it stands up to the comma, quotes included; the
    // writer adds it unquoted as well.
    m.names[1] = f.End() == u'/' ? CString(f.Take(u",", 260)) : CString();
    if (f.End() != u',')
        return;
    m.texts[0] = f.TakeQuoted(u",");
    if (f.End() != u',')
        return;
    m.texts[1] = f.TakeQuoted(u",");
    if (f.End() != u',')
        return;
    // The list holds commas of its own, so it is cut out by its brackets before the cursor moves.
    // The first Take then passes the ']', and the second drops what is left of the field and sets
    // End() to the comma that follows.
    if (!f.Rest().empty() && f.Rest().front() == u'[') {
        const size_t close = f.Rest().find(u']');
        ReadPlacementList(f.Rest().substr(0, close == std::u16string_view::npos ? close : close + 1), m);
        f.Take(u"]", SIZE_MAX);
        f.Take(u",");
    } else {
        f.Take(u",");
    }
    // Follows the stored positions, not the brackets: "[10,20]" holds no whole triple and adds
    // none.
    m.positionList = !m.positions[0].empty();
    if (f.End() != u',')
        return;
    m.closing[0] = DotsToInternal(TextToInt(f.Take(u",")));
    if (f.End() != u',')
        return;
    m.closing[1] = DotsToInternal(TextToInt(f.Take(u",")));
    if (f.End() != u',')
        return;
    // With no separators to find, Take returns the remaining text, up to its limit of 31
    // characters.
    m.last = TextToInt(f.Take(u""));
}

// A name or text of MULTIUP: quoted, in the quote it does not hold, when it
// holds ',', '/' or a quote (the reader takes no escapes).
CString QuoteMultiUpText(std::u16string_view text)
{
    // White space at an edge needs quotes too, because the cursor strips blanks in front of a
    // field.
    if (text.find_first_of(u",/'\"") == std::u16string_view::npos && !HasEdgeWhiteSpace(text))
        return CString(text);
    // A text with both kinds of quote goes into double quotes and loses its own double quotes:
    // a'b"c is written as "a'bc".
    const char16_t quote = text.find(u'\'') == std::u16string_view::npos ? u'\'' : u'"';
    CString out(1, quote);
    for (const char16_t c : text)
        if (c != quote)
            out += c;
    return out + quote;
}

// The measures, stack and last are compared with the presets of ParseMultiUpStatement. The closing
// values need no test: the long form writes them only with a position list, which already rules
// the short form out.
bool IsShortMultiUp(const JobMultiUpSettings& m)
{
    // Short only when it loses nothing the reader would not give back.
    for (int i = 0; i < 6; ++i)
        if (m.measures[i] != 0)
            return false;
    return m.measures[6] == -1 && m.value == 2 && m.stack == 0 && !m.placement[0] && !m.placement[1]
        && m.names[0].empty() && m.names[1].empty() && m.texts[0].empty() && m.texts[1].empty() && !m.positionList
        && m.last == 1;
}

// Both pairs are written with their slash even when the halves are equal, since the reader looks
// for the ':' only after the second slash.
CString MultiUpMeasures(const JobMultiUpSettings& m)
{
    return FormatThousandths(m.measures[0]) + u"/" + FormatThousandths(m.measures[2]) + u","
        + FormatThousandths(m.measures[1]) + u"/" + FormatThousandths(m.measures[3]) + u":"
        + FormatThousandths(m.measures[6]);
}

}  // namespace

std::vector<NegativePaperValue> ParsePaperSizeStatement(std::u16string_view line, MultiUpSettings_record& record)
{
    std::vector<NegativePaperValue> negatives;
    const auto value = JobStatementValue(line);
    if (!value)
        return negatives;
    const std::u16string_view text = *value;
    size_t i = 0;
    bool negative = false;
    int64_t width = ReadPaperThousandths(text, i, negative);
    if (negative)
        negatives.push_back({4907, -Length::FromMilliDots(width).WholeDots()});
    // Checked before the record is touched, so a missing or zero width leaves the earlier paper in
    // place.
    if (width == 0)
        return negatives;
    // The paper is the size given, not a table size: marked custom, so that
    // a later look-up of the record's paper keeps it.
    record.flags |= MultiUpSettings_record::kPageCodeSet | MultiUpSettings_record::kPageCodeGiven
        | MultiUpSettings_record::kCustomPage;
    SetPaperSizeCode(record, false, kPaperCustom);
    SkipSheetBlanks(text, i);
    int64_t height = 0;
    if (i < text.size() && text[i] == u',') {
        ++i;
        SkipSheetBlanks(text, i);
        height = ReadPaperThousandths(text, i, negative);
        if (negative)
            negatives.push_back({4908, -Length::FromMilliDots(height).WholeDots()});
    }
    // A missing or zero height makes the sheet square: "PAPERSIZE=2550" is 2550 by 2550.
    if (height == 0)
        height = width;
    // Portrait wants the shorter side as width, landscape the longer. For portrait, 3300,2550
    // becomes 2550,3300; for landscape, 2550,3300 becomes 3300,2550. Without an orientation the
    // order given is kept.
    if (record.flags & kSheetRecordSet) {
        const bool shorterWidth = record.flags & MultiUpSettings_record::kPortrait;
        if ((width > height) == shorterWidth)
            std::swap(width, height);
    }
    const auto w = static_cast<int32_t>(width);
    const auto h = static_cast<int32_t>(height);
    record.pageWidth = value_unit::Resolved(w, UnitDot300);
    record.pageHeight = value_unit::Resolved(h, UnitDot300);
    record.pageWidthDots = static_cast<uint16_t>(MilliDotsToDots(w));
    record.pageHeightDots = static_cast<uint16_t>(MilliDotsToDots(h));
    // Tested on the full dot count, because the record's dot fields hold only 16 bits.
    if (MilliDotsToDots(w) > kLargeSheetDots || MilliDotsToDots(h) > kLargeSheetDots)
        record.flags |= MultiUpSettings_record::kLargePaper;
    return negatives;
}

CString FormatPaperSizeStatement(const MultiUpSettings_record& record)
{
    if (!(record.flags & MultiUpSettings_record::kPageCodeGiven))
        return CString();
    const bool resolved = record.pageWidth.IsResolved() && record.pageHeight.IsResolved();
    if (resolved && record.pageWidth.value >= 1 && record.pageHeight.value >= 1) {
        // In the order the reader stores a set record's size: ORIENTATION
        // comes first in the file.
        int32_t width = record.pageWidth.value;
        int32_t height = record.pageHeight.value;
        if ((record.flags & kSheetRecordSet) && (width > height) == record.IsPortrait())
            std::swap(width, height);
        return u"PAPERSIZE=" + FormatThousandths(width) + u"," + FormatThousandths(height);
    }
    // Whole dots stand in when the exact sizes are unresolved or below 1; they are written in
    // stored order, with no turn for the orientation.
    if (record.pageWidthDots != 0 && record.pageHeightDots != 0)
        return platform::Format(u"PAPERSIZE=%u,%u", static_cast<uint32_t>(record.pageWidthDots),
                                static_cast<uint32_t>(record.pageHeightDots));
    return CString();
}

void ParseOrientationStatement(std::u16string_view line, MultiUpSettings_record& record)
{
    SetSheetOrientation(record, static_cast<uint32_t>(ParseOrientationWord(line)) & 3);
}

void SetSheetOrientation(MultiUpSettings_record& record, uint32_t code)
{
    // The code is kept twice, through SetOrientation and as two flag bits. Both bits are cleared
    // first, so going from 3 to 2 drops kPortrait and leaves only kSheetOrientationCopy.
    code &= 3;
    record.SetOrientation(code);
    record.flags = (record.flags & ~(MultiUpSettings_record::kPortrait | kSheetOrientationCopy))
        | ((code & 1) ? MultiUpSettings_record::kPortrait : 0u) | ((code & 2) ? kSheetOrientationCopy : 0u)
        | kSheetRecordSet;
}

CString FormatOrientationStatement(const MultiUpSettings_record& record)
{
    // A record whose orientation was never set writes nothing, so reading the file back does not
    // mark it as set.
    if (!(record.flags & kSheetRecordSet))
        return CString();
    return u"ORIENTATION=" + CString(kSheetOrientationWords[record.Orientation()]);
}

bool ParseMultiUpStatement(std::u16string_view line, JobMultiUpSettings& multiUp)
{
    const auto value = JobStatementValue(line);
    if (!value)
        return false;
    JobMultiUpSettings& m = multiUp;
    // The field reader may stop early, so these presets are what a short statement means. Fields
    // without a preset, such as the names and texts, keep what the caller passed in unless the
    // statement reaches them.
    m.rows = m.columns = 1;
    std::fill(std::begin(m.measures), std::end(m.measures), 0);
    m.measures[6] = -1;
    m.stack = 0;
    m.positionList = false;
    m.placement[0] = m.placement[1] = false;
    m.options[0] = m.options[1] = false;
    m.last = 1;
    SheetFieldCursor fields(*value);
    ReadMultiUpFields(fields, m);
    return true;
}

CString FormatMultiUpStatement(bool on, const JobMultiUpSettings& m)
{
    using platform::Format;
    // A job with the switch off still keeps its first four measures if one of them is not zero,
    // under a number up of 0, which the reader turns into 1.
    if (!on) {
        if (m.measures[0] == 0 && m.measures[1] == 0 && m.measures[2] == 0 && m.measures[3] == 0)
            return CString();
        return u"MULTIUP=0,1,1,0," + MultiUpMeasures(m);
    }
    // The gang value is kept whatever the number up: one data record on the
    // front and the back is a setting of its own, lost on a reload otherwise.
    const CString suffix = m.gang != 0 ? u"/1" : u"";
    const uint32_t flags = (m.options[0] ? 1u : 0u) | (m.options[1] ? 2u : 0u);
    CString out = Format(u"MULTIUP=%d", static_cast<int32_t>(m.numberUp)) + suffix
        + Format(u",%d,%d,%u", static_cast<int32_t>(m.rows), static_cast<int32_t>(m.columns), flags);
    if (IsShortMultiUp(m))
        return out;
    out += u"," + MultiUpMeasures(m) + u";" + FormatThousandths(m.measures[4]) + u"," + FormatThousandths(m.measures[5])
        + Format(u",%d,%d,%u/%u,", m.value, static_cast<int32_t>(m.stack), m.placement[0] ? 1u : 0u,
                 m.placement[1] ? 1u : 0u)
        + QuoteMultiUpText(m.names[0]);
    if (!m.names[1].empty())
        out += u"/" + m.names[1];
    out += u"," + QuoteMultiUpText(m.texts[0]) + u"," + QuoteMultiUpText(m.texts[1]);
    // The four commas end the second text, an empty list and two empty closing fields, so the
    // number after them lands in last.
    if (!m.positionList)
        return out + Format(u",,,,%d", m.last);
    // The shortest list sets the count, so lists of unequal length are not read past their end.
    const size_t count = std::min({m.positions[0].size(), m.positions[1].size(), m.orientations.size()});
    if (count == 0) {
        out += u",";
    } else {
        out += u",[";
        for (size_t i = 0; i < count; ++i)
            out += (i == 0 ? u"" : u",") + Format(u"%d,%d,%d", MilliDotsToDots(m.positions[0][i]),
                                                  MilliDotsToDots(m.positions[1][i]), m.orientations[i]);
        out += u"]";
    }
    return out + Format(u",%d,%d,%d", MilliDotsToDots(m.closing[0]), MilliDotsToDots(m.closing[1]), m.last);
}
