// The main frame's message map. Commands reach it after the active form
// window (view, document, child frame) and before the application.

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "app/FrameMessages.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"

namespace {

using Map = MessageMapOf<CMainFrame>;

void CommandOnly(Map& map, UINT id)
{
    map.CommandRange(id, id, &CMainFrame::OnPendingCommand);
}

Map BuildMap()
{
    Map map(CMDIFrameWnd::ClassMessageMap());
    // TODO(files): the registered message of an MDI tab change (jobs in the
    // frame); TODO(gui): the registered message that makes a user toolbar.
    map.Message(WM_INITMENU, &CMainFrame::OnPendingMessage)  // TODO(app): menu initialisation
        .Message(WM_CREATE, &CMainFrame::OnCreateMessage)
        .Message(WM_SIZE, &CMainFrame::OnSizeMessage)
        .Message(WM_MOVE, &CMainFrame::OnMoveMessage)
        .Message(WM_ENTERIDLE, &CMainFrame::OnPendingMessage)
        .Message(WM_NCHITTEST, &CMainFrame::OnPendingMessage)     // TODO(app): frame tables
        .Message(WM_ENABLE, &CMainFrame::OnPendingMessage)
        .Message(WM_NCACTIVATE, &CMainFrame::OnPendingMessage)
        .Message(WM_TIMER, &CMainFrame::OnTimerMessage)
        .Message(WM_QUERYENDSESSION, &CMainFrame::OnPendingMessage)  // TODO(app): shut-down notice
        .Message(WM_CLOSE, &CMainFrame::OnCloseMessage);

    // The format new texts take, and the field gallery (own block).
    for (UINT id : {ID_BOLD, ID_ITALIC, ID_UNDERLINE})
        map.CommandRange(id, id, &CMainFrame::OnFrameTextStyle).Update(id, &CMainFrame::OnUpdateFrameTextStyle);
    for (UINT id : {ID_ALIGN_CENTER, ID_ALIGN_RIGHT, ID_ALIGN_JUSTIFY})
        map.CommandRange(id, id, &CMainFrame::OnFrameAlignment);
    for (UINT id : {ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT, ID_ALIGN_JUSTIFY})
        map.Update(id, &CMainFrame::OnUpdateFrameAlignment);
    map.Command(ID_SELECTED_FIELD_NAMES, &CMainFrame::OnSelectedFieldNames)
        .Update(ID_SELECTED_FIELD_NAMES, &CMainFrame::OnUpdateSelectedFieldNames);
    map.Update(ID_PANE_X, &CMainFrame::OnUpdateStatusAlwaysOn)
        .Update(ID_PANE_Y, &CMainFrame::OnUpdateStatusAlwaysOn)
        .Update(ID_PANE_ZOOM, &CMainFrame::OnUpdateZoomPane)
        .Update(ID_PANE_DATA_POSITION, &CMainFrame::OnUpdateDataPositionPane)
        .Update(ID_PANE_PAGE_COUNTER, &CMainFrame::OnUpdatePageCounterPane)
        .Update(ID_PANE_DATA_FILE, &CMainFrame::OnUpdateDataFilePane)
        .Update(ID_PANE_OBJECT, &CMainFrame::OnUpdateObjectPane)
        .Update(ID_INDICATOR_OVR, &CMainFrame::OnUpdateOverwritePane);
    for (UINT id : {ID_CREATE_PDF, ID_CREATE_PDF_OUTPUT})
        map.Command(id, &CMainFrame::OnCreatePdf).Update(id, &CMainFrame::OnUpdateCreatePdf);
    map.Command(ID_SAVE_TO_ARCHIVE, &CMainFrame::OnSaveToArchive);
    map.Command(ID_VIEW_CURRENT_PDF, &CMainFrame::OnViewPdf).Update(ID_VIEW_CURRENT_PDF, &CMainFrame::OnUpdateViewPdf);
    map.Command(ID_SELECT_FONT_SIZE, &CMainFrame::OnRibbonFontSize)
        .Command(ID_SELECT_FONT, &CMainFrame::OnRibbonFontName)
        .Update(ID_SELECT_FONT_SIZE, &CMainFrame::OnUpdateRibbonFontCombo)
        .Update(ID_SELECT_FONT, &CMainFrame::OnUpdateRibbonFontCombo);
    map.Command(ID_CREATE_NEW_JOB, &CMainFrame::OnFrameFileNew).Update(ID_CREATE_NEW_JOB, &CMainFrame::OnUpdateCreateNewJob);
    map.Command(ID_VORUVOD_TEMPLATE, &CMainFrame::OnVoruvodTemplate);
    map.Command(ID_PREFERENCES, &CMainFrame::OnPreferences);
    map.Command(ID_SHOW_STARTUP_MENU, &CMainFrame::OnShowStartupMenu)
        .Update(ID_SHOW_STARTUP_MENU, &CMainFrame::OnUpdateShowStartupMenu);
    CommandOnly(map, ID_HELP_FINDER);  // TODO(gui): the help viewer
    CommandOnly(map, ID_DEFAULT_HELP);
    CommandOnly(map, ID_HELP);
    map.Update(ID_HELP, &CMainFrame::OnUpdateHelp);
    map.Command(ID_FIELD_SELECTION, &CMainFrame::OnSelectField)
        .Update(ID_FIELD_SELECTION, &CMainFrame::OnUpdateSelectField)
        .Command(ID_SELECT_FIELD, &CMainFrame::OnSelectField)
        .Update(ID_SELECT_FIELD, &CMainFrame::OnUpdateSelectField);
    map.CommandRange(ID_DATA_FIELD_FIRST, ID_DATA_FIELD_LAST, &CMainFrame::OnDataFieldCommand);
    map.Command(ID_DATA_POSITION, &CMainFrame::OnRecordPosition)
        .Update(ID_DATA_POSITION, &CMainFrame::OnUpdateRecordPosition)
        .Command(ID_LAST_DATA_RECORD, &CMainFrame::OnRecordCount)
        .Update(ID_LAST_DATA_RECORD, &CMainFrame::OnUpdateRecordCount);
    map.CommandRange(ID_PAGE_ORIENTATION_FIRST, ID_PAGE_ORIENTATION_LAST, &CMainFrame::OnPageOrientationCommand);
    for (UINT id = ID_PAGE_ORIENTATION_FIRST; id <= ID_PAGE_ORIENTATION_LAST; ++id)
        map.Update(id, &CMainFrame::OnUpdatePageOrientationCommand);
    map.CommandRange(ID_PAPER_ORIENTATION_FIRST, ID_PAPER_ORIENTATION_LAST, &CMainFrame::OnPaperOrientationCommand);
    for (UINT id = ID_PAPER_ORIENTATION_FIRST; id <= ID_PAPER_ORIENTATION_LAST; ++id)
        map.Update(id, &CMainFrame::OnUpdatePaperOrientationCommand);
    for (UINT id : kPaperSizeCommands) {
        map.CommandRange(id, id, &CMainFrame::OnPaperSizeCommand);
        map.Update(id, &CMainFrame::OnUpdatePaperSizeCommand);
    }
    map.CommandRange(ID_ENVELOPE_11_5X5, ID_ENVELOPE_11_5X5, &CMainFrame::OnPaperSizeCommand);
    map.CommandRange(ID_ENVELOPE_12X6, ID_ENVELOPE_12X6, &CMainFrame::OnPaperSizeCommand);
    map.Update(ID_ENVELOPE_GROUP, &CMainFrame::OnUpdatePaperGroup);
    map.Update(ID_POSTCARD_GROUP, &CMainFrame::OnUpdatePaperGroup);
    for (UINT id : {ID_SHOW_GRID, ID_SHOW_RULERS, ID_SHOW_INVISIBLE_LINES, ID_SHOW_MARGINS, ID_SHOW_MAGENTA})
        map.Update(id, &CMainFrame::OnUpdateViewOption);
    map.Command(ID_SHOW_PAPER_CUTS, &CMainFrame::OnViewPaperCuts)
        .Update(ID_SHOW_PAPER_CUTS, &CMainFrame::OnUpdateShowPaperCuts);
    CommandOnly(map, ID_WINDOW_MANAGER);  // TODO(gui): the windows dialog
    map.Command(ID_CUSTOMIZE, &CMainFrame::OnCustomize);
    map.Command(ID_FILE_NEW, &CMainFrame::OnFrameFileNew);
    map.Update(ID_FILE_CLOSE, &CMainFrame::OnUpdateFileClose);
    map.Update(ID_PAGE_MARGINS, &CMainFrame::OnUpdatePageMargins);
    for (UINT id : kMarginCommands) {
        map.CommandRange(id, id, &CMainFrame::OnMarginPreset);
        map.Update(id, &CMainFrame::OnUpdateMarginPreset);
    }
    map.Update(ID_ORIENTATION, &CMainFrame::OnUpdatePageShape);
    map.Update(ID_PAGE_SIZE, &CMainFrame::OnUpdatePageShape);
    map.Update(ID_PAPER_ORIENTATION, &CMainFrame::OnUpdatePaperShape);
    map.Update(ID_PAPER_SIZE, &CMainFrame::OnUpdatePaperShape);
    map.Command(ID_EDIT_CROP_MARKS, &CMainFrame::OnEditCropMarks)
        .Command(ID_EDIT_CROP_MARKS_2, &CMainFrame::OnEditCropMarks)
        .Update(ID_EDIT_CROP_MARKS, &CMainFrame::OnUpdateEditCropMarks);
    map.Update(ID_EDIT_CROP_MARKS_2, &CMainFrame::OnUpdateCropMarksOn);
    map.Command(ID_REMOVE_CROP_MARKS, &CMainFrame::OnRemoveCropMarks)
        .Update(ID_REMOVE_CROP_MARKS, &CMainFrame::OnUpdateRemoveCropMarks);
    map.Command(ID_VIEW_CROP_MARKS, &CMainFrame::OnViewCropMarks)
        .Update(ID_VIEW_CROP_MARKS, &CMainFrame::OnUpdateViewCropMarks);
    for (UINT id : {ID_FRONT_BACKGROUND_FORM, ID_BACK_BACKGROUND_FORM})
        map.CommandRange(id, id, &CMainFrame::SetBackgroundForm).Update(id, &CMainFrame::OnUpdateBackgroundForm);
    map.Update(ID_EDIT_CALCULATOR, &CMainFrame::OnUpdateStatusAlwaysOn);
    map.CommandRange(ID_RULER_VERTICAL_LEFT, ID_RULER_HORIZONTAL_BOTTOM, &CMainFrame::OnRulerSide);
    return map;
}

}  // namespace

const MessageMap& CMainFrame::ClassMessageMap()
{
    static const Map map = BuildMap();
    return map;
}

void CMainFrame::OnPendingCommand(UINT)
{
    // The help viewer and the windows dialog are the Qt host's (see the map).
}

LRESULT CMainFrame::OnCreateMessage(WPARAM, LPARAM)
{
    return OnCreate();
}

LRESULT CMainFrame::OnSizeMessage(WPARAM type, LPARAM size)
{
    OnSize(static_cast<UINT>(type), static_cast<int>(LOWORD(static_cast<uintptr_t>(size))),
           static_cast<int>(HIWORD(static_cast<uintptr_t>(size))));
    return 0;
}

LRESULT CMainFrame::OnMoveMessage(WPARAM, LPARAM position)
{
    OnMove(static_cast<int>(LOWORD(static_cast<uintptr_t>(position))),
           static_cast<int>(HIWORD(static_cast<uintptr_t>(position))));
    return 0;
}

LRESULT CMainFrame::OnCloseMessage(WPARAM, LPARAM)
{
    OnClose();
    return 0;
}

LRESULT CMainFrame::OnTimerMessage(WPARAM id, LPARAM)
{
    OnTimer(static_cast<UINT_PTR>(id));
    return 0;
}

LRESULT CMainFrame::OnPendingMessage(WPARAM, LPARAM)
{
    return 0;
}
