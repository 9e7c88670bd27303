#pragma once

// The font state of a document beside its font table: the records it owns
// (instantiated records and the resource set's definitions), its default
// records and the printer settings that measurement and naming read.

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "model/KerningPair.h"
#include "model/PostScript_map_record.h"
#include "model/font_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"
#include "model/FontStatement.h"
#include "model/alias_family_record.h"
#include "model/font_family_table.h"
#include "model/resident_font_family.h"
#include "model/resource_name_record.h"

inline constexpr int kFontFileBaseChars = 9;  // 8 and the terminator

// The records of other documents that a copy of them took slots and name
// entries of, with the family entries those records point at: kept alive
// while the copy lasts, whenever their own documents end.
struct BorrowedFonts {
    std::vector<std::shared_ptr<font_record>> records;
    std::vector<std::shared_ptr<font_family_table>> families;
};

struct DocumentFonts {
    // Instantiated records, newest first. Copies of the document whose
    // slots point at them share them (see `borrowed`).
    FontRecordList instantiated;
    // The resource set's font definitions (templates) and family entries,
    // filled by the resource-set compiler and reader.
    FontRecordList definitions;
    std::list<std::shared_ptr<font_family_table>> families;  // in order of their names
    std::list<std::unique_ptr<alias_family_record>> aliasFamilies;
    // The families the printer holds resident; sized identifiers of them
    // get six-letter names. No statement of a set here names any.
    std::vector<resident_font_family> residentFonts;
    // One default record per orientation code (from the definitions).
    std::array<font_record*, 4> defaultRecords{};
    // What this document keeps of the documents it was copied from.
    BorrowedFonts borrowed;

    bool newRecordMarker = false;       // set while a record is being created
    bool resourceSetChanged = false;    // a variant was added to a record
    bool resourceSetDocument = false;   // the document compiles a resource set
    uint8_t printerFamily = 0;          // 0, 2, 3 or 8; 2 names scalable fonts by size
    uint8_t languageCode = 0;
    uint8_t characterMap = 0;           // map mode of printer families 4 and 5
    int32_t currentFontNumber = 0;
    int32_t fontMode = 0;
    bool codePageSwitch = false;        // printer family 2
    CString codePageName;
    // Base names of the font files, per font number.
    char16_t fileBaseNames[257][kFontFileBaseChars] = {};
    // The resource set's own PostScript font map; used instead of the
    // program's when it has entries.
    OCArray<PostScript_map_record> postScriptMap;
    // The resource-set compiler's current FONT statement.
    FontStatement statement;
    // The last logo imported in each orientation code (0 L, 1 P, 2 J, 3 I).
    std::array<resource_name_record, 4> resourceNames{};
    // Kerning pairs of the last metrics file read.
    std::vector<KerningPair> kerningPairs;
    // Widths of one instantiation at a time.
    std::array<uint16_t, 256> widthBuffer{};
};
