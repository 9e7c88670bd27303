/*
 * Prepares the PostScript font table for the main frame in three steps that share one map: read,
 * sort, mark. The marking step looks each named row up in the default record's name dictionary and
 * writes a style code into the row. Names without a font gather in the workspace's list, which is
 * appended to and not cleared here.
 */
#include "app/CMainFrameSettingsFonts.h"

#include <algorithm>

#include "model/LookupResourceName.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kFontsSettingsHeavyWeight = 10;
constexpr uint32_t kFontsSettingsLightWeight = 4;
constexpr uint16_t kFontsSettingsItalicStyle = 1;

// Rows by display name, case ignored; comments (no name) first, each group
// in file order.
void SortPostScriptRows(PostScriptFontMap& map)
{
    PostScript_map_record* rows = map.GetData();
    std::stable_sort(rows, rows + map.GetSize(), [](const PostScript_map_record& a, const PostScript_map_record& b) {
        return platform::CompareNoCase(platform::FieldText(a.displayName), platform::FieldText(b.displayName)) < 0;
    });
}

}  // namespace

void MarkPostScriptFontRows(OrvexDoc_struct& doc, PostScriptFontMap& map, CStringArray& missing)
{
    for (int i = 0; i < map.GetSize(); ++i) {
        PostScript_map_record& row = map[i];
        if (row.IsComment())
            continue;
        const CString name(platform::FieldText(row.displayName));
        ResourceNameOrientation orientation;
        const font_record* font = LookupResourceName(doc, name, orientation, 0, false);
        if (!font) {
            // Names from earlier calls count as well, since the list is searched as the caller
            // passed it.
            if (std::none_of(missing.begin(), missing.end(), [&](const CString& m) { return m == name; }))
                missing.push_back(name);
            continue;
        }
        // Both limits are inclusive, so the middle band is 5 to 9. An italic font of weight 10
        // gives 3, an upright one of weight 4 gives 4, and an upright one of weight 7 matches no
        // branch.
        const uint32_t weight = font->Weight();
        const bool italic = (font->style & kFontsSettingsItalicStyle) != 0;
        if (weight >= kFontsSettingsHeavyWeight)
            row.style = italic ? 3 : 2;
        else if (weight <= kFontsSettingsLightWeight)
            row.style = italic ? 5 : 4;
        else if (italic)
            row.style = 1;
    }
}

void LoadFramePostScriptTable(Workspace& workspace, OrvexDoc_struct& defaultRecord)
{
    // The reference binds to one of the two tables before the file is read, so rows that the read
    // adds do not change the choice.
    PostScriptFontMap& map = defaultRecord.Fonts.postScriptMap.IsEmpty() ? workspace.m_PostScriptMap
                                                                          : defaultRecord.Fonts.postScriptMap;
    ReadPostScriptTable(defaultRecord, map, workspace.UserFolder + CString(kPostScriptTableName));
    SortPostScriptRows(map);
    // Marking after the sort means missing names are appended in display-name order.
    MarkPostScriptFontRows(defaultRecord, map, workspace.m_MissingFontNames);
}
