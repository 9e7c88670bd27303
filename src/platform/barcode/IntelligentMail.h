#pragma once

#include <string>
#include <string_view>

namespace platform {

// Result codes of the Intelligent Mail encoder; the program maps them to its
// messages. 1-6 all mean the encoder itself failed.
enum class IntelligentMailError : int {
    None = 0,
    EngineFailed = 1,
    TrackingEmpty = 7,
    RoutingEmpty = 8,  // never given: an empty routing code is a valid routing code of 0 digits
    TrackingLength = 9,
    TrackingNotDigits = 10,
    TrackingSecondDigit = 11,
    RoutingLength = 12,
    RoutingNotDigits = 13,
};

struct IntelligentMailResult {
    IntelligentMailError error = IntelligentMailError::None;
    std::string bars;  // 65 letters: F full, A ascender, D descender, T tracker
};

// tracking: 20 digits; or 25, 29 or 31 digits that carry the routing code after
// the first 20 (routing must then be empty); or 65 bar letters F, D, A, T, which
// are returned as they are. routing: 0, 5, 9 or 11 digits.
IntelligentMailResult EncodeIntelligentMail(std::string_view tracking, std::string_view routing);

}  // namespace platform
