/*
 * Turns the user's toolbars into numbered entries of one settings section and back, and holds the
 * frame's list of them. Loading replaces that list and saving writes all of it. Creating a toolbar
 * changes only the list in memory, so it lasts beyond the session only if a save follows.
 */
#include "app/CMainFrameUserToolbars.h"

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"

namespace {

constexpr std::u16string_view kUserToolbarsSection = u"User Toolbars";

// Index 0 gives "Name 0" or "Buttons 0"; reading and writing both build their keys here and so
// agree.
CString UserToolbarsEntry(const char16_t* kind, std::size_t index)
{
    return platform::Format(u"%s %d", kind, static_cast<int>(index));
}

// Keeps the order of the items and drops the unreadable ones: "57600,abc,,126" gives 57600 and
// 126.
std::vector<UINT> UserToolbarsParseCommands(const CString& text)
{
    std::vector<UINT> commands;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u',', start);
        if (end == CString::npos)
            end = text.size();
        UINT id = 0;
        bool digits = end > start;
        for (std::size_t i = start; i < end && digits; ++i) {
            // The limit on id is tested before each further digit, so a long run of digits stops
            // the loop long before the number could overflow.
            digits = text[i] >= u'0' && text[i] <= u'9' && id < 0x10000;
            id = id * 10 + static_cast<UINT>(text[i] - u'0');
        }
        // A damaged entry loses its button, not the toolbar.
        if (digits && id > 0 && id < 0x10000)
            commands.push_back(id);
        // After the last item this lies beyond the text's end, which finishes the loop.
        start = end + 1;
    }
    return commands;
}

}  // namespace

std::vector<UserToolbar> ReadUserToolbars(const platform::ProfileStore& store)
{
    std::vector<UserToolbar> toolbars;
    const int count = store.GetProfileInt(kUserToolbarsSection, u"Count", 0);
    // The cap bounds the work when the stored count is damaged; a negative count reads nothing.
    for (int i = 0; i < count && i < 1000; ++i) {
        UserToolbar toolbar;
        toolbar.name = store.GetProfileString(kUserToolbarsSection, UserToolbarsEntry(u"Name", i));
        // Later toolbars move up: with "Name 1" empty, entry 2 lands at index 1, and the next save
        // numbers it so.
        if (toolbar.name.empty())
            continue;
        toolbar.commands =
            UserToolbarsParseCommands(store.GetProfileString(kUserToolbarsSection, UserToolbarsEntry(u"Buttons", i)));
        toolbars.push_back(std::move(toolbar));
    }
    return toolbars;
}

bool WriteUserToolbars(platform::ProfileStore& store, const std::vector<UserToolbar>& toolbars)
{
    store.BeginBatch();
    // Without this, going from three toolbars to two would leave "Name 2" and "Buttons 2" behind.
    store.DeleteSection(kUserToolbarsSection);
    store.WriteProfileInt(kUserToolbarsSection, u"Count", static_cast<int>(toolbars.size()));
    for (std::size_t i = 0; i < toolbars.size(); ++i) {
        CString buttons;
        for (const UINT id : toolbars[i].commands) {
            if (!buttons.empty())
                buttons += u',';
            buttons += platform::Format(u"%u", id);
        }
        store.WriteProfileString(kUserToolbarsSection, UserToolbarsEntry(u"Name", i), toolbars[i].name);
        store.WriteProfileString(kUserToolbarsSection, UserToolbarsEntry(u"Buttons", i), buttons);
    }
    return store.EndBatch();
}

void CMainFrame::LoadUserToolbars()
{
    // Cleared before the test, so a frame without an application ends with an empty list.
    m_UserToolbars.clear();
    if (!App())
        return;
    m_UserToolbars = ReadUserToolbars(App()->Profile());
    // The button text is not stored, so it is given anew at each load.
    for (std::size_t i = 0; i < m_UserToolbars.size() && i < kUserToolbarsWithCustomize; ++i)
        m_UserToolbars[i].customizeText = u"Customize...";
}

bool CMainFrame::SaveUserToolbars()
{
    return App() && WriteUserToolbars(App()->Profile(), m_UserToolbars);
}

// Gives null for a blank name or one already taken, ignoring case and outer spaces: " Mine "
// clashes with "mine". The pointer leads into the list, so another creation or a load can
// invalidate it.
UserToolbar* CMainFrame::CreateUserToolbar(const CString& name)
{
    const CString trimmed = platform::Trim(name);
    if (trimmed.empty())
        return nullptr;
    for (const UserToolbar& toolbar : m_UserToolbars)
        if (platform::CompareNoCase(toolbar.name, trimmed) == 0)
            return nullptr;
    UserToolbar& made = m_UserToolbars.emplace_back();
    made.name = trimmed;
    made.customizeText = u"Customize";
    return &made;
}

void CMainFrame::OnCustomize()
{
    if (m_ToolbarCustomizer)
        m_ToolbarCustomizer();
}

void CMainFrame::OnUpdateCustomize(CCmdUI& cmdUI)
{
    // Only a window host has the dialog.
    cmdUI.Enable(m_ToolbarCustomizer != nullptr);
}
