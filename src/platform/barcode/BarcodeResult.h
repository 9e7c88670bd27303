#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

enum class BarcodeError {
    None,
    TooLong,         // the content does not fit the symbol or the size asked for
    InvalidData,     // a character or length the symbology does not allow
    InvalidCheck,    // a check digit given with the content is wrong
    InvalidOption,   // a size, level or mode outside its range
    EncoderFailed,   // the encoder failed for another reason
};

// The encoded symbol, or the reason there is none (with the encoder's own text).
template <class Symbol>
struct BarcodeResult {
    std::optional<Symbol> symbol;
    BarcodeError error = BarcodeError::None;
    std::string detail;

    explicit operator bool() const { return symbol.has_value(); }

    static BarcodeResult Success(Symbol s) { return {std::move(s), BarcodeError::None, {}}; }
    static BarcodeResult Failure(BarcodeError e, std::string text) {
        return {std::nullopt, e, std::move(text)};
    }
};

}  // namespace platform
