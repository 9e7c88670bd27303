#include "platform/text/Utf8Check.h"

#include <cstdint>
#include <cstring>

namespace platform {

void Utf8Check::Add(std::string_view bytes)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const size_t size = bytes.size();
    size_t i = 0;
    while (i < size) {
        if (broken_)
            return;
        if (needed_ == 0) {
            // Runs of ASCII, most of most data files, four words at a time
            // (a whole file is checked when it is opened), then a word.
            uint64_t words[4];
            while (i + sizeof words <= size
                   && (std::memcpy(words, bytes.data() + i, sizeof words),
                       ((words[0] | words[1] | words[2] | words[3]) & kHighBits) == 0))
                i += sizeof words;
            uint64_t word;
            while (i + 8 <= size && (std::memcpy(&word, bytes.data() + i, 8), (word & kHighBits) == 0))
                i += 8;
            if (i >= size)
                return;
        }
        const auto byte = static_cast<unsigned char>(bytes[i++]);
        if (needed_ == 0) {
            Lead(byte);
            continue;
        }
        if (byte < low_ || byte > high_) {
            broken_ = true;
            return;
        }
        low_ = 0x80;
        high_ = 0xBF;
        if (--needed_ == 0)
            beyondAscii_ = true;
    }
}

// The ranges of the second byte shut out overlong forms (E0, F0),
// surrogates (ED) and code points past U+10FFFF (F4).
void Utf8Check::Lead(unsigned char byte)
{
    if (byte < 0x80)
        return;
    if (byte >= 0xC2 && byte <= 0xDF) {
        needed_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        needed_ = 2;
        if (byte == 0xE0)
            low_ = 0xA0;
        else if (byte == 0xED)
            high_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        needed_ = 3;
        if (byte == 0xF0)
            low_ = 0x90;
        else if (byte == 0xF4)
            high_ = 0x8F;
    } else {
        broken_ = true;  // a continuation byte without its lead, C0, C1 or F5 to FF
    }
}

bool IsUtf8Text(std::string_view bytes)
{
    Utf8Check check;
    check.Add(bytes);
    return check.IsUtf8();
}

}  // namespace platform
