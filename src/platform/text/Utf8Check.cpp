#include "platform/text/Utf8Check.h"

namespace platform {

void Utf8Check::Add(std::string_view bytes)
{
    for (const char c : bytes) {
        if (broken_)
            return;
        const auto byte = static_cast<unsigned char>(c);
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
