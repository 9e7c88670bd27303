// The document's default grid and its font-table names.

#include <cstring>

#include "workspace/Workspace.h"
#include "workspace/Preferences.h"
#include "model/CDravikDoc.h"

namespace {

constexpr int32_t kDefaultCell = 30000;  // 0.1 inch

}  // namespace

void CDravikDoc::ClearFontTableNames()
{
    std::memset(FontNameCellsA, 0, sizeof FontNameCellsA);
    std::memset(FontNameCellsB, 0, sizeof FontNameCellsB);
    std::memset(FontNameCellsC, 0, sizeof FontNameCellsC);
}

void CDravikDoc::InitDefaultGrid(Workspace* frame, bool withFrameDefaults)
{
    (void)frame;
    (void)withFrameDefaults;
    GridCount = 0;
    if (Settings.paperKind != 2) {
        // The frame keeps no grid settings of its own: every form starts
        // with the default cell.
        CurrentGrid = grid_specification{};
        CurrentGrid.flags = grid_specification::kDefined | grid_specification::kHasOrigin;
        CurrentGrid.cellWidth = value_unit::Resolved(kDefaultCell, GetWorkspace()->m_Preferences.FormUnit());
        CurrentGrid.cellHeight = value_unit::Resolved(kDefaultCell, GetWorkspace()->m_Preferences.FormUnit());
        CurrentGrid.originY = value_unit::Resolved(0, GetWorkspace()->m_Preferences.FormUnit());
        CurrentGrid.originX = value_unit::Resolved(0, GetWorkspace()->m_Preferences.FormUnit());
    }
    StoreCurrentGridAsFirst();
    CurrentGridNumber = -1;
    SelectCurrentGrid(0);
}
