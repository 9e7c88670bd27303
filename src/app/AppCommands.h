#pragma once

// The services of the application commands: opening a job or design file
// (the one way the Open command, the Welcome Menu, the deferred-work timer
// and an archive open one), the choice of what a multiple selection of the
// Open dialog opens, the temporary data files of a job, and small helpers.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

class CDravikApp;
class CDravikDoc;
class CMainFrame;
class CVplJob;
struct OrvexDoc_struct;

// Opens a job (or another document) file; false when it could not be opened.
// With `skip` only the preparation and the clean-up run.
bool OpenJob(CDravikApp* app, CMainFrame& frame, CString path, bool skip);

// The project root of a file outside the Forms folder: the parent of its
// folder when that holds "Fonts", "Images" and "Data"; else nothing.
std::optional<CString> ProjectRootOf(std::u16string_view path, std::u16string_view formsFolder);

// What the Open dialog's selection opens: the first archive, and the paths
// handed to OpenJob (only the first job of a selection).
struct OpenSelection {
    std::optional<CString> archive;
    CStringArray opens;
};
OpenSelection ChooseOpenedPaths(const CStringArray& paths);

// The Open command's dialog and the files chosen in it.
void OpenJobFiles(CDravikApp* app, CMainFrame& frame, CDravikDoc& document);

// Deletes the files "TemporaryData_??????" of the document's Data folder.
void DeleteTemporaryData(const OrvexDoc_struct& document);

// The paper-size labels of the Options pages, 0 to 5, with the user's
// decimal separator; empty for any other number.
CString PaperSizeLabel(int which, char16_t decimal);

// The new form of File New becomes its job's: the job takes `name` (the
// document's file name without extension when empty), its setup file is
// written beside the form, the form's window closes and the job opens.
// With `rotate`, the opened design turns a quarter (clockwise when the
// job's orientation word has bit 0). False when the job could not be
// written or opened.
bool EnterNewFormIntoJob(CDravikApp* app, CMainFrame& frame, CDravikDoc& document, CVplJob& job, CString name,
                         bool rotate);
