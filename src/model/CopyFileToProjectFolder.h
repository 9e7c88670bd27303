#pragma once

// A file brought into one of the project's folders.

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// Folder kinds: 1 forms, 2 fonts, 3 images, 4 data, 5 output, 10 archive.
// Nothing happens (and `destination` stays) unless the source path is
// absolute and the kind is one of these. Otherwise the folder is made where
// missing, `destination` becomes the folder plus the source's name part and
// the file is copied there with FileCopy in `copyMode`, again while it asks
// for a retry. True when the copy holds the file.
bool CopyFileToProjectFolder(OrvexDoc_struct& doc, const CString& source, CString& destination, int folderKind,
                             int copyMode);
