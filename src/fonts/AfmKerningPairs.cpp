/*
 * Reads an AFM file through the shared parser and keeps only its kerning pairs, with glyph names
 * turned into codes.
 */
#include "fonts/AfmKerningPairs.h"

#include "fonts/AfmReader.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileContents.h"

bool ReadAfmKerningPairs(OrvexDoc_struct& doc, std::u16string_view path)
{
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes || bytes->compare(0, 5, "Start") != 0)
        return false;
    std::u16string text(bytes->size(), u'\0');
    // Going through unsigned char keeps bytes above 127 from being sign-extended.
    for (size_t i = 0; i < bytes->size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>((*bytes)[i]));
    const AfmParseResult parsed = ParseAfmFile(text);
    // A file with a plain parse error still delivers its pairs. The table is cleared only after
    // this test, so a failure leaves the old pairs.
    if (parsed.code == kAfmEarlyEnd || parsed.code == kAfmOutOfStorage)
        return false;
    auto& table = doc.Fonts.kerningPairs;
    table.clear();
    for (const AfmKernPair& pair : parsed.info.kernPairs)
        table.push_back({static_cast<uint16_t>(GlyphNameToCode(pair.name1)),
                         static_cast<uint16_t>(GlyphNameToCode(pair.name2)), pair.xAmount});
    return true;
}
