#pragma once

// The program's one main window: a multi-document frame with a ribbon,
// status bar, MDI tabs, two rulers and the data pane (kept as plain state in
// FramePanes.h for the Qt host). It owns the program's workspace (the state
// below the windows) and carries out what the engine asks of the windows.
//
// Two constructors: CMainFrame(app) is the program's frame (it registers
// itself for GetMainFrame, its workspace for GetWorkspace, and loads the
// settings); CMainFrame() builds the members only, for code and tests that
// need a frame without a start-up.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/CMainFrameUserToolbars.h"
#include "app/CRulerBar.h"
#include "app/FramePanes.h"
#include "app/GalleryColours.h"
#include "app/ObjectClipboard.h"
#include "dataui/CDelimitedDataWnd.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/CFrameWnd.h"
#include "workspace/Workspace.h"

class CChildFrame;
class CDravikApp;
class CFOColorDialog;
class CEdit;
class CProgressDlg;
class CStartupMenu;
class CVplJob;
struct FormWindow;
struct dataTable;
class CDravikDoc;
class CView;
struct OrvexDoc_struct;

namespace platform {
class PrintSpoolerPort;
class ProfileStore;
class RecentFileList;
}

class CFormImage;
class CFormLogo;
class CDravikView;
struct inserted_image_record {
    int kind = 0;
    CFormLogo* logo = nullptr;
    CFormImage* image = nullptr;
};

class CMainFrame : public CMDIFrameWnd, public WindowRequests {
public:
    CMainFrame();
    explicit CMainFrame(CDravikApp& app);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // --- Timers of the frame.
    static constexpr UINT_PTR kStatusTimer = 1;      // 380 ms: status clock
    static constexpr UINT_PTR kAutoSaveTimer = 2;    // "AutoSave Minutes"
    static constexpr UINT_PTR kDeferredTimer = 3;    // 1500 ms: deferred work
    static constexpr UINT_PTR kFontSizeTimer = 4;    // one-shot font-size update
    static constexpr UINT_PTR kDataRewindTimer = 6;  // one-shot data rewind
    static constexpr UINT_PTR kProgressTimer = 7;    // the progress dialog's step
    static constexpr UINT kStatusPeriod = 380;
    static constexpr UINT kDeferredPeriod = 1500;

    // --- Window
    // Creates the window and runs OnCreate; false when either fails.
    bool LoadFrame(UINT resourceId);
    // 0, or -1 when the ribbon, the status bar or a pane cannot be made.
    int OnCreate();
    // Once the user agreed to end (SaveAllModified): saves the settings,
    // stops the timers, releases the default record and the job, then
    // destroys the window.
    void OnClose() override;
    // Every changed form offered once for saving before the program ends;
    // false when the user cancelled, with nothing closed or lost.
    bool SaveAllModified();
    // `type` 0 restored, 2 maximised.
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    // Where the window is made: the saved rectangle when it lies on the screen.
    std::optional<CRect> PreCreateWindow() const;
    void EnableDeferredTimer(bool on);
    bool IsTimerRunning(UINT_PTR id) const;

    // --- Timers and status panes (CMainFrameTimers.cpp)
    void OnTimer(UINT_PTR id) override;
    // The modeless Welcome Menu over the frame; none after a failure.
    void CreateWelcomeMenu();
    // The first status pane shows the string of that id.
    void SetStatusMessage(UINT stringId);
    void SetStatusPaneText(int index, const CString& text);
    // Runs the update handlers of the status panes at once.
    void UpdateCommandUINow();
    void OnUpdateStatusAlwaysOn(CCmdUI& cmdUI);
    void OnUpdateZoomPane(CCmdUI& cmdUI);
    void OnUpdateDataPositionPane(CCmdUI& cmdUI);
    void OnUpdatePageCounterPane(CCmdUI& cmdUI);
    void OnUpdateDataFilePane(CCmdUI& cmdUI);
    void OnUpdateObjectPane(CCmdUI& cmdUI);
    void OnUpdateOverwritePane(CCmdUI& cmdUI);
    // The application's New, for the frame's own New commands.
    void OnFrameFileNew();
    // Raised by whoever wants the view repainted at the next clock tick.
    int32_t m_RepaintCount = 0;
    // A file waiting to be opened by the deferred-work timer.
    CString m_PendingFileName;
    // The Welcome Menu, while it exists.
    std::unique_ptr<CStartupMenu> m_StartupMenu;
    // Above 0 while a modal dialog of the frame runs.
    int m_ModalState = 0;
    // The edit whose text is a font size waiting for the font-size timer.
    CEdit* m_PendingFontSizeEdit = nullptr;
    // The progress dialog the progress timer steps; not owned.
    CProgressDlg* m_ProgressDlg = nullptr;

    // --- Paper size and orientation (CMainFramePaper.cpp); sizes in internal
    // units. Each is true when the page changed.
    bool SetPageSize(int32_t width, int32_t height, bool explicitSize, bool snapshot);
    bool SetStandardPaperSize(int code);
    bool SetCustomPageSize(int32_t width, int32_t height);
    bool SetProductPageSize(int32_t width, int32_t height);
    bool SetPageOrientation(uint32_t code);
    // The paper orientation of the active form's job (0-3).
    bool SetPaperOrientation(uint32_t code);
    // "More page sizes...": the page size dialog; true when the user changed the page.
    bool OnCustomPaperSize();

    // --- Saving a job as an imposition template (files/ui/SaveAsTemplateCommand.cpp):
    // set when the user cancelled or the file could not be written; the
    // cutter's send question answered for the session, and its answer.
    bool m_TemplateNotSaved = false;
    bool m_TemplateNoMoreQuestions = false;
    bool m_TemplateSend = false;

    // --- The colour lists of the ribbon's colour buttons (GalleryColours.h).
    GalleryColourLists m_GalleryColors;
    void RegisterGalleryColorNames();
    void RefreshViewAfterPageChange(CView* view, CDravikDoc& document);
    static int GetCurrentPaperCode(const CDravikDoc& document);
    bool ConfirmVoruVodPageChange(CDravikDoc& document);
    bool ConfirmPaperCodeChange(CDravikDoc& document, int oldCode, int newCode);
    bool ConfirmPageSizeChange(CDravikDoc& document, int32_t width, int32_t height);
    void OnPageOrientation(UINT id);
    void OnUpdatePageOrientation(CCmdUI& cmdUI);
    void OnPaperOrientation(UINT id);
    void OnUpdatePaperOrientation(CCmdUI& cmdUI);
    void OnPaperSizeCommand(UINT id);
    void OnUpdatePaperSizeCommand(CCmdUI& cmdUI);
    void OnUpdatePaperGroup(CCmdUI& cmdUI);

    // --- Application commands' state (AppCommands.cpp)
    bool m_OpeningJob = false;
    CString m_ProjectRootOverride;
    bool m_SuppressFitAndRewind = false;
    bool m_NoDocument = true;
    bool m_SkipNextNew = true;
    int m_NewCount = 0;
    CString m_LastJobFolder;
    // The folder the last archive was saved to or restored from.
    CString m_LastArchiveFolder;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // Commands and updates whose handlers are not built yet (see the map).
    void OnPendingCommand(UINT id);
    // Window messages of the map.
    LRESULT OnCreateMessage(WPARAM, LPARAM);
    LRESULT OnSizeMessage(WPARAM type, LPARAM size);
    LRESULT OnMoveMessage(WPARAM, LPARAM position);
    LRESULT OnCloseMessage(WPARAM, LPARAM);
    // The session ends (wParam non-zero): the default document record goes.
    LRESULT OnEndSession(WPARAM ending, LPARAM);
    LRESULT OnTimerMessage(WPARAM id, LPARAM);
    LRESULT OnPendingMessage(WPARAM, LPARAM);

    // --- Settings (UserSettings)
    void LoadSettings();
    void SaveSettings();
    void LocateUserFolder();
    void CheckResourceSetLocations();
    // Sets the viewer fields from the "UserDefinedAdobeReader" text.
    void ApplyUserDefinedPdfViewer();

    // --- The program's state below the windows.
    Workspace m_Workspace;

    // --- What the engine asks of the windows (WindowRequests).
    void FillRibbonList(RibbonList list, const CStringArray& items) override;
    CString GetRibbonListText(RibbonList list) override;
    void SelectRibbonListText(RibbonList list, std::u16string_view text) override;
    CMDIChildWnd* ActiveChild() override { return MDIGetActive(); }
    int NoteTabCount() override;
    bool IsMinimised() const override { return m_Minimised; }
    bool ShowsFieldNames(const CView& view) const override;
    // The engine's questions, asked with the program's dialogs (CMainFrameQuestions.cpp).
    std::optional<CString> AskCorrectValue(const CString& message, const CString& value) override;
    bool AskRestoreBackup(std::u16string_view designPath, std::u16string_view backupPath) override;
    std::optional<ModifiedPagesAnswer> AskModifiedPages(const CStringArray& names, bool noClose) override;
    bool AskSaveProjectFiles(CDravikDoc& doc, const ProjectPageOffer& offer, CString& projectName,
                             CStringArray& pageNames) override;
    bool AskMissingResources(CDravikDoc& doc, const CString& designPath) override;
    void ShowErrorListing(const CString& file, int32_t mode, const CString& caption) override;
    std::optional<CString> AskOutputFileName(const CString& proposal) override;
    std::optional<SaveAsChoice> AskSaveAsFileName(const CString& proposed, const CString& filter,
                                                  std::u16string_view title) override;
    void SaveToArchive(const CString& extraFile) override;
    std::optional<LogoCellSizes> AskLogoCellSizes(const LogoCellSizes& proposed) override;
    std::optional<std::string> AskLogoCells(const std::array<bool, 256>& codeExists) override;
    std::optional<CString> AskResourceRename(const CString& name, const CString& orientation) override;
    std::optional<Type1ImportValues> AskImportPostScriptFont(OrvexDoc_struct* doc,
                                                             const Type1ImportValues& offered) override;
    std::unique_ptr<WalkProgress> OpenWalkProgress(const WalkProgressRequest& request) override;
    std::unique_ptr<DataScanProgress> OpenScanProgress() override;
    std::unique_ptr<RunProgress> OpenRunProgress(const CString& title, int range) override;
    void InvalidateObjectRect(CView& view, CDC& dc, const RECT* rect) override;
    void InvalidatePageArea(CView& view, const RECT& area, int marginPixels) override;
    void ShowSelectionStatus(const std::optional<SelectionStatus>& status) override;

    // --- Accessors and services
    // The active view's document (view set), else the default record.
    CDravikDoc* GetActiveDocAndView(CView** view) override;
    // Runs the messages waiting for the frame's windows; 0 when none waited.
    int PumpMessages() override;
    // The viewer program and its name ("" both when none is known, after the
    // error box); returns the name.
    CString GetPdfReaderPath(const CDravikDoc* document, CString& path, CString& name) const;
    // A reader GetPdfReaderPath would start is known (no question asked).
    bool KnowsPdfReader() const;
    int GetMdiTabCount() const override;
    bool ActivateDocumentTab(CDravikDoc** document, int position, bool carryViewState) override;
    void PrepareTabChange(int count);
    void InsertStandardFonts(RibbonComboBox& box, const CString& wantedName, const CStringArray& systemFonts);
    // The installed families of the system font-name list and the standard
    // ones, with the face saved as the current font.
    void FillRibbonFontBox();
    // The ribbon's font box shows the face saved as the current font.
    void RestoreRibbonFontName();
    void OnShowStartupMenu();
    // Options: the preferences sheet, filled from the settings and the
    // current document, applied after OK (CMainFrameOptions.cpp).
    void OnPreferences();
    // The margin presets of the ribbon (CMainFrameMargins.cpp).
    void OnMarginPreset(UINT id);
    // "Page Margins" over the document's margins and its job's bleed; true when they changed.
    bool EditCustomMargins(CDravikDoc& document);
    // "View last created" (CMainFrameViewPdf.cpp).
    void OnViewPdf();
    // Archive... (ArchiveCommands.cpp).
    void OnSaveToArchive();
    // New from the VoruVod template, Close, and the current form's front and
    // back background forms from the ribbon (CMainFrameJobCommands.cpp).
    void OnVoruvodTemplate();
    void OnUpdateFileClose(CCmdUI& cmdUI);
    void SetBackgroundForm(UINT id);
    void OnUpdateBackgroundForm(CCmdUI& cmdUI);
    // Deletes the job and clears `job` and every reference to it: the open
    // forms', the frame's current job and the job window's.
    void DeleteVplJob(CVplJob*& job);
    // With bit 0x10 of the style flags: whether no installed face of the
    // family is italic, or bold; an unknown family leaves both as they were.
    void CheckFontStyles(std::u16string_view fontName, uint32_t styleFlags, bool& noItalic, bool& noBold) const;
    // Crop marks of the document's job (CMainFrameCropMarks.cpp).
    void OnEditCropMarks();
    void OnUpdateEditCropMarks(CCmdUI& cmdUI);
    void OnRemoveCropMarks();
    void OnUpdateRemoveCropMarks(CCmdUI& cmdUI);
    void OnUpdateCropMarksOn(CCmdUI& cmdUI);
    void OnUpdateViewPdf(CCmdUI& cmdUI);
    void OnUpdateMarginPreset(CCmdUI& cmdUI);
    // The code of the Options page shown first next time.
    int m_OptionsPage = 0;
    void OnUpdateShowStartupMenu(CCmdUI& cmdUI);
    // The toolbar customisation dialog (CMainFrameUserToolbars.cpp): the
    // window host shows it; the toolbars the user made, kept in the settings.
    void OnCustomize();
    void OnUpdateCustomize(CCmdUI& cmdUI);
    std::function<void()> m_ToolbarCustomizer;
    std::vector<UserToolbar> m_UserToolbars;
    void LoadUserToolbars();
    bool SaveUserToolbars();
    // A new toolbar with its "Customize" button; nullptr when the name is
    // empty or taken. The pointer holds until the list changes.
    UserToolbar* CreateUserToolbar(const CString& name);
    // The application menu's document commands (CMainFrameDocumentCommands.cpp):
    // Save, Save As, Close, Print, the recent files and Exit of the active form.
    void OnFileSave();
    void OnFileSaveAs();
    void OnUpdateActiveDocument(CCmdUI& cmdUI);
    void OnFileClose();
    void OnFilePrint();
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFile(CCmdUI& cmdUI);
    void OnAppExit();
    void OnUpdateHelp(CCmdUI& cmdUI);
    // Help: the application's help file with its table of contents.
    void WinHelp(uintptr_t data, UINT command);

    // --- Ribbon controls by command id (CMainFrameRibbon.cpp); a missing id
    // or an element of another kind does nothing and gives "", -1, 0 or false.
    uint32_t GetRibbonColorButtonColor(UINT id);
    bool SetRibbonColorButtonColor(UINT id, uint32_t colour);
    CString GetRibbonComboTextAndIndex(UINT id, int& index);
    CString GetRibbonComboText(UINT id);
    // An edit box's text, or a combo box's edit text.
    CString GetRibbonEditText(UINT id);
    // Searched from the last item to the first.
    int FindRibbonComboItem(UINT id, std::u16string_view text, bool ignoreCase);
    // A text not in the list is appended and selected.
    int SelectRibbonComboText(UINT id, std::u16string_view text, bool ignoreCase);
    int SelectRibbonComboItem(UINT id, int index);
    void ResetRibbonCombo(UINT id, bool removeItems);
    void FillRibbonCombo(UINT id, const CStringArray& items);
    bool SetRibbonEditText(UINT id, std::u16string_view text);
    void ClearRibbonEditText(UINT id);
    void ShowConditionalType();
    enum DataPaneKind { DataPaneLineData, DataPaneXml, DataPaneDelimited };
    void SetDataPaneCaption(std::u16string_view name, DataPaneKind kind);
    // The data source of the job (job mode) or the document in the ribbon's
    // file name, delimiter and data pane caption.
    void ShowDataFileInRibbon(const CVplJob* job, const CDravikDoc& document) override;
    // Field lists: the two Insert Field drop-downs, one button per listed row.
    bool BuildChangingFieldsDropDown(CDravikDoc& document);
    int AddLDataName(CDravikDoc& document, const dataTable& row);
    void RemoveDataName(CDravikDoc& document, int n);
    void ClearDataNames(CDravikDoc& document);
    // What the selected item is, in box 33516; the length of the name kept.
    int ClassifyFieldName(std::u16string_view text, int kind);
    // The two Insert Field buttons: "Choose Field/Variable", then the field
    // chosen is placed (app/CMainFrameSelectField.cpp).
    void OnSelectField();
    void OnUpdateSelectField(CCmdUI& cmdUI);
    // The field-name box's text applied to the selected data box, and its
    // update (app/CMainFrameSelectField.cpp).
    void OnSelectedFieldNames();
    void OnUpdateSelectedFieldNames(CCmdUI& cmdUI);
    // The text format new texts take, when no view takes the command
    // (app/CMainFrameTextFormat.cpp): bold, italic, underline and the
    // default alignment change only in the format-default mode.
    void OnFrameTextStyle(UINT id);
    void OnUpdateFrameTextStyle(CCmdUI& cmdUI);
    void OnFrameAlignment(UINT id);
    void OnUpdateFrameAlignment(CCmdUI& cmdUI);
    int m_DefaultAlignment = 0;  // 0 left, 1 centre, 2 right, 3 justified
    bool m_FormatDefaultMode = false;
    // The document's grids in the ribbon's grid list; the selection kept.
    bool FillGridCombo(CDravikDoc& document);
    bool m_GridListBuilt = false;
    // The names of the document's graphic names, in list order, into the
    // workspace's list (app/CMainFrameNameList.cpp); left alone during an
    // output run.
    void CollectDocNameList(const OrvexDoc_struct& document);
    // Before data navigation and the like: the name and grid lists built
    // when they are not, and the record indicators brought up to date.
    void EnsureFontAndNameLists(CDravikDoc& document, CView* view);
    void OnUpdateRibbonFontCombo(CCmdUI& cmdUI);
    void OnRibbonFontSize();
    void OnRibbonFontName();
    // Below 1 the size box is emptied; else the size becomes the current
    // one and the box shows it (its entry, or its edit text when none).
    void SetRibbonFontSize(int32_t hundredths) override;
    // The size box's standard sizes, the current one among them.
    void FillRibbonFontSizes();
    void RefreshRibbonFontList() override;

    // --- Create PDF, data fields and record boxes (CMainFrameRecordCommands.cpp)
    void OnCreatePdf();
    void OnUpdateCreatePdf(CCmdUI& cmdUI);
    void OnDataFieldCommand(UINT id);
    void HighlightDataField(const CDravikDoc& document, const dataTable* row);
    // The reference of field row n typed into the view's open in-place
    // editor (app/CMainFrameSelectFieldEditor.cpp).
    void InsertFieldReferenceIntoEditor(CDravikView& view, CDravikDoc& document, int n);
    void OnRecordPosition();
    void OnUpdateRecordPosition(CCmdUI& cmdUI);
    void OnRecordCount();
    void OnUpdateRecordCount(CCmdUI& cmdUI);
    void UpdateRecordIndicators(CDravikDoc* document, CView* view) override;

    // The row the chosen field marks in the data pane.
    CRect m_HighlightRect;
    CString m_HighlightName;
    int m_DataPaneLineHeight = 16;
    int m_DataPaneWidthInLines = 20;

    // --- Forms in tabs
    // Opens a design file as a form in a new tab (app/FormWindows.cpp); null
    // for a file that is missing or empty, or that could not be read.
    CDravikDoc* OpenFormDocument(std::u16string_view path) override;
    // Closes the tab of a form opened by OpenFormDocument and lets the
    // document go; false for a document the frame did not open.
    bool CloseFormWindow(const CDravikDoc* document);
    // Every form open on its own closed as File Close closes it (asked about
    // its changes); false when one stays open.
    bool CloseLoneForms();
    // The window of a form open on its own that holds this design file.
    FormWindow* LoneFormWindowOn(std::u16string_view path);
    // The ribbon's font and position boxes emptied, once no form is open.
    void ClearSelectionBoxes();
    // A new, unnamed form in a new tab (the New command).
    CDravikDoc* CreateNewFormDocument();
    // New over an open job: a form added to the job (after its last form,
    // on `side`) and opened in a tab of its own.
    CDravikDoc* AddFormToOpenJob(CVplJob& job, int16_t side);

    CRect m_FrameRect;
    // The screen the frame lies on; the Qt host sets the real one.
    CSize m_ScreenSize{1920, 1080};

    // --- Frame state
    RibbonModel m_Ribbon;
    StatusBarModel m_StatusBar;
    DockingPane m_DataPane;
    DockingPane m_VerticalRuler;
    DockingPane m_HorizontalRuler;
    // The forms opened in tabs, in the order they were opened.
    std::vector<std::shared_ptr<FormWindow>> m_FormWindows;
    // The tabs of a job (app/CMainFrameJobTabs.cpp): the view and document
    // first seen on each of the first 32 tabs, the tab count last seen, the
    // design view the frame works with, the guards of a switch and of
    // closing.
    static constexpr int kJobTabSlots = 32;
    std::array<CView*, kJobTabSlots> m_TabViews{};
    std::array<CDravikDoc*, kJobTabSlots> m_TabDocuments{};
    std::vector<CDravikDoc*> m_TabDocumentList;
    int m_TabsSeen = 0;
    CView* m_CurrentDesignView = nullptr;
    bool m_SwitchGuards[3] = {};
    bool m_Switching[2] = {};
    bool m_ClosingDocuments = false;
    // The handler of the MDI tab change; 1 when the first tab was made
    // active again, else 0.
    int OnChangeActiveTab(int index, int tabCount);
    // Closes every form tab but the one of `keep`.
    void CloseOtherDocuments(const CDravikDoc* keep);
    bool m_Minimised = false;  // the window is shown as an icon
    bool m_WelcomeMenu = false;
    // The user's click asked for the Welcome Menu over open forms; the
    // standing request of the settings shows it only where none is open.
    bool m_WelcomeMenuAsked = false;
    // Counts an open request that waits for the Welcome Menu.
    int32_t m_PendingOpenCount = 0;
    // The MDI tabs in tab order, and the tab-numbering table.
    std::vector<CChildFrame*> m_MdiTabs;
    std::array<uint16_t, 512> m_TabNumbers{};
    bool m_TabNumbersInUse = false;
    bool m_TabChanged = false;
    int m_CurrentTab = -1;

    // --- The object clipboard of the design views (filled by the view's
    // Cut and Copy, read by its Paste).
    ObjectClipboard m_ObjectClipboard;

    // --- The "Delimited Data" pane's contents (app/CMainFrameDataPane.cpp).
    // Modes: 0 show the document's current record, 1 clear and hide, 2 hide,
    // 3 refresh (as 0 when hidden), 4 measure the font again.
    CDelimitedDataWnd m_DataWnd;
    void UpdateDataPane(CDravikDoc* document, int mode);
    // A document that goes away leaves the data pane empty and hidden when the pane shows it.
    void ReleaseDataPaneOf(const CDravikDoc* document);

    // --- Enabling of the page commands and the crop-mark display
    // (app/CMainFramePageCommands.cpp).
    void OnViewCropMarks();
    void OnUpdateViewCropMarks(CCmdUI& cmdUI);
    void OnUpdateCreateNewJob(CCmdUI& cmdUI);
    void OnUpdatePageMargins(CCmdUI& cmdUI);
    // Orientation and page size: a project open, the view not placing copies.
    void OnUpdatePageShape(CCmdUI& cmdUI);
    // Paper orientation and size: the view not placing copies.
    void OnUpdatePaperShape(CCmdUI& cmdUI);

    // --- The data view beside the design view (app/CMainFrameRulers.cpp).
    // Modes: 0 and 1 show it (hidden without a view), 2 and 3 hide it, 4
    // prepares the first view's drawing context; each ends with a layout.
    void UpdateDataView(CDravikDoc* document, int mode);
    bool m_DataViewShown = false;
    // The panes are laid out afresh; the host redoes its layout when the
    // count moves.
    void RecalcLayout();
    int m_LayoutRecalcCount = 0;

    // --- View options: their check marks from the preferences, and the
    // paper cuts offered for a job laid out many-up (CMainFrameViewOptions.cpp).
    void OnUpdateViewOption(CCmdUI& cmdUI);
    void OnUpdateShowPaperCuts(CCmdUI& cmdUI);
    // "Paper Cuts": the cuts of the job's cutter template.
    void OnViewPaperCuts();

    // --- Rulers (app/CMainFrameRulers.cpp): what the two ruler panes draw.
    CRulerBar m_HorizontalRulerBar{true};
    CRulerBar m_VerticalRulerBar{false};
    // Shows both rulers when "Show Ruler" is on and there is a view or `force`.
    void ShowRulers(bool force);
    // The rulers' context-menu commands (33289-33292).
    void OnRulerSide(UINT id);
    // Both rulers follow the active view (the offsets: the view's client
    // origin in each ruler's pixels); true when either must be painted again.
    bool UpdateRulers(int horizontalOffset = 0, int verticalOffset = 0);

    CDravikApp* App() const { return app_; }

private:
    void CreateRibbonDataElements();
    void CreateRibbonSelectionElements();
    void StartTimers();
    void CreateStatusBar();
    void CreatePanes();
    void LoadFrameSettings();
    void LoadTabSettings();
    void SaveTabSettings();
    void LoadFrameRectangle();
    void LoadDataFontSettings();
    void ReportErrorFileDeletion();
    void AllocateDefaultDocument();

    // The child frame and view of a form, made before its document is read.
    void CreateFormWindow(FormWindow& window);
    // The form's tab registered, its view set up and activated.
    void ShowFormWindow(const std::shared_ptr<FormWindow>& window, const CString& shown);
    void OnStatusClock();
    void OnAutoSave();
    void OnDeferredWork();
    void OnFontSizeTimer();
    bool ReleaseClosedWelcomeMenu();

public:
    // What inserting a picture file made: kind 0 nothing, 11 a logo, else
    // the image kind; true when the object already has its place.
    bool PlaceImportedImage(CDravikDoc& doc, CDravikView* view, const CString& path, inserted_image_record& result);
    // Asks for a picture or logo file ("Import Images", or the background
    // dialog) and builds its object in result; path gets the file chosen,
    // empty on Cancel (CMainFrameInsertImage.cpp).
    bool ImportSingleImage(CDravikDoc& doc, CDravikView* view, bool background, bool show,
                           inserted_image_record& result, CString& path);
    // Insert Image: asks for the file, adds the object, leaves it selected.
    bool ImportImageCommand(CDravikDoc& doc, CDravikView* view, bool flag, bool show);
    // After `first` (page 1 of `path`) was placed: asks whether the further
    // pages go on to the project's next forms; with Yes page 2 is placed on
    // the next form, as its background or as a picture on its page, fitted
    // and selected with `select` (CMainFrameImagePages.cpp). True when placed.
    bool OfferImagePagesForJob(CDravikView& view, CDravikDoc& doc, const CFormImage& first, const CString& path,
                               bool background, bool select);
    // Bit 0: the pages of a multi-page picture are not offered to the project.
    uint32_t m_OptionWord = 0;
    // A design or job file that another computer has open: the user opens it
    // read-only, allows changes, takes it over, or (true) picks another file
    // (CMainFrameFileSharing.cpp).
    bool AskFileSharingAction(const CString& path, const CString& owner, const CString& markerPath, CDravikDoc* doc);
    // Before a form or job is read, when its resource set asks for sharing
    // checks: the file is marked as opened here, or the user is asked;
    // `path` becomes the other file the user picked.
    void CheckFileSharingOnOpen(CDravikDoc& doc, CString& path);
    // The choices of the three image dialogs, kept between imports:
    // [0] Insert Image, [1] background, [2] Import Images (many files).
    int m_ImageImportFilterIndex[3] = {1, 1, 1};
    CString m_ImageImportExtension[3];
    CString m_ImageImportPattern[3] = {u"*.*", u"*.*", u"*.*"};
    CString m_LastImageFolder;

private:
    CDravikApp* app_ = nullptr;
    bool timerRunning_[4] = {};

public:
    // --- The last texts of Find and Replace, for the next dialog of any view
    // (richtext/ui/CFindReplaceDlg.cpp).
    CString m_LastFindText;
    CString m_LastReplaceText;

    // --- The modeless colour dialog a CMYK colour well opened (null when
    // none), and the window and well id its chosen colour goes to
    // (colours/ui/CMYKPopupColorWell.cpp).
    CFOColorDialog* m_OpenColorDialog = nullptr;
    HWND m_ColorDialogOwner = 0;
    UINT m_ColorDialogOwnerId = 0;

    // --- A form's data file was removed (data/ui/DataFileRemovedWindows.cpp).
    void DataFileRemoved(CDravikDoc& document) override;
    // --- A job's form edited into line with the job (data/ui/JobFormDataSettingsWindows.cpp).
    bool EditJobFormDataSettings(CDravikDoc& document, CVplJob& job) override;

    // --- What file commands and loads ask of a view (CMainFrameFileRequests.cpp).
    void EndInPlaceEditing(CDravikDoc& document) override;
    void LeaveMultiUpPlacement(CDravikDoc& document) override;
    void PrepareViewForOutput(CView& view) override;
    void EndDocumentDataDisplay(CDravikDoc& document) override;
    void DataFieldsChanged(CDravikDoc& document) override;
    bool RewindAfterDesignLoad(CView& view, bool fieldRows) override;
    void SetRibbonFontName(std::u16string_view name) override;
    void RepaintDocumentViews(CDravikDoc& document) override;

    // --- The job window shows another form (CMainFrameJobFormEvents.cpp).
    void JobFormLoaded(CDravikDoc* document) override;
    void JobFormActivated(CDravikDoc* document) override;
    void FormFilesRenamed() override;
    void AddRecentFile(std::u16string_view path) override;
    // --- The background picture's own dialog (CMainFrameInsertImage.cpp), and
    // the default record made again when asked or gone (CMainFrameOptions.cpp).
    bool ImportBackgroundImage(CDravikDoc& doc, CDravikView* view, inserted_image_record& result, CString& path);
    void RecreateDefaultDocument();
    bool m_RebuildDefaultDocument = false;
};

// The main frame, or null before it exists (and after it is gone). Only
// window code reaches it; the engine asks through WindowRequests.
CMainFrame* GetMainFrame();
// The frame's constructor sets it; tests set their own. Registering a frame
// registers its workspace too, and taking it away takes its workspace away.
void SetMainFrame(CMainFrame* frame);

// Switches the deferred-work timer off for its life, and on again afterwards
// when it was on before.
class DeferredTimerPause {
public:
    explicit DeferredTimerPause(CMainFrame* frame);
    ~DeferredTimerPause();
    DeferredTimerPause(const DeferredTimerPause&) = delete;
    DeferredTimerPause& operator=(const DeferredTimerPause&) = delete;

private:
    CMainFrame* frame_;
    bool wasRunning_;
};

// The width in pixels assumed for one list-box character on a screen this wide.
int GetListBoxCharWidth(int screenWidth);


// The application's "Recent File List Size" (default 8).
int ReadRecentFileListSize(const platform::ProfileStore& store);

// The file names of the Adobe viewers on Windows, and the desktop's opener
// that takes their place here.
constexpr std::u16string_view kDesktopOpener = u"xdg-open";
