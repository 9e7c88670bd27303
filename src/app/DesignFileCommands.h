#pragma once

// What the design-file list's commands do to files: the files that belong to
// a job, the forms and backgrounds it names, and copies of a job or design
// file with its pages.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

class CVplJob;
class Workspace;
struct OrvexDoc_struct;

// Appends the file name of `path`'s ".BAK" when asked, when that file
// exists and the name is not listed yet.
void AddBackupName(std::u16string_view path, CStringArray& list, bool withBackups);

// When `path` does not exist, tries `name` in `folder` and, found there,
// makes that the path. Whether the path exists.
bool FindInFolder(std::u16string_view name, CString& path, std::u16string_view folder);

// For a ".FSL" name only: the name with ".dtd" appended in `folder`, then in
// `alternative`.
bool FindFslForm(std::u16string_view name, std::u16string_view folder, std::u16string_view alternative,
                 CString& path);

// Reads the job at `jobPath` into `job` and lists its file, then each form's
// and back side's design file found in the Forms folder, each once by file
// name; with `withBackups` the ".BAK" of each follows it. With `owners` a
// file open in another program is left out and the result is true.
bool CollectJobFiles(CVplJob& job, OrvexDoc_struct& doc, std::u16string_view jobPath, CStringArray& list,
                     bool withBackups, Workspace* owners);

// The design files and (with `withBackgrounds`) background forms the job's
// forms name, each once, in double quotes with `quoteNames`.
void CollectFormFiles(const OrvexDoc_struct& doc, const CVplJob& job, CStringArray& forms, CStringArray& backgrounds,
                      bool withBackgrounds, bool quoteNames);

// Copies the list's file `name` in the Forms folder as "Copy <name>" (or
// "Copy <n> <name>", n from `counter`); a job's pages are copied under the
// same rule and the copied job names its copied pages. The copy's path.
std::optional<CString> CopyDesignFile(OrvexDoc_struct& doc, std::u16string_view name, unsigned& counter);
