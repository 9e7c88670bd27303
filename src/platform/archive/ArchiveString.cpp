/*
 * Writes and reads length-prefixed strings on top of CArchive. The length comes first, in the
 * shortest form that holds it, and an escape value in each width announces the next one. Reading
 * learns from the prefix whether bytes or 16-bit units follow, loads them in chunks, and converts
 * the result to the host's UTF-16.
 */
#include "platform/archive/ArchiveString.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "platform/text/CodePage.h"

namespace {

// Text is read this much at a time, so that a damaged length costs no more
// memory than the data really there.
constexpr uint64_t kChunkUnits = 32 * 1024;

// units counts characters of the stored form: bytes when wide is false, 16-bit units when it is
// true.
struct StringLength {
    uint64_t units = 0;
    bool wide = false;
};

void WriteLength(CArchive& archive, uint64_t length)
{
    if (length < 0xFF) {
        archive << static_cast<uint8_t>(length);
        return;
    }
    archive << static_cast<uint8_t>(0xFF);
    // The limit is 0xFFFE, not 0xFFFF, because that word is the wide marker and a length equal to
    // it would be misread. 300 is written FF 2C 01; 65534 already takes the 32-bit form.
    if (length < 0xFFFE) {
        archive << static_cast<uint16_t>(length);
        return;
    }
    archive << static_cast<uint16_t>(0xFFFF);
    if (length < 0xFFFFFFFF) {
        archive << static_cast<uint32_t>(length);
        return;
    }
    archive << static_cast<uint32_t>(0xFFFFFFFF) << length;
}

// Mirrors WriteLength, with one extra turn of the loop for the marker: FF FE FF 02 sets wide on
// the first pass and gives 2 units on the second.
StringLength ReadLength(CArchive& archive)
{
    StringLength length;
    for (;;) {
        uint8_t byteLength = 0;
        archive >> byteLength;
        if (byteLength < 0xFF) {
            length.units = byteLength;
            return length;
        }
        uint16_t wordLength = 0;
        archive >> wordLength;
        if (wordLength == 0xFFFE) {
            // The wide marker; the real length follows. A second one is damage.
            if (length.wide)
                archive.ThrowArchiveException(CArchiveException::generic);
            length.wide = true;
            continue;
        }
        if (wordLength < 0xFFFF) {
            length.units = wordLength;
            return length;
        }
        uint32_t longLength = 0;
        archive >> longLength;
        if (longLength < 0xFFFFFFFF) {
            length.units = longLength;
            return length;
        }
        archive >> length.units;
        return length;
    }
}

template <typename Text>
Text ReadUnits(CArchive& archive, uint64_t units)
{
    using Unit = typename Text::value_type;
    Text text;
    while (units > 0) {
        // 70000 units are read as 32768, 32768 and 4464, the text growing only after the chunk
        // before it arrived whole.
        const auto chunk = static_cast<size_t>(std::min(units, kChunkUnits));
        const size_t start = text.size();
        text.resize(start + chunk);
        const size_t bytes = chunk * sizeof(Unit);
        if (archive.Read(text.data() + start, bytes) != bytes)
            archive.ThrowArchiveException(CArchiveException::endOfFile);
        units -= chunk;
    }
    return text;
}

void WriteUnits(CArchive& archive, std::u16string_view text)
{
    if constexpr (std::endian::native == std::endian::little) {
        archive.Write(text.data(), text.size() * sizeof(char16_t));
    } else {
        for (const char16_t unit : text)
            archive << static_cast<uint16_t>(unit);
    }
}

// ReadUnits copies raw bytes, unlike the archive's scalar operators, so on a big-endian host each
// unit still has its bytes swapped.
void ToHostOrder([[maybe_unused]] std::u16string& text)
{
    if constexpr (std::endian::native == std::endian::big) {
        for (char16_t& unit : text)
            unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
    }
}

}  // namespace

void WriteArchiveString(CArchive& archive, std::u16string_view text)
{
    archive << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFE);
    WriteLength(archive, text.size());
    WriteUnits(archive, text);
}

CString ReadArchiveString(CArchive& archive)
{
    const StringLength length = ReadLength(archive);
    if (!length.wide)
        return platform::AnsiToUtf16(ReadUnits<std::string>(archive, length.units));
    CString text = ReadUnits<CString>(archive, length.units);
    ToHostOrder(text);
    return text;
}

void ReadArchiveString(CArchive& archive, CString& text)
{
    text = ReadArchiveString(archive);
}
