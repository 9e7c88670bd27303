/*
 * Enters substitute names in the document's dictionary and ties them together as a family.
 * AddFontAlias puts each accepted name in both the dictionary and the caller's list, and
 * MarkLastAliasTemporary then acts on the newest entry, so it has to follow the add it belongs to.
 * DefineFontFamily takes the finished list and points its entries at one shared family record.
 */
#include "resources/FontAliases.h"

#include "model/NumberedMessages.h"
#include "model/SymbolSets.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "model/Dictionary_record.h"
#include "model/NameDictionary.h"
#include "resources/ResourceNameLookups.h"
#include "resources/ResourceNameRecords.h"
#include "model/ResourceSetState.h"
#include "model/alias_family_record.h"

bool IsResourceNameDefined(OrvexDoc_struct& doc, std::u16string_view name, uint32_t aliasKind)
{
    for (const uint32_t kind : {kDictFont, kDictLogo, kDictGraphic, aliasKind}) {
        uint32_t found = kind;
        int bucket = 0;
        if (FindDictionaryName(doc, name, found, false, true, 0, DictionaryAliasKind(kind), bucket) >= 0)
            return true;
    }
    return FindImageNameRecord(doc, nullptr, name, 0) != nullptr;
}

FontAliasResult AddFontAlias(OrvexDoc_struct& doc, std::u16string_view name, bool portrait, bool inverse,
                             std::vector<Dictionary_record*>& aliases, uint32_t listKind, void* resource)
{
    // The name is cut before any check, so two long names that differ only beyond the cut count as
    // the same alias.
    const CString alias(name.substr(0, kDictionaryNameChars - 1));
    // Checked before the dictionary, where a listed alias is already entered; otherwise a repeat
    // could be reported as error 5033.
    if (AliasNameIndex(aliases, alias) != 0)
        return FontAliasResult::Listed;
    if (IsResourceNameDefined(doc, alias, listKind)) {
        ReportError(doc, 5033, alias);
        return FontAliasResult::DefinedBefore;
    }
    if (aliases.size() >= static_cast<size_t>(kMaxAliasNames)) {
        ReportError(doc, 5034, static_cast<unsigned>(kMaxAliasNames));
        return FontAliasResult::TooMany;
    }
    const int orientation = (portrait ? 1 : 0) + (inverse ? 2 : 0);
    Dictionary_record* entry =
        AddDictionaryName(doc, alias, listKind, orientation, false, false, true, false, 0, resource);
    if (!entry)
        return FontAliasResult::Listed;
    aliases.push_back(entry);
    return FontAliasResult::Added;
}

void MarkLastAliasTemporary(std::vector<Dictionary_record*>& aliases, bool temporary)
{
    if (aliases.empty())
        return;
    uint32_t& flags = aliases.back()->flags;
    flags = temporary ? flags | kDictTemporaryAlias : flags & ~kDictTemporaryAlias;
}

int DefineFontFamily(OrvexDoc_struct& doc, font_record* record, Dictionary_record* aliasRecord,
                     const std::vector<Dictionary_record*>& members, bool portrait, bool inverted,
                     const FontFamilyStyle& style)
{
    const int code = (portrait ? 1 : 0) + (inverted ? 2 : 0);
    Dictionary_record* form = aliasRecord;
    if (record != nullptr) {
        // A printer template takes its portrait variant whatever the code says; aliasRecord
        // remains the form when the chosen variant has no name record.
        const int index = record->Has(kFontPrinterTemplate) ? VariantPortrait : VariantIndexOfCode(code);
        if (Dictionary_record* own = record->variants[static_cast<size_t>(index)].nameRecord)
            form = own;
    }
    if (form == nullptr)
        return 0;
    alias_family_record* family = NewAliasRecord(doc);
    if (family == nullptr)
        return 0;
    family->form = form;
    family->members = members;
    // Bits 0-1 hold orientation, 2-4 the flags, 5-8 the weight and 9-15 the style bits. Portrait,
    // logo, weight 5 and style 1 give 1 + 4 + 160 + 512 = 677.
    family->styleWord = static_cast<uint16_t>((code & 3) | (style.logo ? 4 : 0) | (style.graphic ? 8 : 0)
                                              | (style.callerFlag ? 16 : 0) | ((style.weight & 0xF) << 5)
                                              | ((style.styleBits & 0x7F) << 9));
    family->symbolSet = style.symbolSet.empty() ? 0 : ParseSymbolSet(doc, style.symbolSet);
    family->pointSize = style.pointSize;
    family->statementNumber = doc.ResourceNames.set.statementNumber;
    // This replaces the resource each name was entered with, so lookups through a member now reach
    // the family.
    for (Dictionary_record* member : members)
        member->resource = family;
    return static_cast<int>(members.size());
}
