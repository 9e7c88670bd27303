/*
 * Keeps the pane layout block in the settings store beside a version number that decides whether
 * it survives. Reading the block does not check the number, so the discard step has to run before
 * the layout is fetched.
 */
#include "app/CMainFrameSettingsPanes.h"

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "platform/profile/ProfileStore.h"
#include "workspace/SettingsSection.h"

namespace {

constexpr std::u16string_view kPaneLayoutEntry = u"Layout";

}  // namespace

void DiscardPaneLayoutUnlessCurrent(platform::ProfileStore& store)
{
    // A missing entry reads as 0, which also discards the layout.
    if (store.GetProfileInt(g_SettingsSection, u"Registry Version", 0) != kPaneLayoutRegistryVersion)
        store.DeleteSection(kPaneLayoutSection);
}

std::optional<std::vector<uint8_t>> GetSavedPaneLayout(const CMainFrame& frame)
{
    if (!frame.App())
        return std::nullopt;
    return frame.App()->Profile().GetProfileBinary(kPaneLayoutSection, kPaneLayoutEntry);
}

bool SetSavedPaneLayout(CMainFrame& frame, std::span<const uint8_t> layout)
{
    if (!frame.App())
        return false;
    platform::ProfileStore& store = frame.App()->Profile();
    // The number is written only after the block was accepted.
    return store.WriteProfileBinary(kPaneLayoutSection, kPaneLayoutEntry, layout)
        && store.WriteProfileInt(g_SettingsSection, u"Registry Version", kPaneLayoutRegistryVersion);
}
