#pragma once

// Whether 8-bit text without a byte-order mark is UTF-8: every sequence
// well formed (no overlong forms, no surrogates, nothing past U+10FFFF, no
// sequence cut off at the end) and at least one beyond ASCII. Plain ASCII
// reads the same in the code page, so it is left there.

#include <string_view>

namespace platform {

// Takes a long text piece by piece; a sequence may span two pieces.
class Utf8Check {
public:
    void Add(std::string_view bytes);
    // A byte broke the form: the verdict is settled, reading may stop.
    bool Broken() const { return broken_; }
    // The verdict once every byte has been added.
    bool IsUtf8() const { return !broken_ && needed_ == 0 && beyondAscii_; }

private:
    void Lead(unsigned char byte);

    int needed_ = 0;             // continuation bytes still due
    unsigned char low_ = 0x80;   // the range of the next continuation byte
    unsigned char high_ = 0xBF;
    bool broken_ = false;
    bool beyondAscii_ = false;
};

bool IsUtf8Text(std::string_view bytes);

}  // namespace platform
