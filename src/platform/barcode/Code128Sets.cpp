/*
 * Builds a Code 128 symbol that stays in one code set, as a list of alternating bar and space
 * widths. The content first becomes a list of symbol values, through a separate function for each
 * set, and an empty list stands for refusal. EncodeCode128InSet then appends the start, data,
 * check and stop patterns to one width list, in that order, while it sums up the check value.
 */
#include "platform/barcode/Code128Sets.h"

#include <array>
#include <vector>

namespace platform {

namespace {

// Bar and space widths of the symbol values 0-105; the stop adds a bar.
constexpr std::array<const char*, 106> kCode128Patterns{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};
constexpr const char* kCode128Stop = "2331112";
// The start values index kCode128Patterns like data values do, and they also open the check sum.
constexpr int kStartA = 103;
constexpr int kStartC = 105;

std::vector<int> SetAValues(std::string_view data)
{
    std::vector<int> values;
    for (const char c : data) {
        // Where char is signed, a byte above 127 would be negative and pass the test below, so it
        // is made unsigned first.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 96)
            return {};
        // Printable characters 32-95 are values 0-63, controls 0-31 are 64-95.
        values.push_back(byte >= 32 ? byte - 32 : byte + 64);
    }
    return values;
}

// Each pair of digits becomes one value from 0 to 99: "0742" gives 7 and 42. A leading zero has to
// be supplied by the caller, since an odd length is refused.
std::vector<int> SetCValues(std::string_view data)
{
    std::vector<int> values;
    if (data.size() % 2 != 0)
        return {};
    for (size_t i = 0; i < data.size(); i += 2) {
        if (data[i] < '0' || data[i] > '9' || data[i + 1] < '0' || data[i + 1] > '9')
            return {};
        values.push_back((data[i] - '0') * 10 + (data[i + 1] - '0'));
    }
    return values;
}

// A pattern from the table has six widths, bar first and space last, so patterns can be joined
// without breaking the alternation.
void AppendPattern(std::vector<int>& widths, const char* pattern)
{
    for (const char* p = pattern; *p; ++p)
        widths.push_back(*p - '0');
}

}  // namespace

BarcodeResult<LinearSymbol> EncodeCode128InSet(Code128Set set, std::string_view data)
{
    using Result = BarcodeResult<LinearSymbol>;
    const std::vector<int> values = set == Code128Set::A ? SetAValues(data) : SetCValues(data);
    // Empty content ends here too, as it yields no values.
    if (values.empty())
        return Result::Failure(BarcodeError::InvalidData,
                               set == Code128Set::A ? "set A holds no lower case or bytes above 95"
                                                    : "set C holds an even number of digits only");
    const int start = set == Code128Set::A ? kStartA : kStartC;
    LinearSymbol symbol;
    AppendPattern(symbol.widths, kCode128Patterns[start]);
    // The start value counts once and each data value is multiplied by its position from 1. For
    // "12" in set C the sum is 105 + 12 * 1 = 117, and 117 % 103 = 14 is the check value.
    int check = start;
    for (size_t i = 0; i < values.size(); ++i) {
        AppendPattern(symbol.widths, kCode128Patterns[static_cast<size_t>(values[i])]);
        check += values[i] * static_cast<int>(i + 1);
    }
    AppendPattern(symbol.widths, kCode128Patterns[static_cast<size_t>(check % 103)]);
    AppendPattern(symbol.widths, kCode128Stop);
    // The readable text is the content as given; the check value is not part of it.
    symbol.text = std::string(data);
    return Result::Success(std::move(symbol));
}

}  // namespace platform
