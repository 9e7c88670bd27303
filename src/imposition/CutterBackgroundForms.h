#pragma once

// Where a job's background (cutter template) forms are looked for and how
// a chosen one is named: the folders a browse starts from, the patterns of
// the cutter's forms for a paper, and the bare name kept for a file of the
// program's own folders.

#include <optional>
#include <vector>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// The folders a background browse remembers: 0 global forms, 1 forms,
// 2 global images, 3 images.
enum BackgroundFolderKind : int { kBackgroundGlobalForms = 0, kBackgroundForms, kBackgroundGlobalImages,
                                  kBackgroundImages };
CString BackgroundFolder(const OrvexDoc_struct& doc, int kind);

// The kind of the folder `path` lies in; nothing for any other folder.
std::optional<int> BackgroundFolderKindOf(const OrvexDoc_struct& doc, std::u16string_view path);

// "VUVLetter*.dtd" and its kin: the cutter's forms of a paper code.
CString CutterTemplateFormPattern(int paperCode);

// `StoreBackgroundName`: the file name alone for a file of the forms or
// images folders (global or local), else the text unchanged.
CString StoreBackgroundName(const OrvexDoc_struct& doc, const CString& chosen);
