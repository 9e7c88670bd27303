#pragma once

// The page raster cache: a rasterised page of a document file kept beside
// it, so that each (file, page, crop) is rasterised once.

#include "platform/text/CString.h"

// The source path without its extension, "P<page>" for pages other than 0,
// "CROP" when cropped, then ".cmp": Menu.pdf page 3 cropped is MenuP3CROP.cmp.
CString PageCacheFileName(const CString& source, unsigned page, bool cropped);

// Formats of paged documents whose pages are cached.
bool IsPagedDocumentFormat(int fileFormat);
