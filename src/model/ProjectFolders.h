#pragma once

// The folders of a project and the locating of its files. A project keeps
// its files in kind-specific folders under the user folder (forms, fonts,
// images, data, output, archives, the cutter controller's folder), each
// optionally configured in the document; forms, fonts, images and data also
// have a global companion folder shared between projects.
//
// Folder texts end with a separator. Names read from files may use '\';
// files are looked up without regard to case, as the program's files were
// written on a system that ignores it. Drive letters name nothing here: a
// path on a drive ("C:\...") never exists.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// The user folder (startup false) or the start-up folder; the current
// folder without a main frame.
CString GetUserOrProgramFolder(bool startup);
// The program file's folder; without a main frame the program's full path.
CString GetProgramFileFolder();
// The base folder followed by the file-name part of the path.
CString MakeFullPathInFolder(std::u16string_view path, bool startup);
CString MakeFullPathInProgramFileFolder(std::u16string_view path);

// The kind's local folder, or with `global` its global companion.
CString GetFormsFolder(const OrvexDoc_struct& doc, bool global);
CString GetFontsFolder(const OrvexDoc_struct& doc, bool global);
CString GetImagesFolder(const OrvexDoc_struct& doc, bool global);
CString GetDataFolder(const OrvexDoc_struct& doc, bool global);
// The local folder when it exists, else its default under the user folder.
CString GetExistingFontsFolder(const OrvexDoc_struct& doc);
CString GetExistingImagesFolder(const OrvexDoc_struct& doc);
CString GetExistingDataFolder(const OrvexDoc_struct& doc);
CString GetDefaultFontsFolder();
CString GetDefaultImagesFolder();
CString GetOutputFolder(const OrvexDoc_struct& doc);
CString GetArchiveFolder(const OrvexDoc_struct& doc);
// Empty when neither a configured nor the default controller folder exists.
CString GetCutterControllerFolder(const OrvexDoc_struct& doc);
// The "windir" environment folder; empty when it is not set.
CString GetWindowsFolder();
// The folder fonts are installed into (created when missing): the windir's
// "FONTS" when set, else the user's fonts folder.
CString GetSystemFontsFolder();
// "TMP" when set, short enough and an existing folder; else the user folder.
CString GetTempFolder();

// The full path of a resource file: a rooted name as it is, else the kind's
// folder (0 user, 1-4 forms to data with `global`, 5 output, 10 archive, 14
// controller, 15 `current`, others none) followed by the name. Nothing,
// after the length message (61305 with 61306), when the two together reach
// 256 characters: a shortened name would name another file.
std::optional<CString> ResolveResourcePath(const OrvexDoc_struct& doc, std::u16string_view name, int kind,
                                           bool global, std::u16string_view current = {});
// Appends when the length check of the kind accepts the joint length.
bool AppendToPathChecked(CString& path, std::u16string_view text, int kind);

enum FileLocation : int { FoundLocal = 0, FoundGlobal = 1, FileMissing = 2 };
struct LocatedFile {
    FileLocation location = FileMissing;
    CString path;  // the file found, or the local path when missing
    bool Missing() const { return location == FileMissing; }
};
// Through the local folder, then for kinds 1-4 the global one.
LocatedFile LocateResourceFile(const OrvexDoc_struct& doc, std::u16string_view name, int kind);
LocatedFile LocateFormFile(const OrvexDoc_struct& doc, std::u16string_view name);
LocatedFile LocateFontFile(const OrvexDoc_struct& doc, std::u16string_view name);
LocatedFile LocateImageFile(const OrvexDoc_struct& doc, std::u16string_view name);
LocatedFile LocateDataFile(const OrvexDoc_struct& doc, std::u16string_view name);
bool FontFileExists(const OrvexDoc_struct& doc, std::u16string_view name);
bool ImageFileExists(const OrvexDoc_struct& doc, std::u16string_view name);
bool SystemFontFileExists(std::u16string_view name);

// Leaves the bare file name when the folder part is the kind's local folder
// (or, for kinds 1-3, its global one); kinds 1-5, 10 and 14.
bool StripKnownResourceFolder(const OrvexDoc_struct& doc, CString& path, int kind);

// Searches the kind's folders; when found the name becomes the full path
// and the document remembers its folder as the last found folder.
bool FindFileInProjectFolders(OrvexDoc_struct& doc, CString& name, int kind);

struct FoundFile {
    CString folder;
    CString path;
};
// Each ';'-separated folder of the list in turn; malformed entries are
// reported (10027, 10030) and skipped.
std::optional<FoundFile> SearchPathList(OrvexDoc_struct& doc, std::u16string_view list, std::u16string_view name);

// A name joined with a folder: a rooted folder replaces a rooted name's
// folder; a relative name goes under the folder (the user folder when empty).
CString CombinePath(std::u16string_view name, std::u16string_view folder);

struct PathSyntax {
    bool wellFormed = true;
    bool driveUsable = true;  // false for a removable drive that is not there
};
PathSyntax ValidatePathSyntax(const OrvexDoc_struct& doc, std::u16string_view folder);

enum FileState : int { NoSuchFile = 0, FileWithData = 1, EmptyFile = 2 };
FileState FileExistsState(std::u16string_view path);
bool FolderExists(std::u16string_view path);
// True when the folder part of the path is empty or exists.
bool FolderOfPathExists(std::u16string_view path);
// As FolderOfPathExists, else message 15474 in a box and false.
bool CheckFolderOfPathExists(std::u16string_view path);
// A share path ("\\...") needs its folder part and a drive path its root; a
// relative path passes.
bool DriveOrUncRootExists(std::u16string_view path);
// folder + word equals the path without regard to case.
bool PathEqualsFolderPlus(std::u16string_view folder, std::u16string_view path, std::u16string_view word);
