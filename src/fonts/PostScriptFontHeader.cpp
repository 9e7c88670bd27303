/*
 * Reads the description of a PostScript font from its bytes: name, type, style, size and where its
 * encoding begins. PostScriptComments first takes the comment lines at the head and returns the
 * offset behind them; a PostScriptScanner goes on from there and each token it yields is tried as
 * a dictionary key. Both fill the same header, so a dictionary value can replace one from the
 * comments, except a font name given by a resource comment. An encoding array or a "dup" encoding
 * ends the read.
 */
#include "fonts/PostScriptFontHeader.h"

#include <algorithm>

namespace {

// The longest token; the remainder of a longer word stays in place for the next read.
constexpr size_t kPostScriptTokenLimit = 31;
constexpr size_t kPostScriptNameLimit = 49;
constexpr size_t kPostScriptCopyrightLimit = 255;

bool IsPsLetterOrDigit(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool IsPsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Neither '-' nor '.' starts a token, so "-12" is read as "12". Inside a token both are kept, as
// in "Times-Roman".
bool StartsPsToken(unsigned char c)
{
    return IsPsLetterOrDigit(c) || c >= 0x80 || std::string_view("!@#$_").find(static_cast<char>(c)) != std::string_view::npos;
}
// A byte from 0x80 up can begin a token but ends one already begun.
bool EndsPsToken(unsigned char c)
{
    return c >= 0x80 || std::string_view("()<>[]{}/% \r\n\t\f").find(static_cast<char>(c)) != std::string_view::npos;
}
bool IsPsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The comment lines at the head of the file.
class PostScriptComments {
public:
    PostScriptComments(std::string_view bytes, PostScriptFontHeader& header) : bytes_(bytes), header_(header) {}

    // Reads the comments; returns the offset after them.
    size_t Read()
    {
        // Whatever precedes the first '%' is passed over. Bytes without any '%' give the end
        // offset, so the dictionary read that follows finds no keys.
        pos_ = bytes_.find('%');
        if (pos_ == std::string_view::npos)
            return bytes_.size();
        // One or two '%' open a comment line. The first line that begins otherwise, an empty one
        // included, ends the head.
        while (pos_ < bytes_.size() && bytes_[pos_] == '%') {
            ++pos_;
            if (pos_ < bytes_.size() && bytes_[pos_] == '%')
                ++pos_;
            const std::string_view line = LineRest();
            if (!Comment(line))
                return pos_;
        }
        return pos_;
    }

private:
    // The line from the position up to its end; the position moves past the
    // line end (CR LF and LF CR count as one).
    std::string_view LineRest()
    {
        const size_t start = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n')
            ++pos_;
        const std::string_view line = bytes_.substr(start, pos_ - start);
        if (pos_ < bytes_.size()) {
            const char first = bytes_[pos_++];
            // Only a different second character belongs to the same line end; two LF in a row are
            // a line end and an empty line.
            if (pos_ < bytes_.size() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n') && bytes_[pos_] != first)
                ++pos_;
        }
        return line;
    }

    static std::string_view NextWord(std::string_view& rest)
    {
        while (!rest.empty() && IsPsBlank(rest.front()))
            rest.remove_prefix(1);
        size_t end = 0;
        while (end < rest.size() && !IsPsBlank(rest[end]))
            ++end;
        const std::string_view word = rest.substr(0, end);
        rest.remove_prefix(end);
        return word;
    }

    static std::string_view Trimmed(std::string_view rest)
    {
        while (!rest.empty() && IsPsBlank(rest.front()))
            rest.remove_prefix(1);
        while (!rest.empty() && IsPsBlank(rest.back()))
            rest.remove_suffix(1);
        return rest;
    }

    static PostScriptNumber NumberOf(std::string_view rest)
    {
        PostScriptNumber number;
        PostScriptScanner(rest).Number(number);
        return number;
    }

    // False at "EndComments".
    bool Comment(std::string_view line)
    {
        const std::string_view word = NextWord(line);
        if (word == "Orientation:") {
            const std::string_view value = Trimmed(line);
            if (value == "Landscape")
                header_.landscape = true;
            else if (value == "Inverse Portrait")
                header_.inverse = true;
            else if (value == "Inverse Landscape")
                header_.landscape = header_.inverse = true;
        } else if (word == "Baseline:") {
            header_.hasBaseline = true;
            header_.baseline = NumberOf(line).whole;
        } else if (word == "Resolution:") {
            const int32_t dpi = NumberOf(line).whole;
            header_.resolution = dpi;
            header_.resolutionCode = dpi == 600 ? 2 : dpi == 1200 ? 3 : 1;
        } else if (word == "Style:") {
            // The weight is looked for before the slant: "Bold Italic" sets both, "Italic" alone
            // sets the slant, and words after a leading "Italic" are not read.
            std::string_view style = NextWord(line);
            if (style == "Bold" || style == "Thin") {
                header_.weight = style == "Bold" ? 3 : -3;
                style = NextWord(line);
            }
            if (style == "Italic")
                header_.italic = true;
        } else if (word == "PointSize:") {
            const PostScriptNumber n = NumberOf(line);
            // Tenths of a point; 24.8 fixed point in 1/1200 inch is t x 5 / 3.
            const int64_t tenths = std::clamp<int64_t>(int64_t{n.whole} * 10 + n.thousandths / 100, 0, 0xFFFFFF);
            // For 10.5 points the tenths are 105: size becomes 44800, which is 175 x 256, and
            // size600 becomes 87, the half being cut off.
            header_.size = static_cast<uint32_t>(tenths * 5 * 256 / 3);
            header_.size600 = static_cast<uint32_t>(tenths * 5 / 6);
        } else if (word == "Copyright:") {
            header_.copyright = std::string(Trimmed(line).substr(0, kPostScriptCopyrightLimit));
        } else if (word == "BeginResource:") {
            if (NextWord(line) == "font") {
                header_.fontName = std::string(NextWord(line).substr(0, kPostScriptNameLimit));
                // Makes the dictionary's FontName give way later; an empty resource name leaves
                // that one in force.
                header_.nameFromResource = !header_.fontName.empty();
            }
        } else if (word == "EndComments") {
            return false;
        }
        return true;
    }

    // Neither the bytes nor the header is owned; both must outlive this object.
    std::string_view bytes_;
    PostScriptFontHeader& header_;
    size_t pos_ = 0;
};

void ReadFontTypeWord(PostScriptScanner& in, PostScriptFontHeader& header)
{
    std::string word;
    if (!in.Token(word))
        return;
    // After "get" the type is the word that follows it.
    if (word == "get" && !in.Token(word))
        return;
    if (word == "1") {
        header.result = kPostScriptType1;
        header.type1 = true;
    } else if (word == "3") {
        header.result = kPostScriptType3;
    }
}

// The dictionary keys up to an encoding array or put form; false when the
// encoding form ends the read.
bool ReadDictionaryKey(PostScriptScanner& in, const std::string& key, PostScriptFontHeader& header)
{
    std::string word;
    if (key == "FontName") {
        // The token is read even when the name is already settled, so that the value is not tried
        // as a key.
        if (in.Token(word) && !header.nameFromResource)
            header.fontName = word.substr(0, kPostScriptNameLimit);
    } else if (key == "FontType") {
        ReadFontTypeWord(in, header);
    } else if (key == "Weight") {
        if (in.Token(word)) {
            // Part of a word is enough: "SemiBold" gives 3, "ExtraLight" -3. Any other weight
            // leaves what the Style comment set.
            if (word.find("Bold") != std::string::npos)
                header.weight = 3;
            else if (word.find("Light") != std::string::npos)
                header.weight = -3;
        }
    } else if (key == "ItalicAngle") {
        // A word beginning with 1..9, or '-' and 1..9, is a slant.
        if (in.PeekNonBlank() == '-')
            in.SetPosition(in.Position() + 1);
        const std::string_view rest = in.Bytes().substr(in.Position());
        if (!rest.empty() && rest.front() >= '1' && rest.front() <= '9')
            header.italic = true;
        // Takes the angle's word off the input so that it is not tried as a key.
        in.Token(word);
    } else if (key == "isFixedPitch") {
        header.fixedPitch = in.Token(word) && word == "true";
    } else if (key == "Encoding") {
        if (in.PeekNonBlank() == '[') {
            header.encodingForm = PostScriptEncodingForm::Array;
            // The peek has already passed the blanks, so the start is the offset of the '['
            // itself.
            header.encodingStart = in.Position();
            return false;
        }
        // Kept from before the token is read, so that the start of a "dup" encoding includes the
        // "dup". The named encodings do not end the read, and later keys are still taken.
        const size_t before = in.Position();
        if (!in.Token(word))
            return true;
        if (word == "StandardEncoding") {
            header.encoding = 2;
            header.encodingForm = PostScriptEncodingForm::Named;
        } else if (word == "ISOLatin1Encoding") {
            header.encoding = 1;
            header.encodingForm = PostScriptEncodingForm::Named;
        } else if (word == "dup") {
            header.encodingForm = PostScriptEncodingForm::Put;
            header.encodingStart = before;
            return false;
        }
    }
    return true;
}

}  // namespace

// Skips to the next character that can start a token and also consumes the one that ends it:
// "/FontName /Foo def" yields FontName, Foo and def. A token stopped by the length limit consumes
// nothing further. False means that the input ran out before a token began.
bool PostScriptScanner::Token(std::string& out)
{
    out.clear();
    while (pos_ < bytes_.size() && !StartsPsToken(static_cast<unsigned char>(bytes_[pos_])))
        ++pos_;
    if (pos_ >= bytes_.size())
        return false;
    out += bytes_[pos_++];
    while (pos_ < bytes_.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes_[pos_]);
        if (EndsPsToken(c)) {
            ++pos_;
            break;
        }
        if (out.size() >= kPostScriptTokenLimit)
            break;
        out += static_cast<char>(c);
        ++pos_;
    }
    return true;
}

// Passes over blanks and punctuation, but stops at a letter and returns false with the position on
// it. The sign is kept apart from the value: "-12.5" gives negative, whole 12 and thousandths 500.
bool PostScriptScanner::Number(PostScriptNumber& out)
{
    out = {};
    while (pos_ < bytes_.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes_[pos_]);
        if (IsPsLetterOrDigit(c) || c == '-' || c == '.' || c >= 0x80)
            break;
        ++pos_;
    }
    if (pos_ >= bytes_.size())
        return false;
    const unsigned char first = static_cast<unsigned char>(bytes_[pos_]);
    if (!IsPsDigit(first) && first != '-' && first != '.')
        return false;
    if (first == '-') {
        out.negative = true;
        ++pos_;
    }
    int64_t whole = 0;
    // Held at the largest 32-bit signed value after each digit; the 64-bit sum leaves room for the
    // next step, and the cast below always fits.
    while (pos_ < bytes_.size() && IsPsDigit(static_cast<unsigned char>(bytes_[pos_])))
        whole = std::min<int64_t>(whole * 10 + (bytes_[pos_++] - '0'), 0x7FFFFFFF);
    int32_t thousandths = 0;
    if (pos_ < bytes_.size() && bytes_[pos_] == '.') {
        ++pos_;
        // Three digits are thousandths; further ones are read and dropped.
        int scale = 100;
        while (pos_ < bytes_.size() && IsPsDigit(static_cast<unsigned char>(bytes_[pos_]))) {
            thousandths += (bytes_[pos_++] - '0') * scale;
            // From the fourth digit on the scale is 0, so ".0625" gives 62.
            scale /= 10;
        }
    }
    out.whole = static_cast<int32_t>(whole);
    out.thousandths = thousandths;
    return true;
}

// Moves the position past the blanks but not past the character it returns; '\0' stands for the
// end of the input.
char PostScriptScanner::PeekNonBlank()
{
    while (pos_ < bytes_.size() && IsPsBlank(bytes_[pos_]))
        ++pos_;
    return pos_ < bytes_.size() ? bytes_[pos_] : '\0';
}

PostScriptFontHeader ReadPostScriptFontHeader(std::string_view bytes)
{
    PostScriptFontHeader header;
    PostScriptComments comments(bytes, header);
    // The comments are read while the scanner is being made, so the header already holds their
    // values when the first key is handled.
    PostScriptScanner in(bytes, comments.Read());
    std::string key;
    while (in.Token(key))
        if (!ReadDictionaryKey(in, key, header))
            break;
    // An array or "dup" encoding stops the loop, so a FontType behind it is not read. Unless type
    // 1 was seen before that point, the font counts as Type 3.
    if ((header.encodingForm == PostScriptEncodingForm::Array || header.encodingForm == PostScriptEncodingForm::Put)
        && !header.type1)
        header.result = kPostScriptType3;
    return header;
}
