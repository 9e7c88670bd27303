// The main frame's message map. Commands reach it after the active form
// window (view, document, child frame) and before the application. A
// command of the frame's own needs no line in the frame's header: its row
// here may name a function of this file taking the frame (or a lambda).

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "app/FrameMessages.h"
#include "model/CDravikDoc.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowsDialog.h"

namespace {

using Map = MessageMapOf<CMainFrame>;

// A window message whose handler is the framework's or a free function's.
void FrameworkMessage(Map& map, UINT message, LRESULT (*handler)(CMainFrame&, WPARAM, LPARAM))
{
    // First and last id are the same, so the row answers exactly one message. The handler is a
    // plain function pointer captured by value, so the row depends on nothing local to this call.
    MessageMap::Entry entry;
    entry.kind = MessageMap::Kind::Message;
    entry.firstId = entry.lastId = message;
    // The cast to CMainFrame is not checked at run time. It holds because these rows go into the
    // frame's own map, so a row made here must not be put into the map of another class.
    entry.message = [handler](CCmdTarget& target, WPARAM w, LPARAM l) {
        return handler(static_cast<CMainFrame&>(target), w, l);
    };
    map.Add(std::move(entry));
}

// The framework's own handling of a message, which asks nothing of ours.
LRESULT FrameworkDefault(CMainFrame&, WPARAM, LPARAM)
{
    return 0;
}

LRESULT FrameActiveTabChanged(CMainFrame& frame, WPARAM index, LPARAM tabCount)
{
    return frame.OnChangeActiveTab(static_cast<int>(index), static_cast<int>(tabCount));
}

// The help finder shows the help file's table of contents.
constexpr UINT kHelpFinderCommand = 0x000B;

// Two commands lead here, ID_HELP_FINDER and ID_DEFAULT_HELP, so a change alters both. ID_HELP
// goes to FrameHelp instead.
void FrameHelpFinder(CMainFrame& frame)
{
    frame.WinHelp(0, kHelpFinderCommand);
}

// Context help asks for the topic of what is in front; the contents stand in for it.
constexpr UINT kHelpContextCommand = 0x0001;

void FrameHelp(CMainFrame& frame)
{
    frame.WinHelp(0, kHelpContextCommand);
}

// The message carries a pointer to a CString in its second parameter. The string is read during
// the call, so the sender has to keep it alive until the handler returns. A null pointer makes no
// toolbar and answers 0; otherwise the answer is what CreateUserToolbar returned, cast to an
// LRESULT.
LRESULT FrameCreateUserToolbar(CMainFrame& frame, WPARAM, LPARAM name)
{
    if (!name)
        return 0;
    return reinterpret_cast<LRESULT>(frame.CreateUserToolbar(*reinterpret_cast<const CString*>(name)));
}

void FrameWindowManager(CMainFrame& frame)
{
    // The dialog lives on the stack for the length of DoModal, and its result is not used: the
    // command ends when the user closes it.
    platform::WindowsDialog windows(frame);
    windows.DoModal();
}

// Fills the table once, for ClassMessageMap. Message rows take handlers with the raw WPARAM and
// LPARAM, which is why small adapters such as OnSizeMessage stand further down: they unpack the
// parameters and call the frame's real methods.
Map BuildMap()
{
    Map map(CMDIFrameWnd::ClassMessageMap());
    FrameworkMessage(map, kCreateUserToolbarMessage, &FrameCreateUserToolbar);
    FrameworkMessage(map, kActiveTabChangedMessage, &FrameActiveTabChanged);
    FrameworkMessage(map, WM_INITMENU, &FrameworkDefault);
    map.Message(WM_CREATE, &CMainFrame::OnCreateMessage)
        .Message(WM_SIZE, &CMainFrame::OnSizeMessage)
        .Message(WM_MOVE, &CMainFrame::OnMoveMessage);
    // Idle, hit test, enable and activation keep the framework's handling.
    for (UINT message : {WM_ENTERIDLE, WM_NCHITTEST, WM_ENABLE, WM_NCACTIVATE})
        FrameworkMessage(map, message, &FrameworkDefault);
    map.Message(WM_TIMER, &CMainFrame::OnTimerMessage);
    map.Message(WM_ENDSESSION, &CMainFrame::OnEndSession);
    map.Message(WM_CLOSE, &CMainFrame::OnCloseMessage);

    // The format new texts take, and the field gallery (own block).
    for (UINT id : {ID_BOLD, ID_ITALIC, ID_UNDERLINE})
        map.CommandRange(id, id, &CMainFrame::OnFrameTextStyle).Update(id, &CMainFrame::OnUpdateFrameTextStyle);
    // CommandRange with the same id twice looks redundant but has a purpose: a range handler
    // receives the command id, while a Command handler takes no argument. One function can so
    // serve several buttons and still tell which was pressed.
    for (UINT id : {ID_ALIGN_CENTER, ID_ALIGN_RIGHT, ID_ALIGN_JUSTIFY})
        map.CommandRange(id, id, &CMainFrame::OnFrameAlignment);
    for (UINT id : {ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT, ID_ALIGN_JUSTIFY})
        map.Update(id, &CMainFrame::OnUpdateFrameAlignment);
    map.Command(ID_DATA_SELECTED, &CMainFrame::OnSelectedFieldNames)
        .Update(ID_DATA_SELECTED, &CMainFrame::OnUpdateSelectedFieldNames);
    map.Update(ID_PANE_X, &CMainFrame::OnUpdateStatusAlwaysOn)
        .Update(ID_PANE_Y, &CMainFrame::OnUpdateStatusAlwaysOn)
        .Update(ID_PANE_ZOOM, &CMainFrame::OnUpdateZoomPane)
        .Update(ID_PANE_DATA_POSITION, &CMainFrame::OnUpdateDataPositionPane)
        .Update(ID_PANE_PAGE_COUNTER, &CMainFrame::OnUpdatePageCounterPane)
        .Update(ID_PANE_DATA_FILE, &CMainFrame::OnUpdateDataFilePane)
        .Update(ID_PANE_OBJECT, &CMainFrame::OnUpdateObjectPane)
        .Update(ID_INDICATOR_OVR, &CMainFrame::OnUpdateOverwritePane);
    // Both ids run the same handler through Command, which passes no id, so OnCreatePdf cannot
    // tell them apart.
    for (UINT id : {ID_CREATE_PDF, ID_CREATE_PDF_OUTPUT})
        map.Command(id, &CMainFrame::OnCreatePdf).Update(id, &CMainFrame::OnUpdateCreatePdf);
    map.Command(ID_SAVE_TO_ARCHIVE, &CMainFrame::OnSaveToArchive);
    map.Command(ID_VIEW_CURRENT_PDF, &CMainFrame::OnViewPdf).Update(ID_VIEW_CURRENT_PDF, &CMainFrame::OnUpdateViewPdf);
    map.Command(ID_SELECT_FONT_SIZE, &CMainFrame::OnRibbonFontSize)
        .Command(ID_SELECT_FONT, &CMainFrame::OnRibbonFontName)
        .Update(ID_SELECT_FONT_SIZE, &CMainFrame::OnUpdateRibbonFontCombo)
        .Update(ID_SELECT_FONT, &CMainFrame::OnUpdateRibbonFontCombo);
    // ID_FILE_NEW further down runs the same OnFrameFileNew, so a change to that method reaches
    // both commands.
    map.Command(ID_CREATE_NEW_JOB, &CMainFrame::OnFrameFileNew).Update(ID_CREATE_NEW_JOB, &CMainFrame::OnUpdateCreateNewJob);
    map.Command(ID_VORUVOD_TEMPLATE, &CMainFrame::OnVoruvodTemplate);
    map.Command(ID_PREFERENCES, &CMainFrame::OnPreferences);
    map.Command(ID_SHOW_STARTUP_MENU, &CMainFrame::OnShowStartupMenu)
        .Update(ID_SHOW_STARTUP_MENU, &CMainFrame::OnUpdateShowStartupMenu);
    map.Command(ID_HELP_FINDER, &FrameHelpFinder);
    map.Command(ID_DEFAULT_HELP, &FrameHelpFinder);
    map.Command(ID_HELP, &FrameHelp);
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
    map.CommandRange(ID_PAGE_ORIENTATION_FIRST, ID_PAGE_ORIENTATION_LAST, &CMainFrame::OnPageOrientation);
    // A command range needs one row, but Update takes a single id, so the loop adds a row for each
    // id, the last one included. The ids between first and last must belong to this group alone,
    // because the range claims whatever number lies between them.
    for (UINT id = ID_PAGE_ORIENTATION_FIRST; id <= ID_PAGE_ORIENTATION_LAST; ++id)
        map.Update(id, &CMainFrame::OnUpdatePageOrientation);
    map.CommandRange(ID_PAPER_ORIENTATION_FIRST, ID_PAPER_ORIENTATION_LAST, &CMainFrame::OnPaperOrientation);
    for (UINT id = ID_PAPER_ORIENTATION_FIRST; id <= ID_PAPER_ORIENTATION_LAST; ++id)
        map.Update(id, &CMainFrame::OnUpdatePaperOrientation);
    // The paper sizes come from a list rather than a first and last id, so their numbers need not
    // be consecutive. A size added to the list gets both its command row and its update row here.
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
    map.Command(ID_WINDOW_MANAGER, &FrameWindowManager);
    map.Command(ID_CUSTOMIZE, &CMainFrame::OnCustomize).Update(ID_CUSTOMIZE, &CMainFrame::OnUpdateCustomize);
    map.Command(ID_FILE_NEW, &CMainFrame::OnFrameFileNew);
    map.Command(ID_FILE_CLOSE, &CMainFrame::OnFileClose).Update(ID_FILE_CLOSE, &CMainFrame::OnUpdateFileClose);
    // Save, Save As and Print share OnUpdateActiveDocument, which enables them when a form window
    // is in front. Close has an update handler of its own.
    map.Command(ID_FILE_SAVE, &CMainFrame::OnFileSave).Update(ID_FILE_SAVE, &CMainFrame::OnUpdateActiveDocument);
    map.Command(ID_FILE_SAVE_AS, &CMainFrame::OnFileSaveAs).Update(ID_FILE_SAVE_AS, &CMainFrame::OnUpdateActiveDocument);
    map.Command(ID_FILE_PRINT, &CMainFrame::OnFilePrint).Update(ID_FILE_PRINT, &CMainFrame::OnUpdateActiveDocument);
    // The ids must stay consecutive and in list order, since OnOpenRecentFile subtracts
    // ID_FILE_MRU_FILE1 to get the index: ID_FILE_MRU_FILE1 + 2 opens recent[2], the third file.
    // An id past the end of the list is ignored there and disabled by OnUpdateRecentFile.
    map.CommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CMainFrame::OnOpenRecentFile);
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_LAST; ++id)
        map.Update(id, &CMainFrame::OnUpdateRecentFile);
    map.Command(ID_APP_EXIT, &CMainFrame::OnAppExit);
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
    // This second id opens the same dialog as ID_EDIT_CROP_MARKS, but follows another rule: it is
    // enabled for any job and carries a check while the marks are on, whereas the first also needs
    // an open project and a multiple-up count of at least 1.
    map.Update(ID_EDIT_CROP_MARKS_2, &CMainFrame::OnUpdateCropMarksOn);
    map.Command(ID_REMOVE_CROP_MARKS, &CMainFrame::OnRemoveCropMarks)
        .Update(ID_REMOVE_CROP_MARKS, &CMainFrame::OnUpdateRemoveCropMarks);
    map.Command(ID_VIEW_CROP_MARKS, &CMainFrame::OnViewCropMarks)
        .Update(ID_VIEW_CROP_MARKS, &CMainFrame::OnUpdateViewCropMarks);
    // SetBackgroundForm is bound as a range handler, so the id it receives tells the front
    // background from the back one.
    for (UINT id : {ID_FRONT_BACKGROUND_FORM, ID_BACK_BACKGROUND_FORM})
        map.CommandRange(id, id, &CMainFrame::SetBackgroundForm).Update(id, &CMainFrame::OnUpdateBackgroundForm);
    // Shares its update handler with the panes ID_PANE_X and ID_PANE_Y, so a change made for those
    // panes changes this command too.
    map.Update(ID_EDIT_CALCULATOR, &CMainFrame::OnUpdateStatusAlwaysOn);
    map.CommandRange(ID_RULER_VERTICAL_LEFT, ID_RULER_HORIZONTAL_BOTTOM, &CMainFrame::OnRulerSide);
    return map;
}

}  // namespace

const MessageMap& CMainFrame::ClassMessageMap()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost no rebuilding.
    static const Map map = BuildMap();
    return map;
}

void CMainFrame::OnPendingCommand(UINT)
{
    // The help viewer and the windows dialog are the Qt host's (see the map).
}

LRESULT CMainFrame::OnCreateMessage(WPARAM, LPARAM)
{
    // The result of OnCreate is passed on rather than replaced by 0, because WM_CREATE gives it a
    // meaning: by the Win32 rule, -1 refuses the window.
    return OnCreate();
}

LRESULT CMainFrame::OnSizeMessage(WPARAM type, LPARAM size)
{
    // The new size arrives packed in one value, width in the low word and height in the high word:
    // 0x02580320 gives 0x0320 = 800 wide and 0x0258 = 600 high.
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
    // The Exit command ends up here as well, since OnAppExit posts WM_CLOSE instead of closing the
    // frame itself.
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

// The session ends: the window host has saved the pane layout before
// telling; the frame's default document record goes. A session that goes
// on (wParam 0) keeps it, since the frame still works with it.
LRESULT CMainFrame::OnEndSession(WPARAM ending, LPARAM)
{
    if (ending && m_Workspace.m_DefaultDoc) {
        // The order matters. The data pane and the open-document list are both cleared by
        // comparing or passing the record's address, so they come before the reset. After it,
        // get() would give null, ReleaseDataPaneOf would do nothing, and the pane would go on
        // pointing at the old record.
        ReleaseDataPaneOf(m_Workspace.m_DefaultDoc.get());
        m_Workspace.RemoveOpenDocument(m_Workspace.m_DefaultDoc.get());
        m_Workspace.m_DefaultDoc.reset();
    }
    return 0;
}
