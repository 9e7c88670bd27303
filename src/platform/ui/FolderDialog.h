#pragma once

// The folder picker: the chosen folder, or nullopt when the user cancelled.

#include <optional>

#include "platform/ui/UiHost.h"

namespace platform {

std::optional<CString> BrowseForFolder(const FolderRequest& request);

}  // namespace platform
