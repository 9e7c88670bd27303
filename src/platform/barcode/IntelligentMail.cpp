/*
 * Turns a tracking code and a routing code into the 65 bar letters of an Intelligent Mail symbol.
 * The input passes a chain of tests whose first failure decides the error code, then zint encodes
 * it and the bars are read back from its module matrix as letters. Content that already consists
 * of bar letters skips the encoder.
 */
#include "platform/barcode/IntelligentMail.h"

#include "platform/barcode/ZintSymbol.h"

#include <zint.h>

#include <algorithm>

namespace platform {

namespace {

constexpr std::size_t kTrackingDigits = 20;
constexpr std::size_t kBarCount = 65;

bool IsDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsBarLetters(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        // Clearing bit 0x20 maps a lower-case letter to its capital, so both cases are accepted.
        const char u = static_cast<char>(c & ~0x20);
        return u == 'F' || u == 'D' || u == 'A' || u == 'T';
    });
}

bool IsRoutingLength(std::size_t n) { return n == 0 || n == 5 || n == 9 || n == 11; }

IntelligentMailResult Fail(IntelligentMailError error) { return {error, {}}; }

// zint gives three rows: ascender part, tracker, descender part; bars stand in
// every other column.
std::string BarLetters(const ModuleMatrix& modules) {
    // Only the outer rows are looked at: dark in both is F, only the top A, only the bottom D,
    // neither T.
    std::string bars;
    for (int x = 0; x < modules.width; x += 2) {
        const bool up = modules.IsDark(x, 0);
        const bool down = modules.IsDark(x, 2);
        bars += up && down ? 'F' : up ? 'A' : down ? 'D' : 'T';
    }
    return bars;
}

}  // namespace

IntelligentMailResult EncodeIntelligentMail(std::string_view tracking, std::string_view routing) {
    if (tracking.empty()) return Fail(IntelligentMailError::TrackingEmpty);
    if (tracking.size() == kBarCount && IsBarLetters(tracking)) {
        std::string bars(tracking);
        std::transform(bars.begin(), bars.end(), bars.begin(), [](char c) { return static_cast<char>(c & ~0x20); });
        return {IntelligentMailError::None, bars};
    }
    // Lengths from 25 to 31 pass here, and the routing test below narrows them: 26 digits leave a
    // routing code of 6 and end as RoutingLength.
    const bool combined = tracking.size() > kTrackingDigits && routing.empty();
    if (tracking.size() != kTrackingDigits && !(combined && tracking.size() >= 25 && tracking.size() <= 31))
        return Fail(IntelligentMailError::TrackingLength);
    if (!IsDigits(tracking)) return Fail(IntelligentMailError::TrackingNotDigits);
    // The length test above guarantees that a second character exists.
    if (tracking[1] > '4') return Fail(IntelligentMailError::TrackingSecondDigit);
    if (combined) {
        // The routing part must be cut off first, because the next line shortens the view it is
        // taken from.
        routing = tracking.substr(kTrackingDigits);
        tracking = tracking.substr(0, kTrackingDigits);
    }
    if (!IsDigits(routing)) return Fail(IntelligentMailError::RoutingNotDigits);
    if (!IsRoutingLength(routing.size())) return Fail(IntelligentMailError::RoutingLength);

    ZintSymbol symbol(BARCODE_USPS_IMAIL);
    std::string input(tracking);
    // zint expects a hyphen between the two codes; without a routing code the hyphen is left out.
    if (!routing.empty()) input += "-" + std::string(routing);
    if (symbol.Encode(input) != BarcodeError::None) return Fail(IntelligentMailError::EngineFailed);
    std::string bars = BarLetters(symbol.Modules());
    // A matrix with another number of bars is reported as a failure, so callers get 65 letters or
    // none.
    if (bars.size() != kBarCount) return Fail(IntelligentMailError::EngineFailed);
    return {IntelligentMailError::None, bars};
}

}  // namespace platform
