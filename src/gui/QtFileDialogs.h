#pragma once

// The open and save file dialogs and the folder picker as Qt file dialogs
// (the desktop's own where Qt has one and the program adds no controls of
// its own): title, start folder and name, the program's filters and the
// filter chosen, several files where allowed. The program's dialog makes
// its own checks (missing file, overwrite question) on the answer.

#include <optional>

#include <QString>

#include "platform/ui/FileFilter.h"
#include "platform/ui/UiHost.h"

class CFileDialog;

namespace gui {

class QtUiHost;

// A filter in Qt's form: "Job (*.hvj)" for {"Job (*.hvj)", "*.hvj"}; the
// pattern "*.*" (which means every file to the program) becomes "*".
QString QtNameFilter(const platform::FileFilter& filter);

// True when the user chose; the choice is then in the dialog.
bool RunFileDialog(CFileDialog& dialog, QtUiHost& host);
std::optional<CString> RunFolderDialog(const platform::FolderRequest& request, QtUiHost& host);

}  // namespace gui
