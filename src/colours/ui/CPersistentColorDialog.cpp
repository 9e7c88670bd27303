/*
 * Keeps two static copies of the custom colours: s_Custom, handed to the base dialog, and s_Saved,
 * the values last loaded or stored. The constructor fills both once, and DoModal compares them so
 * that only changed entries touch the profile.
 */
#include "colours/ui/CPersistentColorDialog.h"

#include "platform/text/Format.h"
#include "workspace/SettingsSection.h"

namespace {

constexpr uint32_t kPersistentColorWhite = 0xFFFFFF;

CString PersistentColorEntry(size_t index) { return platform::Format(u"CustomColor%u", unsigned(index)); }

}  // namespace

std::array<uint32_t, CColorDialog::kCustomCount> CPersistentColorDialog::s_Custom{};
std::array<uint32_t, CColorDialog::kCustomCount> CPersistentColorDialog::s_Saved{};
bool CPersistentColorDialog::s_MustLoad = true;

CPersistentColorDialog::CPersistentColorDialog(uint32_t initial, UINT flags, CWnd* parent,
                                               platform::ProfileStore* profile)
    : CColorDialog(initial, flags, parent), m_Profile(profile)
{
    if (s_MustLoad) {
        for (size_t i = 0; i < s_Custom.size(); ++i) {
            const int value = m_Profile
                ? m_Profile->GetProfileInt(g_SettingsSection, PersistentColorEntry(i), int(kPersistentColorWhite))
                : int(kPersistentColorWhite);
            s_Custom[i] = s_Saved[i] = static_cast<uint32_t>(value) & 0xFFFFFF;
        }
        // Cleared even when there was no profile, so later dialogs keep the run's colours until
        // ForgetCustomColors is called.
        s_MustLoad = false;
    }
    SetCustomColors(s_Custom.data());
}

int CPersistentColorDialog::DoModal()
{
    // The comparison below ignores the result, so changes are kept after a cancel too.
    const int result = CColorDialog::DoModal();
    for (size_t i = 0; i < s_Custom.size(); ++i) {
        if (s_Custom[i] == s_Saved[i])
            continue;
        if (m_Profile) {
            // White is the default on loading, so a missing entry reads back the same.
            if (s_Custom[i] == kPersistentColorWhite)
                m_Profile->DeleteEntry(g_SettingsSection, PersistentColorEntry(i));
            else
                m_Profile->WriteProfileInt(g_SettingsSection, PersistentColorEntry(i), int(s_Custom[i]));
        }
        s_Saved[i] = s_Custom[i];
    }
    return result;
}
