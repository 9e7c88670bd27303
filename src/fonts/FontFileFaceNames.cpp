/*
 * Extracts face names straight from the bytes of font files. GetFontFileFaceName picks a reader by
 * extension and hands it the whole file: the TrueType reader walks from font offsets to table
 * records to name records, the .FON reader follows executable header offsets, and the Type 1
 * reader relies on the PostScript header parser. The small helpers at the top check each read
 * against the size of the data and return nothing past the end, so damaged offsets end in a
 * missing name.
 */
#include "fonts/FontFileFaceNames.h"

#include <cstdint>
#include <algorithm>
#include <optional>
#include <vector>

#include "fonts/PostScriptFontHeader.h"
#include "platform/files/FileContents.h"
#include "platform/files/Path.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/CodePage.h"
#include "platform/text/Utf.h"

namespace {

constexpr size_t kFaceNameLimit = 267;
constexpr uint32_t kCollectionFontLimit = 8;
// Table records after the fortieth are ignored, so a name table listed later is not found.
constexpr uint16_t kTableRecordLimit = 40;
// Counts UTF-16 units and applies only to two-byte text in NameRecordText.
constexpr size_t kNameTextLimit = 256;

// Big- and little-endian values at an offset; nothing past the end.
std::optional<uint32_t> FaceFileBe32(std::string_view b, size_t at)
{
    // Testing the offset first keeps the subtraction from wrapping below zero; adding 4 to a huge
    // offset could overflow instead.
    if (at > b.size() || b.size() - at < 4)
        return std::nullopt;
    return (uint32_t{static_cast<uint8_t>(b[at])} << 24) | (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16)
        | (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(b[at + 3])};
}
std::optional<uint16_t> FaceFileBe16(std::string_view b, size_t at)
{
    if (at > b.size() || b.size() - at < 2)
        return std::nullopt;
    return static_cast<uint16_t>((static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]));
}
std::optional<uint32_t> FaceFileLe32(std::string_view b, size_t at)
{
    if (at > b.size() || b.size() - at < 4)
        return std::nullopt;
    return uint32_t{static_cast<uint8_t>(b[at])} | (uint32_t{static_cast<uint8_t>(b[at + 1])} << 8)
        | (uint32_t{static_cast<uint8_t>(b[at + 2])} << 16) | (uint32_t{static_cast<uint8_t>(b[at + 3])} << 24);
}

// The result is a view into the same bytes, valid only as long as they are. A zero length exactly
// at the end succeeds with an empty view.
std::optional<std::string_view> FaceFileSlice(std::string_view b, size_t at, size_t length)
{
    if (at > b.size() || b.size() - at < length)
        return std::nullopt;
    return b.substr(at, length);
}

// The rating of a full-name record; the best one names the font.
int RateNameRecord(uint16_t platformId, uint16_t language, bool empty)
{
    // A rating of 0 can never win, because ReadFullName starts its best rating at 0 and wants
    // more.
    if (empty)
        return 0;
    switch (platformId) {
    case 1: return 5;
    case 0: return 3;
    // On the Windows platform a neutral primary language rates 4, US English (1033) 2 and others
    // 1. A Macintosh record, at 5, beats them all.
    case 3: return (language & 0x3FF) == 0 ? 4 : language == 1033 ? 2 : 1;
    default: return 0;
    }
}

// Platform 1 text is converted as single bytes; other platforms are read as big-endian UTF-16,
// where an odd last byte is dropped.
CString NameRecordText(uint16_t platformId, std::string_view text)
{
    if (platformId == 1)
        return platform::AnsiToUtf16(text);
    CString out;
    for (size_t i = 0; i + 1 < text.size() && out.size() < kNameTextLimit; i += 2)
        out += static_cast<char16_t>((static_cast<uint8_t>(text[i]) << 8) | static_cast<uint8_t>(text[i + 1]));
    return out;
}

// The best full name of the name table at `at` of `length` bytes.
CString ReadFullName(std::string_view bytes, size_t at, size_t length)
{
    const std::optional<std::string_view> table = FaceFileSlice(bytes, at, length);
    if (!table)
        return {};
    const std::optional<uint16_t> count = FaceFileBe16(*table, 2);
    const std::optional<uint16_t> storage = FaceFileBe16(*table, 4);
    if (!count || !storage)
        return {};
    CString best;
    int bestRating = 0;
    for (uint16_t i = 0; i < *count; ++i) {
        // Records of 12 bytes follow a 6-byte header, so record 2 starts at 30.
        const size_t record = 6 + size_t{i} * 12;
        const auto platformId = FaceFileBe16(*table, record);
        const auto language = FaceFileBe16(*table, record + 4);
        const auto nameId = FaceFileBe16(*table, record + 6);
        const auto textLength = FaceFileBe16(*table, record + 8);
        const auto textOffset = FaceFileBe16(*table, record + 10);
        // Records lie at rising offsets, so once one runs past the table the later ones do too.
        if (!platformId || !language || !nameId || !textLength || !textOffset)
            break;
        // Name id 4 is the full font name.
        if (*nameId != 4)
            continue;
        // The text offset counts from the string storage, which itself counts from the start of
        // the name table. A text outside the table costs only its own record.
        const std::optional<std::string_view> text = FaceFileSlice(*table, size_t{*storage} + *textOffset, *textLength);
        if (!text)
            continue;
        const CString name = NameRecordText(*platformId, *text);
        const int rating = RateNameRecord(*platformId, *language, name.empty());
        // The strict comparison keeps the earlier of two equally rated names.
        if (rating > bestRating) {
            bestRating = rating;
            best = name;
        }
    }
    return best;
}

// The full name of the font whose offset table is at `at`; `openType` is set
// for CFF outlines.
CString ReadOneFontName(std::string_view bytes, size_t at, bool& openType)
{
    const std::optional<std::string_view> version = FaceFileSlice(bytes, at, 4);
    const std::optional<uint16_t> tables = FaceFileBe16(bytes, at + 4);
    if (!version || !tables)
        return {};
    // The flag is set here but never cleared, so one CFF font in a collection labels the whole
    // file as OpenType.
    if (*version == "OTTO")
        openType = true;
    CString name;
    const uint16_t count = std::min(*tables, kTableRecordLimit);
    for (uint16_t i = 0; i < count; ++i) {
        // Table records of 16 bytes follow the 12-byte offset table; for a font at 0 the second
        // record is at 28, with its table offset at 36 and length at 40.
        const size_t record = at + 12 + size_t{i} * 16;
        const std::optional<std::string_view> tag = FaceFileSlice(bytes, record, 4);
        const auto offset = FaceFileBe32(bytes, record + 8);
        const auto length = FaceFileBe32(bytes, record + 12);
        if (!tag || !offset || !length)
            break;
        // Table offsets count from the start of the file, even inside a collection, so the name
        // reader gets all the bytes rather than a part starting at this font.
        if (*tag == "CFF ")
            openType = true;
        else if (*tag == "name")
            name = ReadFullName(bytes, *offset, *length);
    }
    return name;
}

}  // namespace

FontFileFace ReadTrueTypeFaceNames(std::string_view bytes)
{
    // A plain font file has its one offset table at position 0.
    std::vector<size_t> offsets{0};
    // A collection has its font count at byte 8 and 32-bit font offsets from byte 12. An
    // unreadable count becomes 0, which leads to an empty result.
    if (bytes.substr(0, 4) == "ttcf") {
        offsets.clear();
        const uint32_t count = std::min(FaceFileBe32(bytes, 8).value_or(0), kCollectionFontLimit);
        for (uint32_t i = 0; i < count; ++i)
            if (const std::optional<uint32_t> offset = FaceFileBe32(bytes, 12 + size_t{i} * 4))
                offsets.push_back(*offset);
    }
    bool openType = false;
    CString joined;
    for (size_t offset : offsets) {
        const CString name = ReadOneFontName(bytes, offset, openType);
        if (name.empty())
            continue;
        if (!joined.empty())
            joined += u" & ";
        joined += name;
    }
    if (joined.empty())
        return {};
    FontFileFace face;
    face.kind = openType ? kFontFileOpenType : kFontFileTrueType;
    face.faceName = joined + (openType ? u" (OpenType)" : u" (TrueType)");
    // The cut comes after the suffix is added, so a very long joined name loses part or all of its
    // suffix.
    if (face.faceName.size() > kFaceNameLimit)
        face.faceName.resize(kFaceNameLimit);
    return face;
}

std::optional<CString> ReadFonFaceName(std::string_view bytes)
{
    // The executable header names the new-format header; the first string
    // of its non-resident name table is the font resource's description.
    const std::optional<uint32_t> header = FaceFileLe32(bytes, 0x3C);
    // A slice past the end compares unequal to "NE", so a bad header offset is refused here as
    // well.
    if (bytes.substr(0, 2) != "MZ" || !header || FaceFileSlice(bytes, *header, 2) != std::optional<std::string_view>("NE"))
        return std::nullopt;
    // This offset counts from the start of the file, not from the new-format header.
    const std::optional<uint32_t> names = FaceFileLe32(bytes, size_t{*header} + 0x2C);
    if (!names || *names >= bytes.size())
        return std::nullopt;
    // The string is stored with its length in the first byte.
    const size_t length = static_cast<uint8_t>(bytes[*names]);
    const std::optional<std::string_view> text = FaceFileSlice(bytes, size_t{*names} + 1, length);
    if (!text)
        return std::nullopt;
    std::string_view description = *text;
    // A description such as "FONTRES 100,96,96 : Courier" gives "Courier"; one without a colon is
    // used whole.
    if (const size_t colon = description.find(':'); colon != std::string_view::npos) {
        description.remove_prefix(colon + 1);
        while (!description.empty() && description.front() == ' ')
            description.remove_prefix(1);
    }
    const CString face = platform::AnsiToUtf16(description);
    if (face.empty())
        return std::nullopt;
    return face;
}

std::optional<CString> ReadType1FaceName(std::string_view bytes)
{
    const PostScriptFontHeader header = ReadPostScriptFontHeader(bytes);
    // Any other header result is refused, even if a font name was found.
    if (header.result != kPostScriptType1 || header.fontName.empty())
        return std::nullopt;
    return platform::Utf8ToUtf16(header.fontName);
}

FontFileFace GetFontFileFaceName(std::u16string_view path)
{
    const CString extension = platform::ToUpper(platform::PathExtension(path));
    CString file(path);
    // Only the last letter is replaced and its case kept: "a.pfm" becomes "a.pfb" and "A.PFM"
    // becomes "A.PFB".
    if (extension == u".PFM")
        file = CString(path.substr(0, path.size() - 1)) + (path.back() == u'M' ? u'B' : u'b');
    else if (extension != u".FON" && extension != u".TTF" && extension != u".TTC" && extension != u".OTF"
             && extension != u".PFB")
        return {};
    const std::optional<std::string> bytes = platform::ReadFileBytes(file);
    if (!bytes)
        return {};
    FontFileFace face;
    // When a reader finds no name the face stays at its defaults, with kind 0, even though the
    // extension was recognised.
    if (extension == u".FON") {
        if (std::optional<CString> name = ReadFonFaceName(*bytes))
            face = {kFontFileBitmap, std::move(*name)};
    } else if (extension == u".PFB" || extension == u".PFM") {
        if (std::optional<CString> name = ReadType1FaceName(*bytes))
            face = {kFontFileType1, std::move(*name)};
    } else {
        face = ReadTrueTypeFaceNames(*bytes);
    }
    // Needed for the bitmap and Type 1 names; the TrueType reader has already cut its own.
    if (face.faceName.size() > kFaceNameLimit)
        face.faceName.resize(kFaceNameLimit);
    return face;
}
