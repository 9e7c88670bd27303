/*
 * Keeps the pane layout as one binary value in the application's profile store, copying the bytes
 * without looking inside them. Reading empties the caller's vector first and counts a stored value
 * of no bytes as none saved. Without an application object both directions return false.
 */
#include "app/CMainFrameServicesPaneLayout.h"

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "platform/profile/ProfileStore.h"

namespace {
constexpr std::u16string_view kPaneLayoutSection = u"Workspace";
constexpr std::u16string_view kPaneLayoutEntry = u"BarSettings";
}  // namespace

bool GetSavedPaneLayout(const CMainFrame& frame, std::vector<uint8_t>& layout)
{
    layout.clear();
    const CDravikApp* app = frame.App();
    if (!app)
        return false;
    auto saved = app->Profile().GetProfileBinary(kPaneLayoutSection, kPaneLayoutEntry);
    if (!saved || saved->empty())
        return false;
    layout = std::move(*saved);
    return true;
}

bool SetSavedPaneLayout(CMainFrame& frame, const std::vector<uint8_t>& layout)
{
    CDravikApp* app = frame.App();
    return app && app->Profile().WriteProfileBinary(kPaneLayoutSection, kPaneLayoutEntry, layout);
}
