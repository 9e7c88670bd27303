/*
 * Picks the largest unit that the size reaches, in steps of 1024, and leaves the decimals to
 * FormatThreeDecimals.
 */
#include "core/FormatByteSize.h"

#include "core/NumberTexts.h"
#include "platform/text/Format.h"

CString FormatByteSize(uint64_t bytes)
{
    constexpr uint64_t kKilo = uint64_t{1} << 10, kMega = uint64_t{1} << 20, kGiga = uint64_t{1} << 30;
    if (bytes < kKilo)
        return platform::Format(u"%llu bytes", static_cast<unsigned long long>(bytes));
    // 1536 bytes are 1.5 Kb.
    if (bytes < kMega)
        return FormatThreeDecimals(static_cast<double>(bytes) / static_cast<double>(kKilo)) + u" Kb";
    // A float holds 24 significant bits, so sizes above 16777216 bytes may be rounded before the
    // division.
    if (bytes < kGiga)
        return FormatThreeDecimals(static_cast<float>(bytes) / static_cast<float>(kMega)) + u" Mb";
    return FormatThreeDecimals(static_cast<float>(bytes) / static_cast<float>(kGiga)) + u" Gb";
}
