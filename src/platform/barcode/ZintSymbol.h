#pragma once

#include "platform/barcode/BarcodeResult.h"
#include "platform/barcode/ModuleMatrix.h"
#include "platform/barcode/MonoBitmap.h"

#include <memory>
#include <string>
#include <string_view>

struct zint_symbol;

namespace platform {

// Owns one zint symbol for one encoding; used by the encoders of this folder only.
class ZintSymbol {
public:
    explicit ZintSymbol(int symbology);

    zint_symbol& Raw() { return *symbol_; }
    const zint_symbol& Raw() const { return *symbol_; }

    // Encodes bytes as they are (no character-set conversion); warnings count as success.
    BarcodeError Encode(std::string_view data);
    std::string ErrorText() const;

    ModuleMatrix Modules() const;
    std::string HumanReadableText() const;
    // zint's own raster at the given scale (for MaxiCode, whose hexagons and
    // rings are not a square grid), thresholded to one bit per pixel.
    std::optional<MonoBitmap> Raster(float scale);

private:
    struct Deleter {
        void operator()(zint_symbol* s) const;
    };
    std::unique_ptr<zint_symbol, Deleter> symbol_;
};

}  // namespace platform
