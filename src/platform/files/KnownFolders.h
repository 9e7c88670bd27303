#pragma once

// The user's folders and the names of this computer and user, as the XDG
// base-directory and user-dirs conventions place them. Each call reads the
// environment afresh; nothing is cached.

#include <optional>

#include "platform/text/CString.h"

namespace platform {

// $HOME, else the home folder of the user's account.
CString HomeFolder();

// $XDG_CONFIG_HOME, else ~/.config.
CString ConfigFolder();

// $XDG_DATA_HOME, else ~/.local/share.
CString DataFolder();

// $XDG_CACHE_HOME, else ~/.cache.
CString CacheFolder();

// XDG_DOCUMENTS_DIR of <config>/user-dirs.dirs, else ~/Documents.
CString DocumentsFolder();

// <data>/fonts, where fontconfig looks for the user's own fonts.
CString UserFontsFolder();

// $TMPDIR, else /tmp.
CString TempFolder();

// $XDG_RUNTIME_DIR, else the temporary folder.
CString RuntimeFolder();

// The running program's file and its folder.
std::optional<CString> ExecutablePath();
std::optional<CString> ExecutableFolder();

// The host name, cut to 15 characters; "PC-name" when the system gives none.
CString ComputerName();

// The login name of the user's account; nullopt when it cannot be read.
std::optional<CString> LogonUserName();

}  // namespace platform
