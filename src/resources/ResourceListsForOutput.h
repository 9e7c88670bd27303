#pragma once

// The files a document depends on, for saving it with its resources or into
// an archive: the form entry of its design file, its printer font files and
// its image variants.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// One entry of a resource list.
struct resource_name {
    CString file;
    CString display;  // a font's or logo's name; empty for other files
    uint16_t size = 0;
};

// Output modes of the lists: short names (6 characters) and 8-character names.
inline constexpr int kResourceShortNames = 2;
inline constexpr int kResourceEightCharacterNames = 6;

// Upper case, keeping only ASCII capitals, digits, "$" and ".".
CString MakeShortResourceName(std::u16string_view text);
// The base name as the output mode shortens it.
CString ShortenResourceBase(std::u16string_view base, int mode);
// The forms-relative ".FSL" name for a design file without extension or with
// "FRM", else the design file's own path.
CString FormResourceEntry(std::u16string_view designPath, int mode);
// The folder and the name, or the name alone when it is absolute.
CString PrefixFolderIfRelative(std::u16string_view name, std::u16string_view folder);
// The first that exists of: the name in the folder, in the global fonts
// folder, in the local fonts folder; else the first.
CString LocateFontResourceFile(const OrvexDoc_struct& doc, std::u16string_view name, std::u16string_view folder);
// True when no entry has that file name (compared with case).
bool IsResourceNameNew(std::u16string_view file, const std::vector<resource_name>& list);
// Appends the document's printer font files: the first present form's file
// of each font that is not scaled (landscape, inverse landscape, inverse
// portrait, portrait), each file once whatever its case.
void ListDocumentFontFiles(const OrvexDoc_struct& doc, CStringArray& files);

// The image variants of one list: a variant is new unless a row matches it
// in every value; at most 128 are kept.
struct ImageVariant {
    CString file;
    std::array<uint16_t, 4> values{};
    uint8_t flags = 0;
    std::array<uint8_t, 2> modes{};
    int32_t scaleX = 10000;
    int32_t scaleY = 10000;
    uint32_t colourKey = 0;
};
class ImageVariantTable {
public:
    static constexpr size_t kMaxVariants = 128;
    // True when the variant was added (it is new and the table has room).
    bool Add(const ImageVariant& variant, bool allVariants);
    size_t Size() const { return rows_.size(); }

private:
    std::vector<ImageVariant> rows_;
};
