#pragma once

// The image kind of a file, decided by its extension alone.

#include <cstdint>
#include <string_view>

// 1 BMP/DIB, 2 GIF, 3 PCX, 4 TIFF, 5 JPEG, 6 IMG, 11 LGO/LGP, 13 PSD, 14 TGA,
// 16 EPS/PS, 17 PDF, 18 WMF/EMF, 19 PNG, 20 PCL, 21 DOC/DOCX, 22 XLS/XLSX,
// 23 ART; 0 when not an image file. Only the first 4 characters count.
// `flag` (may be null) receives the matched row's flag byte, 0 first.
int ImageKindFromExtension(std::u16string_view extension, uint8_t* flag = nullptr);
// The table alone, without the printer-resource names IMG, LGO and LGP.
int ImageKindFromExtensionPlain(std::u16string_view extension);
// The kind of a path's extension (0 without one).
int ImageKindOfPath(std::u16string_view path);

// Kinds whose files are pages of documents rasterised when loaded.
bool IsRasterisedImageKind(int kind);
// Kinds whose raster the image holder keeps, and turns with the image.
bool IsTurnedRasterImageKind(int kind);
