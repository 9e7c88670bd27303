#pragma once

#include "platform/barcode/LinearSymbols.h"
#include "platform/barcode/MonoBitmap.h"

#include <optional>
#include <string>
#include <vector>

namespace testing_barcode {

// Reads a symbol back with an independent decoder; the raw bytes it holds.
std::optional<std::string> ReadSymbol(const platform::MonoBitmap& bitmap, const char* format);

// Reads every symbol of the format in a picture of many (a sheet of cards);
// the raw bytes each holds, in no set order.
std::vector<std::string> ReadSymbols(const platform::MonoBitmap& bitmap, const char* format);

// A linear symbol drawn as a strip of bars, 3 pixels per module, with quiet zones.
platform::MonoBitmap DrawLinear(const platform::LinearSymbol& symbol);

}  // namespace testing_barcode
