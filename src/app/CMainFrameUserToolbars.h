#pragma once

// The toolbars the user makes in the toolbar customisation dialog: a name
// and the commands of its buttons, in order. They are kept in the settings
// store and made again at the next start.

#include <cstddef>
#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

namespace platform {
class ProfileStore;
}

struct UserToolbar {
    CString name;
    std::vector<UINT> commands;
    // The text of the toolbar's own button of command 126 (the dialog);
    // empty when it has none.
    CString customizeText;

    bool operator==(const UserToolbar&) const = default;
};

// Only so many of the toolbars read at start get their customise button.
inline constexpr std::size_t kUserToolbarsWithCustomize = 10;

std::vector<UserToolbar> ReadUserToolbars(const platform::ProfileStore& store);
// Replaces what the store held; false when it did not reach the disk.
bool WriteUserToolbars(platform::ProfileStore& store, const std::vector<UserToolbar>& toolbars);
