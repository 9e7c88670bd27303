#pragma once

// Finding the file of a form's image as the form is read: in the job's
// images folder or the document's, under the name the user renamed it to,
// or under its base name with another image extension.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

class CFormImage;
class Workspace;
struct OrvexDoc_struct;

// Among the folder's files of that base name with an extension of
// "bmp;dib;tif;jpg;png;wmf;pdf": the first with the name's own extension,
// else the first of a kind the program shows best, else the first.
std::optional<CString> FindImageFileInFolder(std::u16string_view folder, std::u16string_view name);

// The image's file (its file name, else its data-driven name, else `name`):
// in the search folder (the job's "Images" folder, with the name's folder
// part, when a job is open; else the document's images folder), in the
// job's images folder, under the name it was renamed to, then by base name
// in the search folder and the document's images folder.
std::optional<CString> LocateObjectImageFile(OrvexDoc_struct& doc, const Workspace* frame, const CFormImage& image,
                                             std::u16string_view name = {});
