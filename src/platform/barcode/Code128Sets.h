#pragma once

// Code 128 held in one code set from start to stop: set A (upper case,
// digits, punctuation and control characters 0-31) or set C (pairs of
// digits). zint picks its sets itself, so these two are encoded here.

#include <string_view>

#include "platform/barcode/BarcodeResult.h"
#include "platform/barcode/LinearSymbols.h"

namespace platform {

enum class Code128Set { A, C };

// Set A refuses bytes above 95; set C refuses anything but an even number
// of digits. Empty content is refused too.
BarcodeResult<LinearSymbol> EncodeCode128InSet(Code128Set set, std::string_view data);

}  // namespace platform
