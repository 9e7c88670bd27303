#pragma once

// 8-bit text of one code page to UTF-16, with the converter kept open for
// many short texts (one data record after another). The result is the one
// CodePageToUtf16 gives; single-byte pages go through a table of the 256
// bytes, built once through iconv.

#include <array>
#include <string>
#include <string_view>

namespace platform {

class CodePageDecoder {
public:
    explicit CodePageDecoder(int codePage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    int CodePage() const { return codePage_; }
    // Appends the UTF-16 text of `text` to `out`.
    void AppendDecoded(std::string_view text, std::u16string& out);
    // Each byte below 0x80 stands for its own character and no other byte
    // stands for one of those: the ASCII marks of a text (line ends,
    // delimiters, blanks) are found in its bytes, and it decodes one
    // character a byte, through DecodeBytes.
    bool KeepsAscii() const { return asciiKept_; }
    // The characters of `text` on a single-byte page (ASCII runs widened
    // at once where it KeepsAscii), one for each byte, into `out` (room for
    // text.size()).
    void DecodeBytes(std::string_view text, char16_t* out) const;
    // The byte that stands for `c` on its own: from the table of a
    // single-byte page (-1 when no byte does), else the byte of the same
    // value, as a multi-byte page's text is read one character a byte.
    int ByteOf(char16_t c) const;

private:
    void AppendThroughIconv(std::string_view text, std::u16string& out);

    int codePage_;
    void* handle_;  // iconv_t; (void*)-1 when iconv does not know the page
    bool tableMade_ = false;
    bool asciiKept_ = false;
    std::array<char16_t, 256> table_{};
};

}  // namespace platform
