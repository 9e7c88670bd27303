#pragma once

// The saved pane layout ("BarSettings"): the window host's dock and toolbar
// arrangement as opaque bytes, kept in the workspace area of the program's
// settings. The host stores it when the main window closes and gives it back
// when the main window is built.
// TODO(app): these move onto the frame's own get/set of the "BarSettings"
// bytes once the settings code carries them.

#include <cstdint>
#include <vector>

class CMainFrame;

// False (and `layout` emptied) when no layout was saved.
bool GetSavedPaneLayout(const CMainFrame& frame, std::vector<uint8_t>& layout);
// False when the settings could not be written.
bool SetSavedPaneLayout(CMainFrame& frame, const std::vector<uint8_t>& layout);
