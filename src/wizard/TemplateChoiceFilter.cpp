/*
 * Decides which templates the choice page lists and which sheets its paper filter stands for.
 * BuildTemplateRows walks the list once and keeps an entry that passes the cutter model, the paper
 * filter and the find text, in that order. Each kept row carries its index in the full list, so a
 * choice leads back to its template although rows were left out. The filter index and the metric
 * flag together pick a size from one table, both for filtering and for the sheet of a new
 * template. The functions keep no state between calls.
 */
#include "wizard/TemplateChoiceFilter.h"

#include <array>

#include "core/MilliDotsToDots.h"
#include "platform/text/CaseMapping.h"

namespace {

// Where a filter size is given, it is the default size divided by 1000 and rounded: 2480310 gives
// 2480. The readers test only shortSide for 0 to find a missing entry.
struct PaperFilterRow {
    FilterPaperDots inchFilter;    // dots; 0 x 0 accepts all
    FilterPaperDots inchDefault;   // internal units; 0 x 0 none
    FilterPaperDots metricFilter;
    FilterPaperDots metricDefault;
};

// The position of a row is the filter index, so the order matters. One index can mean different
// sheets in the two systems: row 5 is 3900 x 5700 in inches but 2550 x 3300 in metric. The last
// four rows have no inch size and filter nothing there.
constexpr std::array<PaperFilterRow, 10> kPaperFilterRows{{
    {{0, 0}, {3600000, 5400000}, {0, 0}, {3779522, 5314955}},
    {{2550, 3300}, {2550000, 3300000}, {2480, 3508}, {2480310, 3507870}},
    {{2550, 4200}, {2550000, 4200000}, {3508, 4961}, {3507870, 4960625}},
    {{3300, 5100}, {3300000, 5100000}, {3780, 5315}, {3779522, 5314955}},
    {{3600, 5400}, {3600000, 5400000}, {4134, 5906}, {4133853, 5905506}},
    {{3900, 5700}, {3900000, 5700000}, {2550, 3300}, {2550000, 3300000}},
    {{0, 0}, {0, 0}, {2550, 4200}, {2550000, 4200000}},
    {{0, 0}, {0, 0}, {3300, 5100}, {3300000, 5100000}},
    {{0, 0}, {0, 0}, {2550, 3900}, {2550000, 3900000}},
    {{0, 0}, {0, 0}, {3900, 5700}, {3900000, 5700000}},
}};

constexpr std::array<int32_t, 5> kModelOnlyTemplates{217, 235, 256, 277, 293};

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool WithinTwoDots(int32_t a, int32_t b)
{
    return a >= b - 2 && a <= b + 2;
}

// Both sides must fit in the same orientation; 3300 x 2550 matches 2550 x 3300.
bool SizeMatchesWithin2Dots(int32_t a, int32_t b, int32_t w, int32_t h)
{
    return (WithinTwoDots(a, w) && WithinTwoDots(b, h)) || (WithinTwoDots(a, h) && WithinTwoDots(b, w));
}

// Classic wildcard match, '*' any run, '?' any one character.
bool WildcardMatch(std::u16string_view name, std::u16string_view pattern)
{
    // starP is the last '*' met and starN the place in the name where the text after it is being
    // tried. With name "aab" and pattern "*ab" the first try fails at the second a, starN moves to
    // 1, and the retry matches to the end.
    size_t n = 0, p = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string_view::npos) {
            // The last star swallows one more character and the pattern resumes behind it. Earlier
            // stars need no retry, since their shortest match leaves the most name for the rest.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match an empty rest.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool AcceptedByFind(const ImportTemplateStructure& templ, const CString& find)
{
    if (find.empty())
        return true;
    // A number query that misses still falls through to the name, so "#250" also finds a name
    // containing that text.
    if (const auto number = ParseTemplateNumberQuery(find); number && templ.templateNumber == *number)
        return true;
    return MatchesFindText(templ.name, find);
}

}  // namespace

std::optional<int32_t> ParseTemplateNumberQuery(std::u16string_view text)
{
    if (text.empty() || text.front() != u'#')
        return std::nullopt;
    size_t first = 1;
    // Whatever stands between '#' and the first digit is skipped; after that digit only digits may
    // follow.
    while (first < text.size() && !IsDigit(text[first]))
        ++first;
    if (first == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (size_t i = first; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow; 2147483648 gives nothing.
        if (value > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

bool MatchesFindText(std::u16string_view name, std::u16string_view text)
{
    // A text of 260 characters or more is replaced by "*" and matches every name. Otherwise "card"
    // becomes "*card*", and stars already at the ends are not doubled.
    CString pattern = text.size() >= 260 ? CString(u"*") : CString(text);
    if (pattern.empty() || pattern.front() != u'*')
        pattern.insert(pattern.begin(), u'*');
    if (pattern.back() != u'*')
        pattern.push_back(u'*');
    return WildcardMatch(platform::ToLower(name), platform::ToLower(pattern));
}

std::optional<FilterPaperDots> PaperFilterSize(int filter, bool metric)
{
    // Index 0 and indexes outside the table give nothing, which TemplateFitsPaperFilter takes as
    // no restriction.
    if (filter <= 0 || filter >= static_cast<int>(kPaperFilterRows.size()))
        return std::nullopt;
    const PaperFilterRow& row = kPaperFilterRows[static_cast<size_t>(filter)];
    const FilterPaperDots size = metric ? row.metricFilter : row.inchFilter;
    if (size.shortSide == 0)
        return std::nullopt;
    return size;
}

bool TemplateFitsPaperFilter(int filter, bool metric, const ImportTemplateStructure& templ)
{
    const auto size = PaperFilterSize(filter, metric);
    if (!size)
        return true;
    int32_t w = MilliDotsToDots(templ.paperWidth);
    int32_t h = MilliDotsToDots(templ.paperHeight);
    // A template without a paper size is judged by its design size. If it has neither, the zero
    // side matches no row and the template is left out.
    if ((w == 0 || h == 0) && templ.hasDesignSize) {
        w = MilliDotsToDots(templ.designWidth);
        h = MilliDotsToDots(templ.designHeight);
    }
    return SizeMatchesWithin2Dots(w, h, size->shortSide, size->longSide);
}

std::optional<FilterPaperDots> DefaultPaperSizeOfFilter(int filter, bool metric)
{
    // Unlike PaperFilterSize this accepts index 0, whose row filters nothing but does have a
    // default sheet.
    if (filter < 0 || filter >= static_cast<int>(kPaperFilterRows.size()))
        return std::nullopt;
    const PaperFilterRow& row = kPaperFilterRows[static_cast<size_t>(filter)];
    const FilterPaperDots size = metric ? row.metricDefault : row.inchDefault;
    if (size.shortSide == 0)
        return std::nullopt;
    return size;
}

bool HasUsableSizes(const ImportTemplateStructure& templ, bool userTemplate)
{
    if (templ.type != kTemplateVoruVod)
        return true;
    // A user template without a number passes even with empty sizes.
    if (userTemplate && templ.templateNumber == 0)
        return true;
    if (templ.upRows == 0 && templ.upColumns == 0)
        return false;
    // A size counts as empty only when both sides are zero or less.
    const bool paperEmpty = templ.paperWidth <= 0 && templ.paperHeight <= 0;
    const bool designEmpty = templ.designWidth <= 0 && templ.designHeight <= 0;
    return !paperEmpty && !designEmpty;
}

bool HiddenForCutterModel(const ImportTemplateStructure& templ, uint32_t pageType, int model)
{
    // The type tested is the page's, not the template's; after that the number alone decides.
    if (pageType != kTemplateVoruVod || model == 2 || model == 3)
        return false;
    for (const int32_t number : kModelOnlyTemplates)
        if (templ.templateNumber == number)
            return true;
    return false;
}

std::vector<TemplateListRow> BuildTemplateRows(const TemplateList& list, int firstUserIndex,
                                               const TemplateListFilter& filter)
{
    std::vector<TemplateListRow> rows;
    bool separatorAdded = false;
    for (size_t i = 0; i < list.size(); ++i) {
        const ImportTemplateStructure* templ = list[i].get();
        if (!templ || HiddenForCutterModel(*templ, filter.pageType, filter.model)
            || !TemplateFitsPaperFilter(filter.paperFilter, filter.metric, *templ)
            || !AcceptedByFind(*templ, filter.findText))
            continue;
        const int index = static_cast<int>(i);
        // The separator waits for the first user template that is actually listed. With
        // firstUserIndex 40 and templates 40 and 41 filtered out, it comes before 42; if none
        // passes, there is no separator.
        if (!separatorAdded && firstUserIndex >= 0 && index >= firstUserIndex) {
            rows.push_back({CString(kUserTemplatesRow), -1});
            separatorAdded = true;
        }
        rows.push_back({templ->name, index});
    }
    return rows;
}
