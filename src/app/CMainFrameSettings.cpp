// The main frame's part of the user settings: the settings it holds itself,
// the user folder, and the order in which everything is loaded and saved.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "app/CDefineWindowsUserName.h"
#include "app/CMainFrameSettingsFonts.h"
#include "app/CMainFrameSettingsPanes.h"
#include "app/CShowListOfItems.h"
#include "fonts/FrameFontTables.h"
#include "model/AllocateResourceSetDoc.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/PdfViewerVersions.h"
#include "workspace/Preferences.h"
#include "workspace/SettingsSection.h"
#include "app/UserFolderSearch.h"
#include "workspace/UserSettings.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/DataFileState.h"
#include "model/SystemVariables.h"
#include "fonts/PostScriptFontMap.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/files/FileSystem.h"
#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Trim.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/Messages.h"
#include "units/Length.h"

namespace {

// Counted in char16_t units. It caps names read from the settings as well as paths.
constexpr size_t kPathLimit = 260;
// The least width and height of the frame that must lie on the screen for its saved rectangle to
// be kept.
constexpr int kMinimumFrameExtent = 10;
// Both bleeds count 300000 to the inch: 300000 / 8 is 37500, and 3 / 25.4 * 300000 rounds to
// 35433.
constexpr int32_t kDefaultBleedInches = 37500;  // 1/8 inch
constexpr int32_t kDefaultBleedMm = 35433;      // 3 mm

CString Limited(CString text, size_t limit)
{
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

// An empty folder stays empty; a lone separator would turn "no folder" into the root.
CString WithSeparator(CString folder)
{
    if (!folder.empty() && !platform::IsPathSeparator(folder.back()))
        folder.push_back(platform::kPathSeparator);
    return folder;
}

// The five folder settings of a document record and their folder names.
struct FolderSetting {
    // A pointer to member, so that one loop can read and rewrite each of these equally sized
    // fields in place.
    char16_t (OrvexDoc_struct::*field)[kPathChars];
    std::u16string_view name;
};
// Each name is appended to the user folder to form the default. The order here is also the order
// in which corrected folders are listed to the user.
constexpr FolderSetting kFolderSettings[] = {
    {&OrvexDoc_struct::FormsFolder, u"Forms"},
    {&OrvexDoc_struct::FontsFolder, u"Fonts"},
    {&OrvexDoc_struct::ImagesFolder, u"Images"},
    {&OrvexDoc_struct::DataFolder, u"Data"},
    {&OrvexDoc_struct::OutputFolder, u"Output"},
};

// Replaces a folder setting by its default when the set folder has gone and
// the default exists; the old text goes to the list.
bool CorrectMissingLocation(char16_t (&setting)[kPathChars], const CString& defaultFolder, CStringArray& corrected)
{
    const CString current = platform::FieldText(setting);
    // An unset folder stays unset, and one that differs from the default only in case needs no
    // correction.
    if (current.empty() || platform::EqualsNoCase(current, defaultFolder))
        return false;
    // Both conditions matter: a missing folder is not exchanged for a default that is missing too,
    // and a folder that exists is kept wherever it lies.
    if (!platform::IsExistingFolder(defaultFolder) || platform::IsExistingFolder(current))
        return false;
    corrected.push_back(current);
    platform::CopyToField(setting, defaultFolder);
    return true;
}

// A number of dots with up to three decimals, as the tab texts keep them.
CString DotsText(int32_t internal)
{
    // Whole dots leave here without a decimal point. That also protects the trimming below: what
    // reaches it has a nonzero decimal, so the loop stops before the point.
    if (internal % Length::kMilliDotsPerDot == 0)
        return platform::Format(u"%d", Length::FromMilliDots(internal).WholeDots());
    // For example 2500 is formatted as "2.500" and trimmed to "2.5".
    CString text = platform::FormatDecimal(internal / 1000.0, 3);
    while (!text.empty() && text.back() == u'0')
        text.pop_back();
    return text;
}

}  // namespace

// Fills the workspace from the profile store. The order matters: the user folder comes before what
// is looked up in it, the preferences before the values derived from them, and the default
// document before the settings that depend on its measuring system. The helpers called from here
// use app_ without testing it, so the test below covers them too.
void CMainFrame::LoadSettings()
{
    if (!app_)
        return;
    const platform::ProfileStore& store = app_->Profile();
    const auto readInt = [&](std::u16string_view key, int fallback) {
        return store.GetProfileInt(g_SettingsSection, key, fallback);
    };
    // The limit applies to the fallback as well as to a stored text.
    const auto readText = [&](std::u16string_view key, std::u16string_view fallback, size_t limit) {
        return Limited(store.GetProfileString(g_SettingsSection, key, fallback), limit);
    };

    // Read without a length limit; ApplyUserDefinedPdfViewer later parses this text.
    m_Workspace.m_PdfReaderOverride = store.GetProfileString(g_SettingsSection, u"UserDefinedAdobeReader");
    m_Workspace.m_DataFieldNameColor = static_cast<uint32_t>(readInt(u"DataFieldNameColor", 255));
    m_Workspace.m_DataColor = static_cast<uint32_t>(readInt(u"DataColor", 0));

    // Must run before the lines below that use UserFolder: the clean-up of old error files, the
    // ".env" lookup and the folder defaults. It also leaves the closing separator that lets them
    // append names directly.
    LocateUserFolder();
    ReportErrorFileDeletion();
    m_Workspace.ResetDataPosition();
    StoreLocalDateTime(m_Workspace.m_DataState.runDate, std::time(nullptr), true);

    m_Workspace.m_AutoCheckAdminRights = readInt(u"Auto Check Admin Rights", 0);
    DiscardPaneLayoutUnlessCurrent(app_->Profile());
    // The name is held twice, in the workspace and in the application. Change both together,
    // because SaveSettings falls back to the application's copy when the workspace's is empty.
    m_Workspace.m_ResourceSetName = readText(u"Resource Set", u"HALVINT", kPathLimit);
    app_->m_ResourceSetName = m_Workspace.m_ResourceSetName;

    // Has to come before the startup menu flag, the tab unit fallback and the starting font, which
    // are taken from these preferences further down.
    LoadPreferenceSettings(store, m_Workspace.m_Preferences);
    for (FontConversionSlot& slot : m_Workspace.m_FontTables.conversion.slots)
        slot = FontConversionSlot{};
    // The options are stored as a single packed integer; SaveSettings writes the matching Pack()
    // under the same key.
    m_Workspace.m_PdfOptions = PdfOptions::Unpack(static_cast<uint32_t>(readInt(u"PDF Flags", 0)));
    m_Workspace.m_PrinterMargin = readInt(u"Printer Margin", 75000);
    m_Workspace.m_BackgroundTextColorOverride = readText(u"Background Text Color Override", u"", 21);
    m_Workspace.m_BulletActive = readInt(u"Bullet Active", 0);
    m_Workspace.m_CsAssistMenu = readInt(u"CS Assist Menu", 0);
    m_Workspace.m_PdfDefaultFont = store.GetProfileString(g_SettingsSection, u"PDF Default Font", u"Arial");
    m_Workspace.m_PdfDefaultCodePage = readInt(u"PDF Default CodePage", 1252);

    m_Workspace.m_CropMarks.horizontal = static_cast<uint8_t>(readInt(u"CropMarkHor", 2));
    m_Workspace.m_CropMarks.vertical = static_cast<uint8_t>(readInt(u"CropMarkVer", 2));
    m_Workspace.m_CropMarks.lineThickness = static_cast<uint8_t>(readInt(u"CropMarkLineThick", 2));
    m_Workspace.m_CropMarks.offsetSwitch = static_cast<uint8_t>(readInt(u"CropMarkOff", 0));
    m_Workspace.m_CropMarks.physical = static_cast<uint8_t>(readInt(u"CropMarkPhysical", 1));
    m_Workspace.m_CropMarks.custom = static_cast<uint8_t>(readInt(u"CropMarkCustom", 0));
    m_Workspace.m_CropMarks.showBackSide = static_cast<uint8_t>(readInt(u"CropMarkShowBackSide", 1));
    m_Workspace.m_CropMarks.hideTopMarks = static_cast<uint8_t>(readInt(u"CropMarkHideTopMarks", 1));
    m_Workspace.m_CropMarks.length = static_cast<uint16_t>(readInt(u"CropMarkLength", 100));
    m_Workspace.m_CropMarks.edgeOffset = static_cast<uint16_t>(readInt(u"CropMarkEdgeOffset", 5));
    platform::CopyToField(m_Workspace.m_CropMarks.colour, store.GetProfileString(g_SettingsSection, u"CropMarkColor", u"black"));

    // The same bit that OnShowStartupMenu sets and clears, so the menu's last state carries over
    // to the next start.
    m_WelcomeMenu = (m_Workspace.m_Preferences.OptionWords[2] & Preferences_record::kShowStartupScreen) != 0;

    // A failure here is reported but does not end the load: the column, tab, frame and font
    // settings further down are still read.
    AllocateDefaultDocument();
    if (!m_Workspace.m_DefaultDoc) {
        ShowOkBox(u"Unable to create required Document data structure", CString(), platform::MessageIcon::Stop);
    } else {
        // The bleed has a separate key for each measuring system. The default document's switch
        // picks the key, and SaveSettings must choose by the same switch or the value would go
        // under the other system's key.
        const bool metric = (m_Workspace.m_DefaultDoc->UnitSwitches & kDocMetricSwitch) != 0;
        m_Workspace.m_DefaultBleed = metric ? readInt(u"Default Bleed MM", kDefaultBleedMm)
                                : readInt(u"Default Bleed", kDefaultBleedInches);
        LoadUnitSettings(store, m_Workspace.m_Preferences, metric);
        // A resource set counts as present when its ".env" file is in the user folder, whatever
        // the case of the name. Otherwise both copies of the name go back to HALVINT, which is not
        // looked up in its turn.
        const CString environment = m_Workspace.UserFolder + m_Workspace.m_ResourceSetName + u".env";
        if (!platform::FindExistingPathNoCase(environment)) {
            m_Workspace.m_ResourceSetName = u"HALVINT";
            app_->m_ResourceSetName = m_Workspace.m_ResourceSetName;
        }
        // The settings' resource set holds: the default record carries no set
        // name of its own.
        CheckResourceSetLocations();
        // The lookup ignores case, so the path it found is the one tested next; a plain file of
        // that name does not count as the folder.
        const auto coldFolder = platform::FindExistingPathNoCase(m_Workspace.UserFolder + u"ColdFolder");
        m_Workspace.m_HasColdFolder = coldFolder && platform::IsExistingFolder(*coldFolder) ? 1 : 0;
        // The TrueType table is read when the window is made, the coating
        // lists by the colour dialogs, which alone use them.
        LoadFramePostScriptTable(m_Workspace, *m_Workspace.m_DefaultDoc);
    }

    // The fallback covers a missing key and the test below a stored 0, so the column is 400 in
    // both cases. The job window column works the same way with 265.
    m_Workspace.m_DataPaneLeftColumn = readInt(u"Delimited Data Left Column", 400);
    if (m_Workspace.m_DataPaneLeftColumn == 0)
        m_Workspace.m_DataPaneLeftColumn = 400;
    m_Workspace.m_JobWindowRightColumn = readInt(u"Job Window Right Column", 265);
    if (m_Workspace.m_JobWindowRightColumn == 0)
        m_Workspace.m_JobWindowRightColumn = 265;

    LoadTabSettings();
    // The stored switch becomes bit 0x4, the bit SaveTabSettings turns back into 1 or 0.
    m_Workspace.m_LeaderFlags = readInt(u"Use Leader", 0) ? 0x4u : 0u;
    m_Workspace.m_LeaderColor = static_cast<uint32_t>(readInt(u"Leader Color", 0));
    m_Workspace.m_LeaderText = store.GetProfileString(g_SettingsSection, u"Leader", u". ");
    LoadFrameRectangle();
    LoadDataFontSettings();

    // This switch outranks the design font: with it set, new texts start in Courier even when a
    // design font is named.
    const bool noTrueType = (m_Workspace.m_Preferences.OptionWords[1] & Preferences_record::kNoTrueType) != 0;
    const CString designFont(platform::FieldText(m_Workspace.m_Preferences.DesignFont));
    // The font new texts start with.
    m_Workspace.m_CurrentFontName = noTrueType ? CString(u"Courier") : designFont.empty() ? CString(u"Arial") : designFont;
    // This name has a tighter limit than the other font names, so it is cut again here.
    m_Workspace.m_CurrentFontName = Limited(m_Workspace.m_CurrentFontName, 99);
    // A design size of 0 means none was chosen and gives 1200.
    m_Workspace.m_CurrentFontSize = m_Workspace.m_Preferences.DesignFontSize != 0 ? m_Workspace.m_Preferences.DesignFontSize : 1200;
}

// On failure m_DefaultDoc stays null, which the callers and SaveTabSettings test for.
void CMainFrame::AllocateDefaultDocument()
{
    m_Workspace.m_DefaultDoc = AllocateResourceSetDoc();
    if (!m_Workspace.m_DefaultDoc)
        return;
    // The list receives a bare pointer; m_DefaultDoc keeps the ownership.
    m_Workspace.AddOpenDocument(m_Workspace.m_DefaultDoc.get());
    // The default record names red as its ink without having been given one.
    platform::CopyToField(m_Workspace.m_DefaultDoc->ColourSettings.defaultInk, u"RED");
    m_Workspace.m_DefaultDoc->ColourSettings.defaultInkSet = 0;
}

// Type 1 holds a single default tab; other types hold a comma-separated list of stops. The inverse
// of SaveTabSettings.
void CMainFrame::LoadTabSettings()
{
    const platform::ProfileStore& store = app_->Profile();
    m_Workspace.m_TabType = store.GetProfileInt(g_SettingsSection, u"Tab Type", 4);
    // One unit serves the whole list. Without a stored one, the form unit of the preferences is
    // used, so those must already be loaded.
    const uint32_t unit = static_cast<uint32_t>(
        store.GetProfileInt(g_SettingsSection, u"Tab Unit", static_cast<int>(m_Workspace.m_Preferences.FormUnit())));
    const CString text = store.GetProfileString(g_SettingsSection, u"Tab Locations");
    // Without a stored text the type has been taken over, but the default tab and the stops stay
    // as they were.
    if (text.empty())
        return;
    // Turns dots into thousandths of a dot, so "2.5" becomes 2500. Rounding is needed because a
    // product can fall just short: 1.005 * 1000 is 1004.9999999999999 in floating point, which
    // truncation would make 1004. A piece that is no number yields nothing.
    const auto tabValue = [unit](std::u16string_view piece) -> std::optional<value_unit> {
        const std::optional<double> number = platform::ParseDecimal(platform::Trim(piece));
        if (!number)
            return std::nullopt;
        return value_unit::Resolved(static_cast<int32_t>(std::lround(*number * Length::kMilliDotsPerDot)), unit);
    };
    // The text is parsed as one number here and not split at commas.
    if (m_Workspace.m_TabType == 1) {
        if (const auto tab = tabValue(text))
            m_Workspace.m_DefaultTab = *tab;
        return;
    }
    size_t start = 0;
    while (start <= text.size()) {
        // When no comma is left, find gives npos and min turns it into the end of the text. The
        // next start then lies past the end and closes the loop.
        const size_t end = std::min(text.find(u',', start), text.size());
        const std::u16string_view piece = std::u16string_view(text).substr(start, end - start);
        // An empty piece ends the list, while an unreadable one is only skipped: "10,,20" gives
        // the stop 10, but "10,x,20" gives 10 and 20.
        if (piece.empty())
            break;
        if (const auto tab = tabValue(piece))
            m_Workspace.m_TabStops.Add(*tab);
        start = end + 1;
    }
}

// Restores the frame's last place, then empties the rectangle if too little of it would be
// visible.
void CMainFrame::LoadFrameRectangle()
{
    const auto bytes = app_->Profile().GetProfileBinary(g_SettingsSection, u"Frame Rectangle");
    // A value of another size is not a rectangle of ours; it is ignored.
    if (bytes && bytes->size() == 16) {
        // Four 32-bit edges in the order left, top, right, bottom, just as SaveSettings writes
        // them. They are copied out because a byte buffer need not be aligned for int32_t.
        int32_t edges[4];
        std::memcpy(edges, bytes->data(), sizeof edges);
        m_FrameRect = CRect(edges[0], edges[1], edges[2], edges[3]);
    }
    // The test also runs on the rectangle already held when no usable value was stored. On a
    // screen 1920 wide, a frame starting at 1915 shows 5 columns, fewer than 10, and is emptied.
    // The screen begins at 0,0, so a frame lying wholly at negative coordinates is emptied too.
    CRect visible;
    visible.IntersectRect(m_FrameRect, CRect(0, 0, m_ScreenSize.cx, m_ScreenSize.cy));
    if (visible.Width() < kMinimumFrameExtent || visible.Height() < kMinimumFrameExtent)
        m_FrameRect.SetRectEmpty();
}

void CMainFrame::LoadDataFontSettings()
{
    const platform::ProfileStore& store = app_->Profile();
    m_Workspace.m_DataFontName = Limited(store.GetProfileString(g_SettingsSection, u"Data Font Name", u"Courier New"), kPathLimit);
    m_Workspace.m_DataFontName2 = Limited(store.GetProfileString(g_SettingsSection, u"Data Font Name2", u"Arial"), kPathLimit);
    m_Workspace.m_DataFontName2Fixed = store.GetProfileInt(g_SettingsSection, u"Data Font Name2 Fixed", 0);
    // Held in tenths of a point. Stored values from 1 to 23 are read as whole points, so 12
    // becomes 120; from 24 upwards the value is taken as tenths already. 0 stands for 100.
    int size = store.GetProfileInt(g_SettingsSection, u"Data Font Size", 100);
    if (size == 0)
        size = 100;
    else if (size >= 1 && size <= 23)
        size *= 10;  // whole points
    // The cap applies after scaling, so 20 points gives 160 and not 200.
    m_Workspace.m_DataFontSize = std::min(size, 160);
    m_Workspace.m_DataFontBold = store.GetProfileInt(g_SettingsSection, u"Data Font Bold", 0);
}

// Needs the final UserFolder. A message appears only when the result calls for one, and loading
// goes on afterwards.
void CMainFrame::ReportErrorFileDeletion()
{
    const ErrorFileDeletion result = DeleteOldErrorFiles(m_Workspace.UserFolder);
    if (const auto text = ErrorFileDeletionMessage(m_Workspace.UserFolder, result))
        ShowOkBox(*text, CString(), platform::MessageIcon::Stop);
}

// Takes the first usable folder of three: the configured one, the shared one, then the one in the
// user's documents. If none is usable, it asks for another user name and tries again. When the
// user gives up, the working folder remains the user folder.
void CMainFrame::LocateUserFolder()
{
    const platform::ProfileStore& store = app_->Profile();
    const CString workingFolder = WithSeparator(platform::CurrentFolder().value_or(CString()));
    m_Workspace.StartupFolder = workingFolder;
    const CString programFolder = platform::ExecutableFolder().value_or(CString());
    // Falls back to the working folder when the program's own folder cannot be determined.
    m_Workspace.ProgramFileFolder = WithSeparator(programFolder.empty() ? workingFolder : programFolder);
    m_Workspace.UserFolder = workingFolder;

    m_Workspace.ThisComputerName = platform::ComputerName();
    // A name from the settings comes first, then the logon name, then a fixed text, so the dialog
    // below has a name to start from.
    m_Workspace.m_UserName = Limited(store.GetProfileString(g_SettingsSection, u"Windows Users Name"), kPathLimit);
    if (m_Workspace.m_UserName.empty())
        m_Workspace.m_UserName = platform::LogonUserName().value_or(CString(u"User-name"));

    // SaveSettings stores the folder with its closing separator, which is cut here and put back at
    // the end. A text of just two separators is left whole.
    CString configured = Limited(store.GetProfileString(g_SettingsSection, u"User Folder"), kPathLimit);
    if (!configured.empty() && platform::IsPathSeparator(configured.back())
        && !(configured.size() == 2 && platform::IsPathSeparator(configured[0])))
        configured.pop_back();
    // The shared folder of every user's work and the user's own documents.
    const CString shared = platform::DataFolder();
    (void)platform::CreateFolders(shared);
    const CString publicCandidate = platform::JoinPath(shared, kProductName);
    const CString documentsCandidate = platform::JoinPath(platform::DocumentsFolder(), kProductName);

    enum class Source { None, Configured, Public, Documents };
    Source source = Source::None;
    // Another round starts only after a new user name was given; the three candidate folders stay
    // the same throughout.
    for (;;) {
        if (IsUsableUserFolder(configured)) {
            m_Workspace.UserFolder = configured;
            source = Source::Configured;
        } else if (IsUsableUserFolder(publicCandidate)) {
            m_Workspace.UserFolder = publicCandidate;
            source = Source::Public;
        } else if (IsUsableUserFolder(documentsCandidate)) {
            m_Workspace.UserFolder = documentsCandidate;
            source = Source::Documents;
        }
        if (source != Source::None) {
            CreateInitialEnvironmentFile(m_Workspace.UserFolder);
            // A changed name is stored only once a folder has been found, so giving up leaves the
            // stored name untouched.
            if (m_Workspace.m_UserNameChanged)
                app_->Profile().WriteProfileString(g_SettingsSection, u"Windows Users Name", m_Workspace.m_UserName);
            break;
        }
        CDefineWindowsUserName dialog(this);
        dialog.m_FirstFolder = documentsCandidate;
        dialog.m_SecondFolder = publicCandidate;
        dialog.m_UserName = m_Workspace.m_UserName;
        // Cancelling, an empty name and an unchanged name all end the search. Without this, an
        // unchanged name would bring the dialog up again and again.
        if (dialog.DoModal() != IDOK || dialog.m_UserName.empty() || dialog.m_UserName == m_Workspace.m_UserName)
            break;
        m_Workspace.m_UserName = Limited(dialog.m_UserName, kPathLimit);
        m_Workspace.m_UserNameChanged = true;
    }
    // Needed by code that appends a name directly, such as the resource set's ".env" path.
    m_Workspace.UserFolder = WithSeparator(m_Workspace.UserFolder);
    m_Workspace.m_UserFolderIsPublic = source == Source::Public;
    // Names the shared candidate even when the configured folder was chosen; it is empty for the
    // documents folder and when nothing was found.
    m_Workspace.m_PublicProgramFolder = source == Source::Public || source == Source::Configured ? publicCandidate : CString();
}

// Goes through the default document's folder settings, replaces those whose folder has gone, and
// shows the old paths in one dialog at the end.
void CMainFrame::CheckResourceSetLocations()
{
    if (!m_Workspace.m_DefaultDoc)
        return;
    CStringArray corrected;
    for (const FolderSetting& setting : kFolderSettings) {
        // With a user folder "/u/" the forms default is "/u/Forms/".
        const CString defaultFolder = WithSeparator(m_Workspace.UserFolder + CString(setting.name));
        if (CorrectMissingLocation((*m_Workspace.m_DefaultDoc).*setting.field, defaultFolder, corrected))
            m_Workspace.m_DefaultDoc->Modified = 1;
    }
    if (corrected.empty())
        return;
    CShowListOfItems list(this);
    list.m_Header = u"One or more directory Locations, shown below, do not exist and will be corrected to default paths.";
    // The dialog gets a pointer to the local list, which stays valid because DoModal returns
    // before the list is destroyed.
    list.m_Items = &corrected;
    list.DoModal();
}

// Writes back what LoadSettings reads, under the same keys; a key or format changed in one must be
// changed in the other.
void CMainFrame::SaveSettings()
{
    if (!app_)
        return;
    platform::ProfileStore& store = app_->Profile();
    // One rewrite of the settings file for all of them.
    const platform::ProfileBatch batch(store);
    const auto writeInt = [&](std::u16string_view key, int value) {
        store.WriteProfileInt(g_SettingsSection, key, value);
    };
    const auto writeText = [&](std::u16string_view key, std::u16string_view value) {
        store.WriteProfileString(g_SettingsSection, key, value);
    };

    // A folder found by the search is stored here and so comes first, as the configured one, at
    // the next start.
    writeText(u"User Folder", m_Workspace.UserFolder);
    writeInt(u"Auto Check Admin Rights", m_Workspace.m_AutoCheckAdminRights);
    // The raw 16 bytes of the array are stored; LoadFrameRectangle ignores a value of another
    // length.
    const int32_t edges[4] = {m_FrameRect.left, m_FrameRect.top, m_FrameRect.right, m_FrameRect.bottom};
    store.WriteProfileBinary(g_SettingsSection, u"Frame Rectangle",
                             std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(edges), sizeof edges));
    writeInt(u"PDF Flags", static_cast<int>(m_Workspace.m_PdfOptions.Pack()));

    // A size text that is no integer leaves the stored size as it was.
    if (const RibbonComboBox* size = m_Ribbon.FindCombo(107)) {
        if (const auto number = platform::ParseInteger(size->text))
            writeInt(u"Font Size", static_cast<int>(*number));
    }
    if (const RibbonComboBox* font = m_Ribbon.FindCombo(106))
        writeText(u"Font Name", font->text.empty() ? CString(u"Arial") : font->text);

    // With both copies of the name empty, nothing is written and the stored set stays.
    const CString& resourceSet = !m_Workspace.m_ResourceSetName.empty() ? m_Workspace.m_ResourceSetName : app_->m_ResourceSetName;
    if (!resourceSet.empty())
        writeText(u"Resource Set", resourceSet);

    writeText(u"UserDefinedAdobeReader", m_Workspace.m_PdfReaderOverride);
    writeInt(u"DataFieldNameColor", static_cast<int>(m_Workspace.m_DataFieldNameColor));
    writeInt(u"DataColor", static_cast<int>(m_Workspace.m_DataColor));
    SavePreferenceSettings(store, m_Workspace.m_Preferences);
    writeInt(u"Printer Margin", m_Workspace.m_PrinterMargin);
    writeText(u"Background Text Color Override", m_Workspace.m_BackgroundTextColorOverride);
    writeInt(u"Bullet Active", m_Workspace.m_BulletActive);
    writeInt(u"CS Assist Menu", m_Workspace.m_CsAssistMenu);
    writeText(u"PDF Default Font", m_Workspace.m_PdfDefaultFont);
    writeInt(u"PDF Default CodePage", m_Workspace.m_PdfDefaultCodePage);
    // Without a default document the measuring system is unknown, so the bleed is not written.
    // Otherwise only the current system's key changes and the other keeps its value.
    if (m_Workspace.m_DefaultDoc) {
        const bool metric = (m_Workspace.m_DefaultDoc->UnitSwitches & kDocMetricSwitch) != 0;
        writeInt(metric ? u"Default Bleed MM" : u"Default Bleed", m_Workspace.m_DefaultBleed);
    }
    writeInt(u"Delimited Data Left Column", m_Workspace.m_DataPaneLeftColumn);
    writeInt(u"Job Window Right Column", m_Workspace.m_JobWindowRightColumn);
    // Runs while `batch` is still alive, so its writes belong to the same rewrite of the settings
    // file.
    SaveTabSettings();
    writeText(u"Data Font Name", m_Workspace.m_DataFontName);
    writeText(u"Data Font Name2", m_Workspace.m_DataFontName2);
    writeInt(u"Data Font Name2 Fixed", m_Workspace.m_DataFontName2Fixed);
    writeInt(u"Data Font Size", m_Workspace.m_DataFontSize);
    writeInt(u"Data Font Bold", m_Workspace.m_DataFontBold);
}

void CMainFrame::SaveTabSettings()
{
    // With a type other than 1 and no stops, nothing is written: the stored tabs stay, and so do
    // the stored leader settings, which are written at the end of this method.
    if (!(m_Workspace.m_TabType == 1 || !m_Workspace.m_TabStops.IsEmpty()) || !m_Workspace.m_DefaultDoc)
        return;
    platform::ProfileStore& store = app_->Profile();
    store.WriteProfileInt(g_SettingsSection, u"Tab Type", m_Workspace.m_TabType);
    // The single stored unit is that of the default tab for type 1 and otherwise that of the first
    // stop, so on reading back the later stops take the first one's unit.
    const value_unit& first = m_Workspace.m_TabType == 1 || m_Workspace.m_TabStops.IsEmpty() ? m_Workspace.m_DefaultTab : m_Workspace.m_TabStops[0];
    store.WriteProfileInt(g_SettingsSection, u"Tab Unit", static_cast<int>(first.Unit()));
    CString locations;
    // The default tab is written in whole dots, whereas stops keep up to three decimals: 2500 and
    // 3000 become "2.5,3".
    if (m_Workspace.m_TabType == 1) {
        const Length tab = Length::FromMilliDots(m_Workspace.m_DefaultTab.value);
        locations = platform::Format(u"%u", static_cast<unsigned>(tab.WholeDots()));
    } else {
        for (int i = 0; i < m_Workspace.m_TabStops.GetSize(); ++i)
            locations += (i ? u"," : u"") + DotsText(m_Workspace.m_TabStops[i].value);
    }
    store.WriteProfileString(g_SettingsSection, u"Tab Locations", locations);
    store.WriteProfileInt(g_SettingsSection, u"Use Leader", (m_Workspace.m_LeaderFlags & 0x4u) ? 1 : 0);
    store.WriteProfileInt(g_SettingsSection, u"Leader Color", static_cast<int>(m_Workspace.m_LeaderColor));
    store.WriteProfileString(g_SettingsSection, u"Leader", m_Workspace.m_LeaderText);
}

// Applies the viewer named in the settings to the versions that KnowsPdfReader and
// GetPdfReaderPath consult.
void CMainFrame::ApplyUserDefinedPdfViewer()
{
    const std::optional<NamedPdfViewer> named = ParseUserDefinedPdfViewer(m_Workspace.m_PdfReaderOverride);
    // Without a readable entry, everything known of both viewers is dropped, which leaves
    // GetPdfReaderPath with the desktop's opener.
    if (!named) {
        m_Workspace.m_AcrobatFolder.clear();
        m_Workspace.m_ReaderFolder.clear();
        m_Workspace.m_AcrobatVersion = 0;
        m_Workspace.m_ReaderVersion = 0;
        return;
    }
    // A code of 0 leaves folders and versions untouched. Any other code sets only the version of
    // the kind named; the other kind's version stays.
    const int code = PdfViewerVersionCode(named->versionText);
    if (code == 0)
        return;
    // There is no registry of installed viewers here, so the install folders
    // stay as they were; the desktop's opener stands in when none is known.
    if (named->kind == PdfViewerKind::Reader)
        m_Workspace.m_ReaderVersion = code;
    else
        m_Workspace.m_AcrobatVersion = code;
}
