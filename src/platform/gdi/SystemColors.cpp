/*
 * Answers colour lookups from two layers: colours supplied by the host, and behind them a fixed
 * classic table. Setting or resetting the host layer first changes the stored values and then
 * calls the listeners, so a listener that reads a colour sees the new one. Both the overrides and
 * the listener list are function-local statics shared by the functions here.
 */
#include "platform/gdi/SystemColors.h"

#include <array>
#include <map>
#include <optional>

#include "platform/gdi/SystemColorScheme.h"

namespace {

struct SchemeColour {
  int index;
  COLORREF colour;
};

// The classic light scheme.
constexpr std::array kScheme{
    SchemeColour{COLOR_WINDOW, RGB(255, 255, 255)},     SchemeColour{COLOR_WINDOWFRAME, RGB(0, 0, 0)},
    SchemeColour{COLOR_WINDOWTEXT, RGB(0, 0, 0)},       SchemeColour{COLOR_HIGHLIGHT, RGB(0, 120, 215)},
    SchemeColour{COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, SchemeColour{COLOR_BTNFACE, RGB(192, 192, 192)},
    SchemeColour{COLOR_BTNSHADOW, RGB(128, 128, 128)},  SchemeColour{COLOR_GRAYTEXT, RGB(109, 109, 109)},
    SchemeColour{COLOR_BTNTEXT, RGB(0, 0, 0)},          SchemeColour{COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
    SchemeColour{COLOR_3DDKSHADOW, RGB(64, 64, 64)},    SchemeColour{COLOR_3DLIGHT, RGB(227, 227, 227)},
};

// Upper bound for host indices; it sizes the override array, so both the setter and the lookup
// must check against it.
constexpr int kSystemColorCount = 32;

// The desktop's colours, where the host has given them.
std::array<std::optional<COLORREF>, kSystemColorCount>& DesktopColors() {
  static std::array<std::optional<COLORREF>, kSystemColorCount> colours;
  return colours;
}

struct SystemColorListeners {
  int next = 1;
  std::map<int, std::function<void()>> byId;
};

SystemColorListeners& Listeners() {
  static SystemColorListeners listeners;
  return listeners;
}

void TellSystemColorListeners() {
  // A listener may end itself or another while it is told.
  const std::map<int, std::function<void()>> copy = Listeners().byId;
  for (const auto& [id, listener] : copy) {
    // The live list is checked again because an earlier listener may have removed this one. A
    // listener added during the round is not in the copy and first hears of the next change.
    if (Listeners().byId.count(id)) listener();
  }
}

}  // namespace

void SetSystemColors(std::span<const SystemColorEntry> colours) {
  for (const SystemColorEntry& entry : colours) {
    // Entries outside the range are skipped; colours not named in the span keep their earlier
    // value.
    if (entry.index >= 0 && entry.index < kSystemColorCount) DesktopColors()[static_cast<size_t>(entry.index)] = entry.colour;
  }
  TellSystemColorListeners();
}

void ResetSystemColors() {
  DesktopColors().fill(std::nullopt);
  TellSystemColorListeners();
}

int AddSystemColorListener(std::function<void()> listener) {
  // Ids count up and are not reused after removal, so a stale id cannot end a newer listener.
  const int id = Listeners().next++;
  Listeners().byId.emplace(id, std::move(listener));
  return id;
}

void RemoveSystemColorListener(int id) { Listeners().byId.erase(id); }

COLORREF GetSysColor(int index) {
  if (index >= 0 && index < kSystemColorCount) {
    if (const std::optional<COLORREF>& desktop = DesktopColors()[static_cast<size_t>(index)]) return *desktop;
  }
  // Reached when the host gave no colour: COLOR_HIGHLIGHT (13) without an override gives RGB(0,
  // 120, 215).
  for (const SchemeColour& entry : kScheme) {
    if (entry.index == index) return entry.colour;
  }
  return RGB(0, 0, 0);
}
