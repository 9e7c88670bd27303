#pragma once

// Images imported into a form's resources one by one or many at once, and
// how an imported image is fitted to the page.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
class CFileCopyDlg;
class CMainFrame;
class CVplJob;

// PDF, TIF, TIFF and EPS (any case): files that may hold several pages.
bool IsPageDocumentExtension(std::u16string_view extension);
// TIFF, EPS and PDF: the image kinds that may hold several pages.
bool IsMultiPageImageKind(int kind);
// Deletes the page raster cache of an image file (its name with ".cmp"),
// quietly when there is none.
void DeletePageCacheFile(const CString& path);
// True when the document's file is one of the design files of the job's
// forms, or one of their further files (compared ignoring case).
bool IsJobImageFile(const CDravikDoc& doc, const CVplJob& job);

// Copies the image into the document's images folder and enters it as a
// graphic of every open record of the design; a file that is no image is
// reported. False when nothing was imported.
bool ImportImageFile(CDravikDoc& doc, const CString& path, CFileCopyDlg* progress);

// Imports each file with a copy-progress window; stops when the user
// cancels. How many were imported.
int ImportImageFiles(CDravikDoc& doc, const CStringArray& paths);

// "Import Images": the user picks any number of picture and logo files,
// which are imported one by one into the document's resources. The dialog
// opens in the frame's last image folder with the pattern of the last
// import. How many were imported (0 on Cancel).
int OnImportImages(CMainFrame& frame, CDravikDoc& doc);

struct ImageOnPage {
    int32_t widthDots = 0, heightDots = 0;
    int32_t crop[4] = {};  // left, top, right, bottom, in dots
    int32_t x = 0, y = 0;  // position, internal units
};
// An image of its pixel size, scale (per mille, 0 or 1000 none) and
// resolution (0 or 300 none) on a page of that size and offset (dots):
// cropped to the page and centred, or placed at the origin where it
// overflows and centred where it is smaller.
ImageOnPage FitImageToPage(int32_t pixelWidth, int32_t pixelHeight, int32_t scaleX, int32_t scaleY,
                           int32_t resolutionX, int32_t resolutionY, int32_t pageWidth, int32_t pageHeight,
                           int32_t offsetX, int32_t offsetY, bool crop);
