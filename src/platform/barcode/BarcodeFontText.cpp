/*
 * Turns data into the characters that a barcode font draws as a symbol. EncodeBarcodeFontText
 * picks the encoder by symbology; the encoder checks the characters or length, adds the framing
 * and, where the symbology has one, the check digit. A failure comes back as an error code with no
 * text. The length limit is applied last, to the finished text, so it counts framing and check
 * characters too.
 */
#include "platform/barcode/BarcodeFontText.h"

#include <array>
#include <vector>

namespace platform {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty data is false as well, so the callers look at empty() to tell a bad length from a bad
// character.
bool AllDigits(std::string_view data)
{
    for (const char c : data)
        if (!IsDigit(c))
            return false;
    return !data.empty();
}

// The check digit of EAN and UPC: weights 3 and 1 from the right.
char Mod10Check(std::string_view digits)
{
    int sum = 0;
    bool three = true;
    for (size_t i = digits.size(); i-- > 0;) {
        sum += (digits[i] - '0') * (three ? 3 : 1);
        three = !three;
    }
    // For 12345 the sum is 15 + 4 + 9 + 2 + 3 = 33, so the check digit is 7. The outer remainder
    // turns 10 into 0 when the sum is already a multiple of ten.
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

BarcodeFontText Fail(int error) { return {error, {}}; }

BarcodeFontText Code39(std::string_view data, bool fullAscii)
{
    constexpr std::string_view kSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    // Full ASCII: every character as one or two of the standard set.
    static const std::array<const char*, 128> kExtended = [] {
        std::array<const char*, 128> t{};
        static const char* control[32] = {"%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J",
                                          "$K", "$L", "$M", "$N", "$O", "$P", "$Q", "$R", "$S", "$T", "$U",
                                          "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E"};
        for (int i = 0; i < 32; ++i)
            t[static_cast<size_t>(i)] = control[i];
        static const char* punct[] = {" ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K",
                                      "/L", "-",  ".",  "/O", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",
                                      "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J", "%V"};
        for (int i = 0; i < 33; ++i)
            t[static_cast<size_t>(32 + i)] = punct[i];
        // The table holds bare c_str pointers, so these strings must be static; as locals they
        // would be gone once the lambda returns.
        static std::array<std::string, 26> upper, lower;
        for (int i = 0; i < 26; ++i) {
            upper[static_cast<size_t>(i)] = std::string(1, static_cast<char>('A' + i));
            lower[static_cast<size_t>(i)] = std::string("+") + static_cast<char>('A' + i);
            t[static_cast<size_t>(65 + i)] = upper[static_cast<size_t>(i)].c_str();
            t[static_cast<size_t>(97 + i)] = lower[static_cast<size_t>(i)].c_str();
        }
        const char* rest[] = {"%K", "%L", "%M", "%N", "%O"};  // [ \ ] ^ _
        for (int i = 0; i < 5; ++i)
            t[static_cast<size_t>(91 + i)] = rest[i];
        t[96] = "%W";
        const char* tail[] = {"%P", "%Q", "%R", "%S", "%T"};  // { | } ~ DEL
        for (int i = 0; i < 5; ++i)
            t[static_cast<size_t>(123 + i)] = tail[i];
        return t;
    }();
    std::string out = "*";
    for (const char c : data) {
        // Where char is signed, a byte above 127 would be negative and pass the range test as a
        // bad index.
        const auto u = static_cast<unsigned char>(c);
        if (fullAscii) {
            if (u >= 128)
                return Fail(kFontBadCharacter);
            // "aB!" becomes "+AB/A": a small letter takes a plus sign and its capital, and the
            // exclamation mark is the pair "/A".
            out += kExtended[u];
        } else {
            // The asterisk frames the symbol as start and stop, so it cannot stand inside the
            // data.
            if (c == '*' || kSet.find(c) == std::string_view::npos)
                return Fail(kFontBadCharacter);
            out += c;
        }
    }
    return {kFontEncodeOk, out + "*"};
}

// Values 0 to 94 become the printable characters 32 to 126, and 95 to 106 become the bytes 195 to
// 206; start B, 104, is byte 204. These are single bytes, not UTF-8.
char Code128Char(int value) { return static_cast<char>(value < 95 ? value + 32 : value + 100); }

BarcodeFontText Code128(std::string_view data, bool gs1)
{
    // Symbol values, not characters: 104 and 105 start in set B or C, 100 and 99 switch to B or C,
    // 102 is FNC1 and 106 the stop. They stay numbers until the checksum is done.
    std::vector<int> values;
    int set = 0;  // 'B' or 'C'
    size_t i = 0;
    auto digitRun = [&](size_t at) {
        size_t n = 0;
        while (at + n < data.size() && IsDigit(data[at + n]))
            ++n;
        return n;
    };
    // This range keeps the set B values, character minus 32, within 0 to 94. Empty data passes and
    // is caught below by the empty value list.
    for (const char c : data)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            return Fail(kFontBadCharacter);
    // Code C for runs of four digits or more (two at the start or end).
    while (i < data.size()) {
        const size_t run = digitRun(i);
        // Set C packs two digits into one symbol, but a switch costs one. A run of two or three
        // therefore counts only when it is the whole data, or when it is an even run at the end.
        const bool useC = run >= 4 || (run >= 2 && run == data.size() - i && (i == 0 || run % 2 == 0));
        if (useC) {
            if (set != 'C') {
                values.push_back(set == 0 ? 105 : 99);
                set = 'C';
                // The size is 1 only straight after the start symbol, so FNC1 goes in once, in
                // first place, and later switches do not repeat it.
                if (gs1 && values.size() == 1)
                    values.push_back(102);
            }
            // An odd run leaves its last digit for set B: 12345 gives 12 and 34, then a switch and
            // 5. The run is at least 2 here, so each pass moves forward.
            const size_t pairs = run / 2;
            for (size_t p = 0; p < pairs; ++p, i += 2)
                values.push_back((data[i] - '0') * 10 + (data[i + 1] - '0'));
            continue;
        }
        if (set != 'B') {
            values.push_back(set == 0 ? 104 : 100);
            set = 'B';
            if (gs1 && values.size() == 1)
                values.push_back(102);
        }
        values.push_back(data[i] - 32);
        ++i;
    }
    if (values.empty())
        return Fail(kFontBadLength);
    // The start symbol counts once and the others by their position. "A1234" gives 104, 33, 99,
    // 12, 34, so 104 + 33 + 198 + 36 + 136 = 507, and 507 % 103 = 95.
    int sum = values[0];
    for (size_t k = 1; k < values.size(); ++k)
        sum += values[k] * static_cast<int>(k);
    values.push_back(sum % 103);
    values.push_back(106);
    std::string out;
    for (const int v : values)
        out += Code128Char(v);
    return {kFontEncodeOk, out};
}

BarcodeFontText Interleaved2of5(std::string_view data, bool check)
{
    if (!AllDigits(data))
        return Fail(data.empty() ? kFontBadLength : kFontBadCharacter);
    std::string digits(data);
    if (check) {
        // Weights 3 and 1 from the right of the data.
        digits += Mod10Check(digits);
    }
    // Digits are drawn in pairs, so the count must be even, and the zero can only be judged after
    // the check digit is added. 1234 with check digit 8 becomes 012348, pairs 01, 23 and 48,
    // characters 34, 56 and 81.
    if (digits.size() % 2)
        digits.insert(digits.begin(), '0');
    // Pairs 00-93 at 33, 94-99 at 197; start '(' and stop ')'.
    std::string out = "(";
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int v = (digits[i] - '0') * 10 + (digits[i + 1] - '0');
        out += static_cast<char>(v < 94 ? v + 33 : v + 103);
    }
    return {kFontEncodeOk, out + ")"};
}

BarcodeFontText EanUpc(std::string_view data, size_t length)
{
    if (!AllDigits(data))
        return Fail(data.empty() ? kFontBadLength : kFontBadCharacter);
    // The data without its check digit, or with a check digit that is right.
    if (data.size() == length)
        return {kFontEncodeOk, std::string(data) + Mod10Check(data)};
    // Here length leaves out the check digit. For EAN-8 it is 7: 1234567 sums to 60 and gains a 0,
    // and 12345670 is accepted as it stands.
    if (data.size() == length + 1 && Mod10Check(data.substr(0, length)) == data[length])
        return {kFontEncodeOk, std::string(data)};
    return Fail(kFontBadLength);
}

BarcodeFontText PostNet(std::string_view data)
{
    if (!AllDigits(data))
        return Fail(data.empty() ? kFontBadLength : kFontBadCharacter);
    if (data.size() != 5 && data.size() != 9 && data.size() != 11)
        return Fail(kFontBadLength);
    // The check digit brings the plain digit sum up to a multiple of ten: 12345 sums to 15, so 5
    // is added and the text is "s123455s".
    int sum = 0;
    for (const char c : data)
        sum += c - '0';
    // Framing bars drawn by 's' at both ends.
    return {kFontEncodeOk, "s" + std::string(data) + static_cast<char>('0' + (10 - sum % 10) % 10) + "s"};
}

BarcodeFontText Codabar(std::string_view data)
{
    // The start and stop letters are not in the set, so data that brings its own is refused.
    constexpr std::string_view kSet = "0123456789-$:/.+";
    if (data.empty())
        return Fail(kFontBadLength);
    for (const char c : data)
        if (kSet.find(c) == std::string_view::npos)
            return Fail(kFontBadCharacter);
    return {kFontEncodeOk, "A" + std::string(data) + "B"};
}

}  // namespace

BarcodeFontText EncodeBarcodeFontText(int symbology, std::string_view data, int flag, bool gs1, size_t capacity)
{
    BarcodeFontText result;
    switch (symbology) {
    case kFontCode39FullAscii:
        result = Code39(data, true);
        break;
    case kFontCode39:
        result = Code39(data, false);
        break;
    case kFontInterleaved2of5:
        result = Interleaved2of5(data, flag == 1);
        break;
    case kFontCodabar:
        result = Codabar(data);
        break;
    case kFontUpcA:
        result = EanUpc(data, 11);
        break;
    case kFontPostNet:
        result = PostNet(data);
        break;
    case kFontEan8:
        result = EanUpc(data, 7);
        break;
    case kFontEan13:
        result = EanUpc(data, 12);
        break;
    case kFontCode128:
        result = Code128(data, gs1);
        break;
    default:
        return Fail(kFontUnknownSymbology);
    }
    // One place is held back, so a capacity of 10 admits 9 characters. A capacity of 0 means no
    // limit, and testing for it keeps the subtraction from wrapping.
    if (result.error == kFontEncodeOk && capacity > 0 && result.text.size() > capacity - 1)
        return Fail(kFontTooLong);
    return result;
}

std::string BarcodeFontErrorText(int error)
{
    switch (error) {
    case kFontEncodeOk:
        return "No error";
    case kFontBadCharacter:
        return "The data holds a character the barcode cannot encode";
    case kFontBadLength:
        return "The data has a length the barcode does not allow";
    case kFontUnknownSymbology:
        return "Unknown barcode symbology";
    case kFontTooLong:
        return "The encoded barcode is too long";
    default:
        return "Barcode encoding failed";
    }
}

}  // namespace platform
