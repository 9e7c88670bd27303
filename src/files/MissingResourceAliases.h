#pragma once

// What the missing-resources choices do to the resource set: a missing font,
// logo or image given a substitute becomes an alias of the substitute, and an
// image file imported for one is entered as a named graphic, in every open
// record of the same design file. A "Temporary" alias carries the temporary
// mark; a "Permanent" one marks the record's resource set as changed.

#include <cstdint>
#include <string_view>

#include "model/LookupResourceName.h"
#include "platform/text/CString.h"

class CDravikDoc;
struct OrvexDoc_struct;
struct Dictionary_record;
struct font_record;
struct graphic_name_record;

// A font description "Name (size, style)": the name alone stays in `text`;
// size in hundredths of a point (0 without one), weight 10 bold, 4 light,
// else 7, italic 1 for the italic styles.
struct FontDescription {
    uint16_t size = 0;
    int weight = 7;
    int italic = 0;
};
FontDescription ParseFontDescription(CString& text);
// The text before " (" of a description, without trailing blanks.
CString CutAtParenthesis(std::u16string_view text);

// Orientation bits of an orientation name of the Assign Font dialog.
struct AliasOrientationBits {
    bool portrait = false;
    bool inverse = false;
};
AliasOrientationBits OrientationBitsOfName(std::u16string_view name);

// Adds the missing name as an alias of the graphic; false when it was not
// added (defined already, too many).
bool AddAliasToGraphicEntry(OrvexDoc_struct& record, graphic_name_record& graphic, std::u16string_view name,
                            bool temporary);

// Adds the missing name as an alias of the font's or logo's variant in the
// slot that the name lookup gave; false when it was not added.
bool AddAliasToNameEntry(OrvexDoc_struct& record, font_record& entry, ResourceNameOrientation slot,
                         std::u16string_view name, bool temporary);

// The substitute of a missing image (a logo of the resource set, else a
// graphic) in each open record of the document's design file; how many
// records took the alias.
int SubstituteImageInOpenRecords(OrvexDoc_struct& doc, std::u16string_view missing,
                                 std::u16string_view substitute, bool temporary);

// The substitute font (a description, possibly with size and style) of a
// missing font in each open record of the design file, in the orientation
// the row names: a font's alias family of that size and style takes the
// name, any other entry (a logo) the alias in its slot. How many records
// took the alias; 0 when the substitute is not defined.
int SubstituteFontInOpenRecords(OrvexDoc_struct& doc, std::u16string_view missing, std::u16string_view assignment,
                                std::u16string_view orientation, bool temporary);

// Registers an image file as the graphic named after `aliasName` (its
// extension dropped), or after the file-name part of `nameSource`, made safe;
// `aliasName` and `oldName` become its aliases where they differ from it.
// With `allRecords`, every open record of the design file takes it. The
// graphic keeps `typeCode` (the printer's image format) as its value.
void ImportImageResource(CDravikDoc& doc, std::u16string_view path, std::u16string_view nameSource,
                         std::u16string_view aliasName, std::u16string_view oldName, int imageKind, int typeCode,
                         bool temporary, bool allRecords);
// The ink a graphic registered now is printed in: the catalogue, palette
// and ink of a highlight-colour document as "catalogue.palette.ink" (at
// most 74 characters), empty in other documents.
CString ImportedImageInkText(OrvexDoc_struct& doc);
