/*
 * Enters an image in the document's named graphics, or updates the record already reached by that
 * name. A new graphic is built in a local record, gets its dictionary entry and its number, and is
 * then copied into the record the list made for it.
 */
#include "resources/GraphicNames.h"

#include <algorithm>

#include "model/FileCopy.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/Path.h"
#include "platform/text/CodePage.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "model/Dictionary_record.h"
#include "model/NameDictionary.h"
#include "resources/ResourceNameLookups.h"
#include "resources/ResourceNameRecords.h"
#include "model/graphic_name_record.h"

namespace {

constexpr uint32_t kGraphicTypeBits = 0x70;
constexpr uint32_t kGraphicKindBits = 0x3Fu << graphic_name_record::kFileTypeShift;

// Type 4 gives no bits at all. Any other type keeps its two low bits, moved to bits 5 and 6,
// together with the flag that an orientation is given: type 3 gives 0x60 plus that flag.
uint32_t GraphicTypeBits(int type)
{
    return type == 4 ? 0u : graphic_name_record::kOrientationGiven | (static_cast<uint32_t>(type & 3) << 5);
}

// The mask keeps six bits of the kind, so a kind of 64 or more cannot spill into the neighbouring
// flags.
uint32_t GraphicKindBits(int imageKind)
{
    return (static_cast<uint32_t>(imageKind) << graphic_name_record::kFileTypeShift) & kGraphicKindBits;
}

}  // namespace

bool AddGraphicName(OrvexDoc_struct& doc, std::u16string_view name, std::u16string_view path, int imageKind,
                    uint32_t value, const std::array<uint16_t, 3>& sizes, int type, std::u16string_view inkText)
{
    // Without the extension, "seal.bmp" and "seal.tif" reach the same record.
    const CString lookup = platform::PathWithoutExtension(name);
    if (graphic_name_record* record = FindImageNameRecord(doc, nullptr, lookup, 0)) {
        bool changed = false;
        record->flags = (record->flags & ~kGraphicTypeBits) | GraphicTypeBits(type);
        if ((record->flags & kGraphicKindBits) != GraphicKindBits(imageKind)) {
            record->flags = (record->flags & ~kGraphicKindBits) | GraphicKindBits(imageKind);
            changed = true;
        }
        if (record->fileName.empty() || !IsSameResourceFile(doc, record->fileName, path)) {
            record->fileName = CString(path);
            record->value = value;
            changed = true;
        }
        if (!std::equal(sizes.begin(), sizes.end(), record->sizes)) {
            std::copy(sizes.begin(), sizes.end(), record->sizes);
            changed = true;
        }
        return changed;
    }
    // The record is prepared apart and copied into the list's new one, which
    // the name dictionary already points at.
    graphic_name_record prepared;
    prepared.flags = GraphicTypeBits(type) | GraphicKindBits(imageKind);
    std::copy(sizes.begin(), sizes.end(), prepared.sizes);
    prepared.fileName = CString(path);
    prepared.value = value;
    // One byte of the field is left over for the terminating zero.
    const std::string ansi = platform::Utf16ToAnsi(lookup).substr(0, kGraphicNameBytes - 1);
    std::copy(ansi.begin(), ansi.end(), prepared.name);
    const std::string colour = platform::Utf16ToUtf8(inkText.substr(0, kGraphicColourBytes - 1));
    // The text was cut by UTF-16 units above and is limited again by bytes here, since a letter
    // such as "é" is one unit but two bytes in UTF-8.
    std::copy_n(colour.begin(), std::min<size_t>(colour.size(), kGraphicColourBytes - 1), prepared.colour);
    graphic_name_record* record = NewGraphicNameRecord(doc);
    // Leaving here comes before a dictionary entry is made or a graphic number is used up.
    if (!record)
        return false;
    prepared.entry = AddDictionaryName(doc, lookup, kDictGraphic, 0, false, false, true, false, 0, record);
    prepared.number = doc.ResourceNames.nextGraphicNumber++;
    return CopyGraphicNameRecord(doc, prepared, record) != nullptr;
}
