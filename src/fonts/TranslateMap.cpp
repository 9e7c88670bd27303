/*
 * Turns the text of a translate map into a table of 256 source codes and writes that table into a
 * font conversion. The parser takes one line at a time, with its base, settings flag and write
 * position carried over from line to line. Reading a file adds the path lookup and the error
 * reports, and a bad digit still leaves a usable map. Applying copies the texts, then rewrites
 * masks and glyph indexes position by position. Before a load all positions are marked defined, so
 * that no code the map names is held back by its mask.
 */
#include "fonts/TranslateMap.h"

#include <cerrno>
#include <cstring>

#include "fonts/FontConversion.h"
#include "model/NumberedMessages.h"
#include "fonts/FontTableFiles.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

constexpr size_t kTranslateValuesPerLine = 16;

enum class TranslateBase { Hex, Decimal, Octal };

bool IsTranslateBlank(char c) { return c == ' ' || c == '\t'; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsTranslateAlnum(char c)
{
    const char u = UpperAscii(c);
    return (u >= 'A' && u <= 'Z') || (c >= '0' && c <= '9');
}

// The digit's value in the base, or -1.
int TranslateDigit(char c, TranslateBase base)
{
    const char u = UpperAscii(c);
    switch (base) {
    case TranslateBase::Hex:
        if (c >= '0' && c <= '9')
            return c - '0';
        return u >= 'A' && u <= 'F' ? u - 'A' + 10 : -1;
    case TranslateBase::Decimal: return c >= '0' && c <= '9' ? c - '0' : -1;
    case TranslateBase::Octal: return c >= '0' && c <= '7' ? c - '0' : -1;
    }
    return -1;
}

int TranslateRadix(TranslateBase base) { return base == TranslateBase::Hex ? 16 : base == TranslateBase::Decimal ? 10 : 8; }
uint32_t TranslateDigitMessage(TranslateBase base)
{
    return base == TranslateBase::Hex ? 9044 : base == TranslateBase::Decimal ? 9045 : 9046;
}

// The first word of the line, upper-cased.
std::string TranslateKeyword(std::string_view line)
{
    // The word ends at the first character that is not a letter: "41 42" gives an empty word and
    // "AB,CD" gives AB, and neither is a keyword.
    std::string word;
    for (char c : line) {
        const char u = UpperAscii(c);
        if (u < 'A' || u > 'Z')
            break;
        word += u;
    }
    return word;
}

// One instance serves one text: base, position and map are set at construction and not reset by
// Parse.
class TranslateMapParser {
public:
    explicit TranslateMapParser(TranslateMapDigitError* badDigit) : badDigit_(badDigit) {}

    TranslateMap Parse(std::string_view text)
    {
        const std::vector<std::string_view> lines = SplitFontTableLines(text);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            // A line that begins with a blank or tab is skipped whole, even when values follow the
            // blank.
            if (!line.empty() && IsTranslateBlank(line.front()))
                continue;
            const std::string keyword = TranslateKeyword(line);
            if (keyword == "TITLE") {
                Title(line.substr(5));
            } else if (keyword == "NAMES") {
                // NAMES ends the values for good: the lines after it are read as names until 256
                // are held.
                for (size_t n = i + 1; n < lines.size() && map_.names.size() < kTranslateNameCount; ++n)
                    Names(lines[n]);
                break;
            } else if (!valuesSeen_ && Setting(keyword)) {
                continue;
            } else {
                // Base and code set are fixed from here on, and a later HEX or OCTAL line is read
                // as values. An empty line gets here too and closes the settings, though it stores
                // nothing.
                valuesSeen_ = true;
                Values(line);
            }
        }
        return map_;
    }

private:
    void Title(std::string_view rest)
    {
        while (!rest.empty() && IsTranslateBlank(rest.front()))
            rest.remove_prefix(1);
        map_.title = platform::Utf8ToUtf16(rest);
        if (map_.title.size() > kTranslateTitleLimit)
            map_.title.resize(kTranslateTitleLimit);
    }

    bool Setting(const std::string& keyword)
    {
        if (keyword == "HEX")
            base_ = TranslateBase::Hex;
        else if (keyword == "DECIMAL")
            base_ = TranslateBase::Decimal;
        else if (keyword == "OCTAL")
            base_ = TranslateBase::Octal;
        else if (keyword == "ASCII")
            map_.codeSet = 0;
        else if (keyword == "EBCDIC")
            map_.codeSet = 1;
        else
            return false;
        return true;
    }

    void Put(uint8_t value)
    {
        // Values past position 255 are dropped, which keeps the index inside the array.
        if (position_ < map_.codes.size())
            map_.codes[position_++] = value;
    }

    // Digits of the base while the value stays a byte.
    uint8_t Value(std::string_view line, size_t& at)
    {
        const int first = TranslateDigit(line[at], base_);
        // The bad character is consumed and yields 0, so it still fills a position and the loop in
        // Values moves on. Once an id is recorded, later bad digits do not replace it.
        if (first < 0) {
            if (badDigit_ && badDigit_->id == 0)
                *badDigit_ = {TranslateDigitMessage(base_), line[at]};
            ++at;
            return 0;
        }
        int value = 0;
        while (at < line.size()) {
            const int digit = TranslateDigit(line[at], base_);
            // The digit that would take the value above 255 is left to start the next value: hex
            // 41C1 gives 41 and C1, decimal 300 gives 30 and 0. Leading zeros do not use up the
            // byte, so hex 0A0B gives A0 and 0B.
            if (digit < 0 || value * TranslateRadix(base_) + digit > 255)
                break;
            value = value * TranslateRadix(base_) + digit;
            ++at;
        }
        return static_cast<uint8_t>(value);
    }

    void Values(std::string_view line)
    {
        // Anything after the sixteenth value is ignored. A shorter line is not padded: the next
        // line goes on at the following position.
        size_t count = 0;
        bool afterComma = false;
        size_t at = 0;
        while (at < line.size() && count < kTranslateValuesPerLine) {
            const char c = line[at];
            if (IsTranslateBlank(c)) {
                ++at;
            } else if (c == ',') {
                // A comma stores 0 when another comma came before it with no value between: 1,,2
                // gives 1, 0 and 2. A single comma at the start or end of a line stores nothing.
                if (afterComma) {
                    Put(0);
                    ++count;
                }
                afterComma = true;
                ++at;
            } else {
                Put(Value(line, at));
                ++count;
                afterComma = false;
            }
        }
    }

    void Names(std::string_view line)
    {
        if (!line.empty() && IsTranslateBlank(line.front()))
            return;
        CString name;
        bool inName = false;
        bool sinceSeparator = false;  // a name was taken since the last ',' or line start
        const auto take = [&] {
            if (map_.names.size() < kTranslateNameCount)
                map_.names.push_back(name);
            name.clear();
            inName = false;
            sinceSeparator = true;
        };
        for (char c : line) {
            if (IsTranslateAlnum(c)) {
                if (name.size() < kTranslateNameLimit)
                    name += static_cast<char16_t>(UpperAscii(c));
                inName = true;
                continue;
            }
            if (inName)
                take();
            if (c == ',') {
                // An empty place between commas still counts: "A,,B" gives A, an empty name and B.
                // In "A ,B" the blank has already ended A, so the comma adds nothing.
                if (!sinceSeparator)
                    take();
                sinceSeparator = false;
            }
        }
        // A line that ends in a comma, and likewise an empty line, yields one last empty name.
        if (inName)
            take();
        else if (!sinceSeparator)
            take();
    }

    TranslateMapDigitError* badDigit_;
    TranslateMap map_;
    TranslateBase base_ = TranslateBase::Hex;
    bool valuesSeen_ = false;
    size_t position_ = 0;
};

}  // namespace

TranslateMap ParseTranslateMap(std::string_view text, TranslateMapDigitError* badDigit)
{
    return TranslateMapParser(badDigit).Parse(text);
}

std::optional<TranslateMap> ReadTranslateMap(OrvexDoc_struct& doc, std::u16string_view fileName)
{
    CString path(fileName);
    if (platform::PathFolderPart(fileName).empty())
        if (const Workspace* workspace = GetWorkspace())
            path = platform::JoinPath(workspace->ProgramFileFolder, fileName);
    if (!platform::IsExistingFile(path)) {
        ReportError(doc, 10045, fileName);
        return std::nullopt;
    }
    // Cleared so that the reason reported below cannot be left over from an earlier call.
    errno = 0;
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes) {
        ReportError(doc, 10002, path, platform::Utf8ToUtf16(std::strerror(errno)));
        return std::nullopt;
    }
    TranslateMapDigitError bad;
    TranslateMap map = ParseTranslateMap(*bytes, &bad);
    // The step through unsigned char avoids sign extension: byte E9 becomes U+00E9 and not U+FFE9.
    // The map is returned all the same, with 0 where the bad value stood.
    if (bad.id != 0)
        ReportError(doc, bad.id, CString(1, static_cast<char16_t>(static_cast<unsigned char>(bad.character))), path);
    return map;
}

namespace {

void TakeTranslateMapTexts(FontConversion& conversion, const TranslateMap& map)
{
    // The title is replaced even by an empty one, while a code set or names the map does not give
    // keep their earlier values.
    conversion.translateTitle = map.title;
    if (map.codeSet)
        conversion.codeSet = *map.codeSet;
    for (size_t i = 0; i < map.names.size() && i < kTranslateNameCount; ++i)
        conversion.characterNames[kSlotLoaded][i] = platform::Utf16ToUtf8(map.names[i]);
    if (!map.names.empty())
        conversion.namesPresent = true;
}

}  // namespace

bool ApplyTranslateMap(FontConversion& conversion, OrvexDoc_struct& doc, std::u16string_view fileName)
{
    if (fileName.empty())
        return false;
    const std::optional<TranslateMap> map = ReadTranslateMap(doc, fileName);
    if (!map)
        return false;
    TakeTranslateMapTexts(conversion, *map);
    // The loop overwrites charFontMask, so the source masks come from a copy: when position 5
    // takes code 9 and position 20 takes code 5, position 20 needs the mask that 5 had before.
    const std::array<uint8_t, 256> masks = conversion.charFontMask;
    for (size_t i = 0; i < 256; ++i) {
        const uint8_t c = map->codes[i];
        if (masks[c] != 0) {
            conversion.charFontMask[i] = masks[c];
            const size_t slot = masks[c] == 2 ? kSlotSecondFont : kSlotLoaded;
            // A glyph index is one above its code, so 65 becomes 66, which leaves 0 to mean no
            // glyph.
            conversion.charGlyphIndex[slot][i] = c == 0 ? 0 : static_cast<uint16_t>(c + 1);
        } else if (c != 0) {
            // The source code has mask 0 here: it is kept as a translated code, and the position
            // takes over that mask.
            conversion.translatedCodes[i] = static_cast<uint16_t>(c + 1);
            conversion.charGlyphIndex[kSlotLoaded][i] = static_cast<uint16_t>(c + 1);
            conversion.charFontMask[i] = masks[c];
        } else {
            conversion.translatedCodes[i] = 0;
            conversion.charGlyphIndex[kSlotLoaded][i] = 0;
        }
    }
    conversion.UpdateDefinedCodeRange();
    return true;
}

void ApplyFontTranslateMap(FontConversion& conversion, OrvexDoc_struct& doc, int slot)
{
    if (slot != kSlotLoaded)
        return;
    // With mask 1 everywhere, each source code passes the mask test in ApplyTranslateMap and its
    // glyph index goes to the loaded slot.
    conversion.charFontMask.fill(1);
    ApplyTranslateMap(conversion, doc, conversion.options.translateMapName);
    // A position mapped to code 0 has glyph index 0 and loses its mask again. When no map was
    // applied, the indexes already in the slot decide. The range is worked out anew because these
    // masks change after the update made while applying.
    for (size_t code = 0; code < 256; ++code)
        if (conversion.charGlyphIndex[kSlotLoaded][code] == 0)
            conversion.charFontMask[code] = 0;
    conversion.UpdateDefinedCodeRange();
}
