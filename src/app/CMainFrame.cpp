// The main frame: construction, window creation, size and move, shut-down
// and destruction.

#include "app/CMainFrame.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <new>

#include "app/CChildFrame.h"
#include "app/CDravikApp.h"
#include "app/CStartupMenu.h"
#include "app/FrameCommandIds.h"
#include "fonts/FrameFontTables.h"
#include "fonts/KeptInstalledFamilies.h"
#include "fonts/PostScriptFontMap.h"
#include "formula/FormulaReferenceTime.h"
#include "model/DataFileState.h"
#include "platform/files/FileSystem.h"
#include "workspace/Preferences.h"
#include "workspace/SettingsSection.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "resources/DeviceFontCache.h"
#include "resources/WriteEnvironmentFile.h"
#include "platform/printer/PrintSpoolerPort.h"
#include "platform/profile/ProfileStore.h"
#include "platform/profile/RecentFileList.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/UiSession.h"
#include "app/FrameMessages.h"

namespace {

CMainFrame* g_mainFrame = nullptr;

// A file that is already gone counts as deleted.
void DeleteCollectedTemporaryFiles(CStringArray& files)
{
    for (const CString& file : files)
        (void)platform::RemoveFile(file);
    files.clear();
}

// The job's form in front is closed before the settings are written, so
// that its project is left as a close of the form leaves it.
void CloseActiveProjectDocument(CMainFrame& frame)
{
    if (!frame.m_Workspace.m_ProjectOpen)
        return;
    CView* view = nullptr;
    CDravikDoc* active = frame.GetActiveDocAndView(&view);
    if (active && active->Job)
        frame.CloseFormWindow(active);
}

constexpr UINT kRibbonResource = 328;
constexpr UINT kStatusBarId = 59393;

// Panes 1 to 8 of the status bar: command id and width in pixels.
struct StatusPaneSpec {
    UINT id;
    int width;
};
constexpr StatusPaneSpec kStatusPanes[] = {
    {510, 368}, {509, 51}, {508, 80}, {501, 51}, {502, 51}, {511, 65}, {507, 32}, {0, 82},
};
// The keyboard indicators after them.
constexpr UINT kIndicators[] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, ID_INDICATOR_OVR};

// Drop-down heights of the ribbon's combo boxes.
constexpr StatusPaneSpec kComboHeights[] = {
    {ID_SELECT_FONT, 600}, {ID_SELECT_FONT_SIZE, 600}, {33327, 600}, {33411, 600},
    {ID_DATA_SELECTED, 600}, {ID_FRONT_BACKGROUND_FORM, 600}, {ID_BACK_BACKGROUND_FORM, 600}, {33415, 300},
};

}  // namespace

CMainFrame* GetMainFrame() { return g_mainFrame; }

void SetMainFrame(CMainFrame* frame)
{
    if (frame)
        SetWorkspace(&frame->m_Workspace);
    else if (g_mainFrame && GetWorkspace() == &g_mainFrame->m_Workspace)
        SetWorkspace(nullptr);
    g_mainFrame = frame;
}

CMainFrame::CMainFrame()
{
    m_Workspace.SetWindows(this);
}

CMainFrame::CMainFrame(CDravikApp& app) : app_(&app)
{
    m_Workspace.SetWindows(this);
    m_Workspace.m_SettingsStore = &app.Profile();
    m_Workspace.m_DeviceFonts.cacheFile = DeviceFontCachePath();
    m_Workspace.m_FontTables.familiesCacheFile = InstalledFamiliesCachePath();
    m_Workspace.m_FormulaReferenceTime = FormulaReferenceTime(std::time(nullptr));
    SetMainFrame(this);
    app.m_MainFrame = this;
    // The settings bring the default record and the PostScript font table;
    // the TrueType table and the system font list follow in OnCreate, where
    // the ribbon that lists the fonts exists. No scratch data box is kept:
    // nothing draws through one.
    LoadSettings();
}

CMainFrame::~CMainFrame()
{
    if (app_) {
        app_->m_Closing = true;  // no more boxes from here on
        if (app_->m_MainFrame == this)
            app_->m_MainFrame = nullptr;
    }
    if (m_StartupMenu && m_StartupMenu->IsWindow())
        m_StartupMenu->DestroyWindow();
    m_StartupMenu.reset();
    // The forms' tabs go while the frame's tables they are registered in still stand.
    m_FormWindows.clear();
    m_MdiTabs.clear();
    // The workspace lets its records go after the windows are gone.
    m_Workspace.SetWindows(nullptr);
    // The views own their tools, and the cached images and run variables go
    // with the workspace; the files collected on the way are deleted here.
    DeleteCollectedTemporaryFiles(m_Workspace.m_DataState.temporaryFiles);
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

std::optional<CRect> CMainFrame::PreCreateWindow() const
{
    if (m_FrameRect.Width() <= 0 || m_FrameRect.Height() <= 0)
        return std::nullopt;
    const CRect screen(0, 0, m_ScreenSize.cx, m_ScreenSize.cy);
    if (screen.PtInRect(m_FrameRect.TopLeft()) && screen.PtInRect(m_FrameRect.BottomRight()))
        return m_FrameRect;
    return std::nullopt;
}

bool CMainFrame::LoadFrame(UINT resourceId)
{
    const CRect rect = PreCreateWindow().value_or(CRect());
    if (!Create(nullptr, resourceId, platform::LoadString(57344).empty() ? CString(kProductName)
                                                                          : platform::LoadString(57344),
                rect, false))
        return false;
    if (OnCreate() != 0) {
        DestroyWindow();
        return false;
    }
    LoadUserToolbars();
    return true;
}

int CMainFrame::OnCreate()
{
    m_Ribbon.resourceId = kRibbonResource;
    if (app_) {
        const int fontSize = app_->Profile().GetProfileInt(g_SettingsSection, u"Font Size", 12);
        const CString text = platform::Format(u"%d", fontSize);
        if (!text.empty())
            m_Ribbon.Combo(ID_SELECT_FONT_SIZE).text = text;
        m_Ribbon.applicationStyle = app_->Profile().GetProfileInt(u"Workspace", u"ApplicationStyle", 4);
    }
    for (const StatusPaneSpec& combo : kComboHeights)
        m_Ribbon.Combo(combo.id).dropDownHeight = combo.width;
    CreateRibbonDataElements();
    CreateRibbonSelectionElements();
    BuildSystemFontList(m_Workspace, nullptr);
    // The output and the project archive look TrueType faces up in this
    // table; it is read once, when the frame is built.
    try {
        const auto reporting = std::make_unique<OrvexDoc_struct>();
        LoadFrameTrueTypeTable(m_Workspace, *reporting);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"TrueType.tbl");
    }
    RegisterGalleryColorNames();

    StartTimers();
    CreateStatusBar();
    CreatePanes();
    return 0;
}

// The boxes that follow the document's data and the selected item.
void CMainFrame::CreateRibbonDataElements()
{
    for (UINT id : {ID_DATA_SELECTED, ID_GRID_SELECTION, IDC_DATA_FILENAME})
        m_Ribbon.Combo(id);
    m_Ribbon.Combo(IDC_DATA_DELIMITER).items = {u"Tab", u"Line Feed", u"Form Feed", u":", u";", u",", u"^", u"~", u"|"};
    for (UINT id : {ID_DATA_SELECTED_TYPE, ID_DATA_POSITION, ID_LAST_DATA_RECORD}) {
        if (!m_Ribbon.FindEdit(id))
            m_Ribbon.editBoxes.push_back({id, {}});
    }
    for (UINT id : {ID_FIELD_SELECTION, ID_SELECT_FIELD}) {
        if (!m_Ribbon.FindDropDown(id))
            m_Ribbon.dropDowns.push_back({id, {}});
    }
}

void CMainFrame::StartTimers()
{
    if (SetTimer(kStatusTimer, kStatusPeriod))
        timerRunning_[kStatusTimer] = true;
    if (m_Workspace.m_Preferences.AutoSaveOn() && m_Workspace.m_Preferences.AutoSaveMinutes != 0) {
        if (SetTimer(kAutoSaveTimer, m_Workspace.m_Preferences.AutoSaveMinutes * 60000u))
            timerRunning_[kAutoSaveTimer] = true;
    }
    EnableDeferredTimer(true);
}

void CMainFrame::CreateStatusBar()
{
    m_StatusBar.id = kStatusBarId;
    m_StatusBar.panes.clear();
    m_StatusBar.panes.push_back(StatusPane{0, 0, {}});  // takes the remaining width
    for (const StatusPaneSpec& pane : kStatusPanes)
        m_StatusBar.panes.push_back(StatusPane{pane.id, pane.width, {}});
    for (UINT indicator : kIndicators)
        m_StatusBar.panes.push_back(StatusPane{indicator, 0, {}});
}

void CMainFrame::CreatePanes()
{
    m_DataPane = DockingPane{ID_DATA_PANE, u"Delimited Data", {400, 200}, true, true, true, true, false,
                             DockRight, true, DockRight, false};
    m_VerticalRuler = DockingPane{ID_VERTICAL_RULER, u"Vertical Ruler", {30, 30}, true, true, true, true, true,
                                  DockLeft | DockRight, true, DockLeft, true};
    m_HorizontalRuler = DockingPane{ID_HORIZONTAL_RULER, u"Horizontal Ruler", {30, 30}, false, true, true, true,
                                    true, DockTop | DockBottom, true, DockBottom, true};
    // The host applies the saved layout ("BarSettings", CMainFrameSettingsPanes.h)
    // over these panes; what follows holds whatever it restored.
    m_DataPane.visible = false;
    // The rulers are moved only by the ruler commands, never by the user.
    m_VerticalRuler.dockingEnabled = false;
    m_HorizontalRuler.dockingEnabled = false;
    const uint32_t sides = m_Workspace.m_Preferences.OptionWords[1];
    m_HorizontalRuler.side = (sides & rulers::kHorizontalAtBottom) ? DockBottom : DockTop;
    m_VerticalRuler.side = (sides & rulers::kVerticalAtRight) ? DockRight : DockLeft;
    const bool shown = (m_Workspace.m_Preferences.OptionWords[0] & Preferences_record::kShowRuler) && GetActiveView();
    m_VerticalRuler.visible = shown;
    m_HorizontalRuler.visible = shown;
}

void CMainFrame::EnableDeferredTimer(bool on)
{
    if (on) {
        if (IsWindow() && SetTimer(kDeferredTimer, kDeferredPeriod))
            timerRunning_[kDeferredTimer] = true;
    } else {
        if (IsWindow())
            KillTimer(kDeferredTimer);
        timerRunning_[kDeferredTimer] = false;
    }
}

bool CMainFrame::IsTimerRunning(UINT_PTR id) const
{
    return id < std::size(timerRunning_) && timerRunning_[id];
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    (void)cx;
    (void)cy;
    if (type == SIZE_MAXIMIZED)
        m_Workspace.m_Preferences.OptionWords[0] |= Preferences_record::kShowMaximized;
    else
        m_Workspace.m_Preferences.OptionWords[0] &= ~Preferences_record::kShowMaximized;
    if (type == SIZE_RESTORED)
        m_FrameRect = GetWindowRect();
    m_Minimised = type == SIZE_MINIMIZED;
    m_VerticalRuler.needsRedraw = true;
    m_HorizontalRuler.needsRedraw = true;
    m_VerticalRulerBar.redraw = true;
    m_HorizontalRulerBar.redraw = true;
    UpdateRulers();
}

void CMainFrame::OnMove(int, int)
{
    // The view's own move message is not sent: no view handles one.
    m_FrameRect = GetWindowRect();
}

void CMainFrame::OnClose()
{
    // The user's close asks first; the application's own ending (its exit
    // after the window went, or a batch) has nobody to ask.
    if (!(app_ && app_->m_Closing) && !SaveAllModified())
        return;
    if (app_)
        app_->Profile().WriteProfileInt(u"Workspace", u"ApplicationStyle", m_Ribbon.applicationStyle);
    CloseActiveProjectDocument(*this);
    for (UINT_PTR id : {kStatusTimer, kAutoSaveTimer}) {
        if (timerRunning_[id]) {
            KillTimer(id);
            timerRunning_[id] = false;
        }
    }
    EnableDeferredTimer(false);
    SaveSettings();
    m_Workspace.m_Closing = true;
    if (m_Workspace.m_DefaultDoc) {
        if (m_Workspace.m_PostScriptTableChanged && !m_Workspace.UserFolder.empty())
            WritePostScriptTable(*m_Workspace.m_DefaultDoc, m_Workspace.m_PostScriptMap,
                                 m_Workspace.UserFolder + CString(kPostScriptTableName));
        // A record the location check corrected keeps its folders for the next start.
        if (m_Workspace.m_DefaultDoc->Modified && !m_Workspace.m_ResourceSetName.empty())
            WriteEnvironmentFile(*m_Workspace.m_DefaultDoc, m_Workspace.m_ResourceSetName);
        ReleaseDataPaneOf(m_Workspace.m_DefaultDoc.get());
        m_Workspace.RemoveOpenDocument(m_Workspace.m_DefaultDoc.get());
        m_Workspace.m_DefaultDoc.reset();
    }
    DeleteVplJob(m_Workspace.m_VplJob);
    if (app_)
        app_->RecentFiles().Save(app_->Profile());
    DestroyWindow();
}

DeferredTimerPause::DeferredTimerPause(CMainFrame* frame)
    : frame_(frame), wasRunning_(frame && frame->IsTimerRunning(CMainFrame::kDeferredTimer))
{
    if (frame_)
        frame_->EnableDeferredTimer(false);
}

DeferredTimerPause::~DeferredTimerPause()
{
    if (frame_ && wasRunning_)
        frame_->EnableDeferredTimer(true);
}

int GetListBoxCharWidth(int screenWidth)
{
    return screenWidth <= 1920 ? 6 : 10;
}

void CMainFrame::RegisterGalleryColorNames()
{
    // The ribbon's buttons take the values; a value's name is found in the
    // frame's lists, which keep the two together.
    m_GalleryColors = GalleryColours();
    const std::vector<GalleryColour>* lists[] = {&m_GalleryColors.theme, &m_GalleryColors.shades,
                                                 &m_GalleryColors.standard};
    for (size_t i = 0; i < std::size(lists); ++i) {
        m_Ribbon.colourLists[i].clear();
        for (const GalleryColour& entry : *lists[i])
            m_Ribbon.colourLists[i].push_back(entry.colour);
    }
}
