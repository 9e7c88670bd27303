#pragma once

// Which templates the choice page lists: the cutter model's hidden
// templates, the paper filter and the find text, and the separator row
// before the user's own templates.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "job/ImportTemplateStructure.h"
#include "platform/text/CString.h"

constexpr std::u16string_view kUserTemplatesRow = u"<User Templates Follow>";

// "#250" and "# 250" ask for template 250; "#25a" is no number query.
std::optional<int32_t> ParseTemplateNumberQuery(std::u16string_view text);

// '*' and '?' wildcards, letters without regard to case; the text matches
// anywhere in the name.
bool MatchesFindText(std::u16string_view name, std::u16string_view text);

// The paper filter's sheet in whole dots (short x long); nothing for "All"
// and for indexes without a size.
struct FilterPaperDots {
    int32_t shortSide;
    int32_t longSide;
};
std::optional<FilterPaperDots> PaperFilterSize(int filter, bool metric);
bool TemplateFitsPaperFilter(int filter, bool metric, const ImportTemplateStructure& templ);

// The sheet a new custom template gets under the filter, internal units
// (short x long); nothing where the table has none.
std::optional<FilterPaperDots> DefaultPaperSizeOfFilter(int filter, bool metric);

// What may be chosen with Next: every template but a VoruVod one with a
// number that lacks rows and columns or has an empty size.
bool HasUsableSizes(const ImportTemplateStructure& templ, bool userTemplate);

// VoruVod templates 217, 235, 256, 277 and 293 are listed for models 2 and 3 only.
bool HiddenForCutterModel(const ImportTemplateStructure& templ, uint32_t pageType, int model);

struct TemplateListRow {
    CString text;
    int templateIndex = -1;  // -1: the separator row
};

struct TemplateListFilter {
    uint32_t pageType = kTemplatePrecisionCardPro;
    int paperFilter = 0;
    bool metric = false;
    CString findText;
    int model = 15;
};

// The rows of the list box in list order; `firstUserIndex` is -1 without
// user templates.
std::vector<TemplateListRow> BuildTemplateRows(const TemplateList& list, int firstUserIndex,
                                               const TemplateListFilter& filter);
