#pragma once

// The sizes and styles a family of the document offers, and the style names
// the font dialogs show for a record's weight and slant.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct font_family_table;
struct font_record;

// The family of the document's family list with exactly this name, or null.
const font_family_table* FindDocumentFamily(const OrvexDoc_struct& doc, std::u16string_view name);

struct FamilyStylesAndSizes {
    std::vector<int> sizes;       // whole points, ascending
    std::vector<int> styleCodes;  // italic x 16 + weight, ascending
};
// Over the family's records (not the templates shown through a Windows
// face): all sizes, and the styles of the asked size. When that size has no
// style, the styles of the first size met.
FamilyStylesAndSizes CollectFamilyStylesAndSizes(const OrvexDoc_struct& doc, const font_family_table& family,
                                                 std::optional<int> askedSize);

// Weight 0..4 "Light", 5..9 "Regular", 10 or more "Bold"; "-Italic" or
// "Italic" for a slanted code.
CString FamilyStyleName(int styleCode);

// Italic x 16 + weight of a record.
int RecordStyleCode(const font_record& record);

// Which of bold, italic and bold italic a font of the document's table can
// be shown in: a scaled printer font or a TrueType stand-in takes any; any
// other font only a style that some font of the table has in the same
// family and size.
struct FontStyleChoices {
    bool bold = false;
    bool italic = false;
    bool boldItalic = false;
};
FontStyleChoices AvailableFontStyles(const OrvexDoc_struct& doc, int fontNumber);
// Bold in the present italic state; italic in the present bold state.
inline bool CanShowBold(const FontStyleChoices& choices, bool italicOn)
{
    return italicOn ? choices.boldItalic : choices.bold;
}
inline bool CanShowItalic(const FontStyleChoices& choices, bool boldOn)
{
    return boldOn ? choices.boldItalic : choices.italic;
}
