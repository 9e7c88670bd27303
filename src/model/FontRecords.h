#pragma once

// Questions about one font record and the upkeep of the document's record
// lists.

#include <cstdint>
#include <memory>
#include <string_view>

#include "model/font_record.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// The name of a variant (its name record's text); empty without one.
std::u16string_view VariantName(const font_variant& variant);
// True when the variant has the name or one of its aliases has it.
bool VariantHasName(const font_variant& variant, std::u16string_view name);

// Name of the first defined variant (portrait, landscape, inverse portrait,
// inverse landscape) and its orientation code; code 4 and "" when none.
CString GetFontVariantName(const font_record* record, int* code = nullptr);
// Name of the variant for an orientation code; "" when absent or not 0..3.
CString GetVariantNameByCode(const font_record& record, int code);
// Point size in hundredths: the stored size, else from the cell height.
int GetFontCellHeight(const font_record& record);
inline int DefaultFontResolution() { return 600; }
int MapFontKindCode(int kind);
bool FontHasNoLowerCase(const font_record& record);
int CountDefinedChars(const font_record& record);
bool IsOmrFont(const font_record& record, const OrvexDoc_struct& doc);
bool HasPrinterResidentVariant(const font_record& record);

// A zeroed record; null (after the report) when memory runs out.
std::unique_ptr<font_record> AllocateFontRecord(OrvexDoc_struct& doc);
// True when another instantiated record or definition uses the name record.
bool IsVariantNameShared(const font_record& record, const OrvexDoc_struct& doc, const Dictionary_record* name);
// True when a form before `index` of the same record has the same name
// record: the name is then dealt with once, at that earlier form.
bool IsNameOfEarlierForm(const font_record& record, int index);
// Removes the record from the instantiated list and frees it; slots and
// default records that pointed to it are cleared. Names no other record uses
// leave the name dictionary. A record not in the list is left alone.
void UnlinkFontRecord(OrvexDoc_struct& doc, const font_record* record);
// Removes the variant of that name from the first font definition (logos
// skipped) that has it; a definition left without variants is deleted.
bool RemoveFontDefinitionByName(OrvexDoc_struct& doc, std::u16string_view name);
