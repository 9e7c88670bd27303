#pragma once

// Turning a font or logo name into an instantiated record of the document:
// the resource set's template is found, a record for one orientation (and
// for scalable fonts one size, symbol set and style) is made or reused, and
// a slot of the font table receives it.

#include <string_view>

#include "model/LookupResourceName.h"
#include "model/PrinterFontNames.h"

struct OrvexDoc_struct;
struct font_record;
struct Dictionary_record;
struct alias_family_record;

// True when the slot received a record for the name. With fallback a
// missing name gives the slot the document's default record (result false).
bool LoadFontIntoSlot(OrvexDoc_struct& doc, std::u16string_view name, int slot, bool logo, bool fallback);

struct ResolvedFontName {
    font_record* templ = nullptr;  // null when the name is unknown
    const alias_family_record* family = nullptr;  // the alias family the name led through
    DecodedFontName decoded;
    ResourceNameOrientation bits;
};
ResolvedFontName ResolvePrinterFontName(OrvexDoc_struct& doc, std::u16string_view name, bool logo);

struct InstantiationRequest {
    int orientationCode = 1;
    int pointSize = 0;     // hundredths
    int symbolSet = 0;
    bool sized = false;
    bool logo = false;
    bool bold = false;
    bool italic = false;
    bool underscore = false;
    bool plus = false;
    bool trueTypeSubstitute = false;
};
// The record of the document's instantiated list for the template and name,
// made when none matches; null when memory runs out.
font_record* InstantiateFontRecord(OrvexDoc_struct& doc, const font_record& templ, std::u16string_view name,
                                   const InstantiationRequest& request);

// Gives the record a variant for the orientation code unless it has one.
void AddFontVariant(OrvexDoc_struct& doc, font_record& record, int code, std::u16string_view name);
// Another instantiated record with a variant whose name record is this one.
font_record* FindFontUsingVariantRecord(OrvexDoc_struct& doc, const font_record& record,
                                        const Dictionary_record* name);

// The record that represents an instantiated record's family: the record
// itself when its family form is a printer-font entry, else another record
// with the same form. Failing that, a printer font `name` defines
// `familyName` as a font of the document and gives its record. Null when none.
font_record* FindFamilyMemberRecord(OrvexDoc_struct& doc, font_record& record, std::u16string_view name,
                                    std::u16string_view familyName);
