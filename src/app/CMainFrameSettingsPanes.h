#pragma once

// The saved layout of the frame's panes ("BarSettings"). The frame keeps it
// as one opaque block in the settings store; the window host makes and
// applies it (it alone knows the widgets' geometry) and, after applying it,
// puts back what the frame insists on (the data pane hidden, the rulers
// where the ruler settings put them).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class CMainFrame;

namespace platform {
class ProfileStore;
}

// The store's section that holds the layout; deleting it discards the layout.
constexpr std::u16string_view kPaneLayoutSection = u"BarSettings-Summary";
// "Registry Version" that keeps a saved layout. Saving a layout writes it, so
// that the layout survives the next start.
inline constexpr int kPaneLayoutRegistryVersion = 5;

// Deletes the saved layout unless "Registry Version" is 5.
void DiscardPaneLayoutUnlessCurrent(platform::ProfileStore& store);

// The block the host saved last; none when there is none or the frame has no
// settings store.
std::optional<std::vector<uint8_t>> GetSavedPaneLayout(const CMainFrame& frame);
// Keeps the host's block for the next start, with the "Registry Version" that
// keeps it; false when it did not reach the store.
bool SetSavedPaneLayout(CMainFrame& frame, std::span<const uint8_t> layout);
