#pragma once

// File format numbers as the image holder records and compares them: a
// load reports one, a save is asked for one. Several numbers are variants
// of one file type (compression, depth); IsTiffFormat and friends group them.

namespace platform {

enum ImageFileFormat : int {
  kFormatUnknown = 0,
  kFormatPcx = 1,
  kFormatGif = 2,
  // The lossless page-cache format; written as PNG content.
  kFormatCmp = 5,
  kFormatBmp = 6,
  kFormatJpeg = 10,
  kFormatWmf = 15,
  kFormatEps = 16,
  kFormatTiff = 17,  // uncompressed
  kFormatJpeg422 = 21,
  kFormatJpeg411 = 23,
  kFormatTiffCcittG4 = 29,
  kFormatIma = 71,
  kFormatPng = 75,
  kFormatPsd = 76,
  kFormatBmpRle = 84,
  kFormatTiffLzw = 85,
  kFormatTiffCcittRle = 86,
  kFormatTiffCcittG3 = 87,
  kFormatTiffPackBits = 88,
  kFormatTiffJpeg = 93,
  kFormatTiffDeflate = 94,
  kFormatTiffOther = 95,
  kFormatPdf = 146,
  kFormatPdfMono = 149,
  kFormatTga = 262,
  // Kinds that are recognised but have no reader here.
  kFormatPcl = 301,
  kFormatWordDocument = 302,
  kFormatSpreadsheet = 303,
  kFormatEmf = 304,
};

bool IsTiffFormat(int format);
bool IsJpegFormat(int format);
bool IsBmpFormat(int format);
bool IsPdfFormat(int format);

}  // namespace platform
