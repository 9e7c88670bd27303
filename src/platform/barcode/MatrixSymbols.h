#pragma once

#include "platform/barcode/BarcodeResult.h"
#include "platform/barcode/ModuleMatrix.h"
#include "platform/barcode/MonoBitmap.h"

#include <string_view>

// Two-dimensional symbols. Content is encoded byte for byte; `eci` names the
// character set the bytes are in (platform/barcode/SymbolText.h), 0 none.
namespace platform {

struct QRCodeOptions {
    int version = 0;          // 1-40; 0 = the smallest that holds the content
    int correctionLevel = 0;  // 0-3 for L, M, Q, H
    int eci = 0;
};

struct AztecOptions {
    int size = 0;             // 0 = smallest; 1-4 compact with 1-4 layers; 5-36 full with 1-32 layers
    int correctionLevel = 0;  // 0 = encoder default (23%); 1-4 for 10%, 23%, 36%, 50% check words
    int eci = 0;
};

// The Aztec level of a share of check words in percent: 0 the encoder's
// default, up to 10 %, 23 %, 36 % and more as levels 1-4.
int AztecLevelForCheckPercent(int percent);

struct MaxiCodeOptions {
    int mode = 4;  // 2-6; modes 2 and 3 read a structured carrier message from the content
    int eci = 0;
};

struct DataMatrixOptions {
    int rows = 0;     // 0 = smallest; else one of the ECC 200 sizes (rows x columns)
    int columns = 0;
    bool squareOnly = false;  // with rows 0: never choose a rectangular size
    int eci = 0;
};

struct Pdf417Options {
    int columns = 0;         // data columns 1-30; 0 = encoder's choice
    int rows = 0;            // 3-90; 0 = encoder's choice
    int securityLevel = -1;  // 0-8; -1 = the recommended level for the content length
    int eci = 0;
};

BarcodeResult<ModuleMatrix> EncodeQRCode(std::string_view data, const QRCodeOptions& options);
BarcodeResult<ModuleMatrix> EncodeAztec(std::string_view data, const AztecOptions& options);
BarcodeResult<ModuleMatrix> EncodeDataMatrix(std::string_view data, const DataMatrixOptions& options);
BarcodeResult<ModuleMatrix> EncodePdf417(std::string_view data, const Pdf417Options& options);
// A symbol named by the caller (the PDF library's module symbol call) with
// the encoder's default options: the encoder's own symbology of that name
// (letters and digits of it, case ignored, as "DataMatrix"); an unknown
// name is an invalid option.
BarcodeResult<ModuleMatrix> EncodeNamedModuleSymbol(std::u16string_view name, std::string_view data, int eci);
// MaxiCode's 33 rows of 30 hexagons; odd rows stand half a module to the right.
BarcodeResult<ModuleMatrix> EncodeMaxiCode(std::string_view data, const MaxiCodeOptions& options);
// MaxiCode drawn with its hexagons and rings; moduleSize is the hexagon width in pixels.
BarcodeResult<MonoBitmap> EncodeMaxiCodeBitmap(std::string_view data, const MaxiCodeOptions& options,
                                               int moduleSize);

// Light margins the standards ask for, in modules (the caller adds them when drawing).
inline constexpr int kQRCodeQuietZone = 4;
inline constexpr int kDataMatrixQuietZone = 1;
inline constexpr int kPdf417QuietZone = 2;
inline constexpr int kAztecQuietZone = 0;
// PDF417 rows are drawn this many modules high.
inline constexpr int kPdf417RowHeight = 3;

}  // namespace platform
