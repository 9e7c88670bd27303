#pragma once

// A font or logo file just loaded into the font conversion slots, taken in
// as a logo resource of the document's resource set.

#include <cstdint>
#include <string_view>

class CDravikDoc;
class FontConversion;
struct font_record;

// `target` holds the loaded file in its first slot; `name` is the file's
// path, `formatCode` the loaded format and `resourceKind` its
// LogoFormatKind. The resource set is loaded afresh and the logo entered
// in it under the file's resource name (a logo of that name in the same
// orientation is replaced; one in another orientation makes the user choose
// another name). A logo without a character text asks for its layout of
// cells. `flags` gains the variant bit of the logo's orientation and
// `logoKind` gets the placed logo's kind (0-5). The new record, or null
// when the format is unknown, the user cancelled, or a failure was reported.
font_record* RegisterLoadedLogo(FontConversion& target, CDravikDoc& doc, std::u16string_view name, uint32_t& flags,
                                int formatCode, uint32_t& logoKind, int resourceKind);
