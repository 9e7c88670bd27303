/*
 * Turns 8-bit text into UTF-16 by one of four routes, chosen from what the constructor could set
 * up. UTF-8 goes to Utf8ToUtf16, a single-byte page through a 256-entry table, other pages through
 * the open iconv handle, and a page whose handle failed to open has its bytes widened unchanged.
 * The table is filled through AppendThroughIconv, the same routine that later decodes the
 * multi-byte and composing pages, so both treat refused bytes alike. DecodeBytes and ByteOf only
 * read the table.
 */
#include "platform/text/CodePageDecoder.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/text/CodePage.h"
#include "platform/text/Utf.h"

namespace platform {
namespace {

const iconv_t kNoDecoderHandle = reinterpret_cast<iconv_t>(-1);

// Pages whose bytes each stand for one character on their own. The two
// pages that iconv composes with combining marks are not among them.
bool DecodesByteByByte(int codePage)
{
    switch (codePage) {
    case 932: case 936: case 949: case 950: case 1255: case 1258: case kCodePageUtf8:
        return false;
    default:
        return true;
    }
}

bool IsMultiByteDecoderPage(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

}  // namespace

CodePageDecoder::CodePageDecoder(int codePage) : codePage_(codePage), handle_(kNoDecoderHandle)
{
    // UTF-8 needs neither handle nor table, so tableMade_ and asciiKept_ stay false for it.
    if (codePage == kCodePageUtf8)
        return;
    const auto name = IconvNameOfCodePage(codePage);
    handle_ = iconv_open("UTF-16LE", name ? name->c_str() : "CP1252");
    if (handle_ == kNoDecoderHandle || !DecodesByteByByte(codePage))
        return;
    std::u16string one;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        one.clear();
        AppendThroughIconv(std::string_view(&byte, 1), one);
        // A byte that does not give exactly one unit is stored as its own value, which keeps the
        // rule of one character for each byte that DecodeBytes relies on.
        table_[static_cast<size_t>(b)] = one.size() == 1 ? one[0] : static_cast<char16_t>(b);
    }
    tableMade_ = true;
    asciiKept_ = true;
    // One exception in either half clears the flag. The lower half matters to DecodeBytes, which
    // bypasses the table for blocks of bytes below 0x80.
    for (int b = 0; b < 256; ++b) {
        const char16_t c = table_[static_cast<size_t>(b)];
        if (b < 0x80 ? c != b : c < 0x80)
            asciiKept_ = false;
    }
}

CodePageDecoder::~CodePageDecoder()
{
    if (handle_ != kNoDecoderHandle)
        iconv_close(static_cast<iconv_t>(handle_));
}

void CodePageDecoder::AppendDecoded(std::string_view text, std::u16string& out)
{
    if (codePage_ == kCodePageUtf8) {
        out += Utf8ToUtf16(text);
    } else if (tableMade_) {
        // The old length is taken before the resize, since the new characters go in behind the
        // text already there.
        const size_t at = out.size();
        out.resize(at + text.size());
        DecodeBytes(text, out.data() + at);
    } else if (handle_ == kNoDecoderHandle) {
        for (const char c : text)
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    } else {
        AppendThroughIconv(text, out);
    }
}

void CodePageDecoder::DecodeBytes(std::string_view text, char16_t* out) const
{
    const size_t count = text.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0;
#ifdef __SSE2__
    // ASCII bytes are widened as they are, sixteen at a time; a block with
    // another byte, and the last few, go through the table.
    if (asciiKept_) {
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= count; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            // The mask collects the top bit of each byte, so it is zero only when all sixteen are
            // below 0x80.
            if (_mm_movemask_epi8(block) != 0) {
                for (size_t j = i; j < i + 16; ++j)
                    out[j] = table_[bytes[j]];
                continue;
            }
            // Interleaving with zero bytes makes 0x41 the little-endian unit 0x0041; the low eight
            // bytes fill the first eight units, the high eight the next.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(block, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(block, zero));
        }
    }
#endif
    for (; i < count; ++i)
        out[i] = table_[bytes[i]];
}

int CodePageDecoder::ByteOf(char16_t c) const
{
    if (!tableMade_)
        return c < 256 ? c : -1;
    // Where several bytes decode to the same character, the lowest one is returned.
    for (int b = 0; b < 256; ++b) {
        if (table_[static_cast<size_t>(b)] == c)
            return b;
    }
    return -1;
}

// As CodePageToUtf16: a byte iconv refuses stands for itself on a
// single-byte page and for U+FFFD on a multi-byte one.
void CodePageDecoder::AppendThroughIconv(std::string_view text, std::u16string& out)
{
    const auto cd = static_cast<iconv_t>(handle_);
    // The handle is shared by all calls, so shift state left by an earlier text is cleared first.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char16_t buffer[2048];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* dst = reinterpret_cast<char*>(buffer);
        size_t dstLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, (sizeof buffer - dstLeft) / 2);
        // E2BIG only means the buffer is full: its content is already appended and the loop goes
        // on with an empty one. Other errors replace one byte and step over it, so the loop always
        // advances.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            out.push_back(IsMultiByteDecoderPage(codePage_) ? u'\xFFFD'
                                                            : static_cast<char16_t>(static_cast<unsigned char>(*in)));
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // A page that holds back characters (composition) gives them out here.
    char* dst = reinterpret_cast<char*>(buffer);
    // Without this flush a base letter at the end of the text, held back in case a combining mark
    // follows, would be lost.
    size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, (sizeof buffer - dstLeft) / 2);
}

}  // namespace platform
