/*
 * Converts between 8-bit code pages and UTF-16 with iconv. UTF-8 goes to the Utf functions
 * instead, and the ANSI calls use a process-wide page that SetAnsiCodePage changes. Each thread
 * keeps one open descriptor for each direction, reset before it is reused. ConvertRun converts up
 * to a sequence iconv refuses; the caller then writes a substitute, steps over the sequence and
 * calls it again, so bad input never ends a conversion early.
 */
#include "platform/text/CodePage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <vector>

#include "platform/text/Utf.h"

namespace platform {
namespace {

// Atomic because any thread may convert while another sets the page.
std::atomic<int> g_ansiCodePage{1252};

// One conversion descriptor, closed with its owner.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (valid())
            iconv_close(handle_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    // iconv_open reports failure as -1, not as null.
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

// The descriptor of one direction for the last code page this thread asked
// for: opening one costs far more than converting a short text, and the run
// converts a font name or a field for every piece it draws.
struct CodePageKeptHandle {
    int codePage = 0;
    std::unique_ptr<IconvHandle> handle;
};

IconvHandle& KeptHandleFor(CodePageKeptHandle& kept, int codePage, bool toUtf16)
{
    // An empty handle forces the first opening, whatever codePage holds. A failed opening is kept
    // as well, so it is not repeated for each text in that page.
    if (!kept.handle || kept.codePage != codePage) {
        kept.handle.reset();
        const auto known = IconvNameOfCodePage(codePage);
        // Pages without a known iconv name are treated as 1252.
        const char* name = known ? known->c_str() : "CP1252";
        kept.handle = toUtf16 ? std::make_unique<IconvHandle>("UTF-16LE", name)
                              : std::make_unique<IconvHandle>(name, "UTF-16LE");
        kept.codePage = codePage;
    }
    // Clears any shift state or held character the previous conversion left behind, which would
    // otherwise leak into this text.
    if (kept.handle->valid())
        iconv(kept.handle->get(), nullptr, nullptr, nullptr, nullptr);
    return *kept.handle;
}

IconvHandle& ToUtf16Handle(int codePage)
{
    // A descriptor carries conversion state, so threads must not share one. The two directions
    // keep separate ones, or alternating between them would reopen each time. The reference
    // returned holds until this thread asks for another page in the same direction.
    thread_local CodePageKeptHandle kept;
    return KeptHandleFor(kept, codePage, true);
}

IconvHandle& FromUtf16Handle(int codePage)
{
    thread_local CodePageKeptHandle kept;
    return KeptHandleFor(kept, codePage, false);
}

// False for the double-byte pages and UTF-8, where a stray byte has no character of its own.
bool IsSingleByteCodePage(int codePage)
{
    switch (codePage) {
    case 932: case 936: case 949: case 950: case kCodePageUtf8:
        return false;
    default:
        return true;
    }
}

// Converts as much of `in` as iconv accepts; returns false on an invalid or
// unmappable sequence, leaving `in` at it.
bool ConvertRun(iconv_t cd, const char*& in, size_t& inLeft, std::string& out)
{
    char buffer[4096];
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        char* src = const_cast<char*>(in);
        const size_t rc = iconv(cd, &src, &inLeft, &dst, &dstLeft);
        out.append(buffer, sizeof buffer - dstLeft);
        in = src;
        // E2BIG means just that the buffer is full: its content has been appended and the loop
        // goes on. Other errors stop at the offending input, including a character cut off at the
        // end of the text.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG)
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> IconvNameOfCodePage(int codePage)
{
    switch (codePage) {
    case kCodePageUtf8: return "UTF-8";
    case 20127: return "ASCII";
    case 28591: return "ISO-8859-1";
    case 28592: return "ISO-8859-2";
    case 28605: return "ISO-8859-15";
    case 437: case 737: case 775: case 850: case 852: case 855: case 857: case 860:
    case 861: case 862: case 863: case 865: case 866: case 869: case 874:
    case 932: case 936: case 949: case 950:
    case 1250: case 1251: case 1252: case 1253: case 1254: case 1255: case 1256:
    case 1257: case 1258:
        // These pages share one naming pattern: 1252 becomes "CP1252".
        return "CP" + std::to_string(codePage);
    default:
        return std::nullopt;
    }
}

int AnsiCodePage() { return g_ansiCodePage.load(); }

bool SetAnsiCodePage(int codePage)
{
    const auto name = IconvNameOfCodePage(codePage);
    if (!name)
        return false;
    // Knowing a name does not mean the installed iconv supports it, so a descriptor is opened as a
    // trial. On failure the former page stays in force.
    IconvHandle probe("UTF-16LE", name->c_str());
    if (!probe.valid())
        return false;
    g_ansiCodePage = codePage;
    return true;
}

std::u16string CodePageToUtf16(std::string_view text, int codePage)
{
    if (codePage == kCodePageUtf8)
        return Utf8ToUtf16(text);
    const IconvHandle& cd = ToUtf16Handle(codePage);
    std::u16string result;
    if (!cd.valid()) {
        // Without a converter each byte becomes the code point of the same value. The step through
        // unsigned char matters where char is signed: 0xE9 must give U+00E9, not U+FFE9.
        for (const char c : text)
            result += static_cast<char16_t>(static_cast<unsigned char>(c));
        return result;
    }
    std::string bytes;
    const char* in = text.data();
    size_t inLeft = text.size();
    const bool singleByte = IsSingleByteCodePage(codePage);
    while (!ConvertRun(cd.get(), in, inLeft, bytes)) {
        // In a single-byte page an unassigned byte keeps its value, so 0x81 in page 1252 becomes
        // U+0081. In a double-byte page it becomes U+FFFD, and one byte is skipped, so the next
        // may start a character.
        const char16_t substitute = singleByte ? static_cast<char16_t>(static_cast<unsigned char>(*in)) : u'\xFFFD';
        // Low byte first, to match the UTF-16LE that iconv writes into the same buffer.
        bytes += static_cast<char>(substitute & 0xFF);
        bytes += static_cast<char>(substitute >> 8);
        ++in;
        --inLeft;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    // A page that composes (1258) holds its last character back until told
    // the text has ended.
    char tail[16];
    char* dst = tail;
    size_t tailLeft = sizeof tail;
    iconv(cd.get(), nullptr, nullptr, &dst, &tailLeft);
    bytes.append(tail, sizeof tail - tailLeft);
    result.resize(bytes.size() / 2);
    // Copied rather than cast, since a byte string need not be aligned for char16_t.
    std::memcpy(result.data(), bytes.data(), result.size() * 2);
    return result;
}

EightBitText Utf16ToCodePage(std::u16string_view text, int codePage)
{
    EightBitText result;
    if (codePage == kCodePageUtf8) {
        result.text = Utf16ToUtf8(text);
        return result;
    }
    // Every code page holds ASCII as itself: names and field references,
    // the bulk of what is narrowed, need no converter.
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
        // Narrowing each unit loses nothing, as all are below 0x80.
        result.text.assign(text.begin(), text.end());
        return result;
    }
    const IconvHandle& cd = FromUtf16Handle(codePage);
    if (!cd.valid()) {
        for (const char16_t c : text) {
            const bool fits = c < 0x80;
            // Without a converter ASCII alone can be kept; the flag tells the caller that
            // something was lost.
            result.text += fits ? static_cast<char>(c) : kDefaultCharacter;
            result.usedDefaultCharacter |= !fits;
        }
        return result;
    }
    const char* in = reinterpret_cast<const char*>(text.data());
    // iconv counts bytes, and each unit has two.
    size_t inLeft = text.size() * 2;
    while (!ConvertRun(cd.get(), in, inLeft, result.text)) {
        // Skip the whole character: a surrogate pair is one.
        const auto* unit = reinterpret_cast<const char16_t*>(in);
        size_t skip = 2;
        // U+1F600 is stored as D83D DE00: both units are skipped and one default character stands
        // for them. A lone surrogate skips two bytes. The length test comes first so that unit[1]
        // is not read past the end.
        if (inLeft >= 4 && *unit >= 0xD800 && *unit <= 0xDBFF && unit[1] >= 0xDC00 && unit[1] <= 0xDFFF)
            skip = 4;
        result.text += kDefaultCharacter;
        result.usedDefaultCharacter = true;
        in += skip;
        // The count is unsigned, so it is held at zero instead of wrapping round.
        inLeft = inLeft > skip ? inLeft - skip : 0;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    return result;
}

std::u16string AnsiToUtf16(std::string_view text) { return CodePageToUtf16(text, AnsiCodePage()); }

// Drops the flag for lost characters; callers who need it use Utf16ToCodePage.
std::string Utf16ToAnsi(std::u16string_view text) { return Utf16ToCodePage(text, AnsiCodePage()).text; }

}  // namespace platform
