#pragma once

// Copies of a file into one resource folder of the project.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

class CProgressCtrl;
struct OrvexDoc_struct;

// Copies `source` into the folder of `kind` (1 Forms, 2 Fonts, 3 Images,
// 4 Data, local or with `global` the global one; 5 Output; 10 Archive)
// under the file-name part of `name`. The target path, or nothing for
// another kind, a name too long for the folder, or a failed copy.
std::optional<CString> CopyFileToResourceFolder(OrvexDoc_struct* doc, std::u16string_view source,
                                                std::u16string_view name, int kind, CProgressCtrl* progress,
                                                bool global);

// Copies a design file into the local Forms folder unless it lies in the
// global one; the file-name part.
CString CopyDesignFileToFormsFolder(OrvexDoc_struct* doc, std::u16string_view path);
CString CopyFileToImagesFolder(OrvexDoc_struct* doc, std::u16string_view path, int mode);
CString CopyFileToDataFolder(OrvexDoc_struct* doc, std::u16string_view path, int mode);

// The ".AUX" font information file beside a logo made from an image, copied
// into the local Images folder (kept there when not older). Nothing for a
// path without a folder; the target, uncopied, when the companion is
// missing; nothing when the copy fails.
std::optional<CString> CopyLogoAuxFile(OrvexDoc_struct* doc, std::u16string_view imagePath);

// The folder part of the path is the global (or the local) Images folder.
bool IsInImagesFolder(const OrvexDoc_struct& doc, std::u16string_view path, bool global = true);
