#pragma once

// The head of a PostScript font file: its structuring comments and the keys
// of its font dictionary up to the encoding. Enough to recognise a Type 1
// font (its name, weight, italic flag, pitch and encoding) and to prepare a
// Type 3 bitmap font for loading.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kPostScriptNotAFont = 0;
inline constexpr int kPostScriptType1 = 1;
inline constexpr int kPostScriptType3 = 2;

enum class PostScriptEncodingForm { None, Named, Array, Put };

struct PostScriptFontHeader {
    int result = kPostScriptNotAFont;
    std::string fontName;          // 8-bit, at most 49 bytes
    bool nameFromResource = false;  // "%%BeginResource: font" named it
    int weight = 0;                // 3 bold, -3 light or thin
    bool italic = false;
    bool fixedPitch = false;
    bool type1 = false;            // "FontType 1" was read
    int encoding = 0;              // 1 ISOLatin1Encoding, 2 StandardEncoding
    PostScriptEncodingForm encodingForm = PostScriptEncodingForm::None;
    size_t encodingStart = 0;      // offset just past "Encoding" of an array or put form
    bool landscape = false;
    bool inverse = false;
    bool hasBaseline = false;
    int32_t baseline = 0;
    int32_t resolution = 300;
    uint8_t resolutionCode = 1;    // 1: 300, 2: 600, 3: 1200
    uint32_t size = 0;             // 24.8 fixed point, 1/1200 inch
    uint32_t size600 = 0;          // in 600-dot units
    std::string copyright;         // at most 255 bytes
};

// Reads the comments and the dictionary of the file's bytes.
PostScriptFontHeader ReadPostScriptFontHeader(std::string_view bytes);

// A number as the font reader reads it: an optional '-', digits and a
// fraction in thousandths (".5" 500, ".1234" 123).
struct PostScriptNumber {
    int32_t whole = 0;
    int32_t thousandths = 0;
    bool negative = false;
};

// Reading steps over the bytes of a PostScript file.
class PostScriptScanner {
public:
    explicit PostScriptScanner(std::string_view bytes, size_t position = 0) : bytes_(bytes), pos_(position) {}

    // The next word (at most 31 characters), or false at the end.
    bool Token(std::string& out);
    // The next number; false (nothing consumed) when a letter comes first.
    bool Number(PostScriptNumber& out);
    // The next character that is not white space, not consumed; 0 at the end.
    char PeekNonBlank();
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    size_t Position() const { return pos_; }
    void SetPosition(size_t position) { pos_ = std::min(position, bytes_.size()); }
    std::string_view Bytes() const { return bytes_; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};
