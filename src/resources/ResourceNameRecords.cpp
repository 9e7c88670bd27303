/*
 * Adds, copies and removes the font, graphic and alias records that the document's lists own.
 * Additions end in Append, which reports a failed allocation and gives null, so callers have one
 * result to test. Removal is the delicate part: RemoveFontRecord has ForgetFontRecord clear what
 * refers to the record while it is still alive, and erases it from the list last.
 */
#include "resources/ResourceNameRecords.h"

#include <algorithm>
#include <memory>
#include <new>

#include "model/FontRecords.h"
#include "model/DocumentServices.h"
#include "model/OrvexDoc_struct.h"
#include "model/NameDictionary.h"
#include "model/SharedFontRecords.h"
#include "model/alias_family_record.h"

namespace {

// Appends the record; null (after the report) when the list cannot grow.
template <class List, class Record>
Record* Append(List& list, std::unique_ptr<Record> record, std::u16string_view label)
{
    // A null record comes from a `new` that found no memory, so the callers using nothrow `new`
    // leave the report to this place.
    if (!record) {
        ReportOutOfMemory(label);
        return nullptr;
    }
    try {
        // If the list cannot grow, the record still belongs to `record` and is freed on return.
        list.push_back(std::move(record));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(label);
        return nullptr;
    }
    // The list owns the record; the pointer is for use, not for deleting.
    return list.back().get();
}

void ForgetFontRecord(OrvexDoc_struct& doc, const font_record& record)
{
    for (font_record*& slot : doc.FontTable.fontSlots)
        if (slot == &record)
            slot = nullptr;
    for (font_record*& def : doc.Fonts.defaultRecords)
        if (def == &record)
            def = nullptr;
    // Aliases first: no name has left the dictionary yet.
    for (const font_variant& variant : record.variants)
        for (Dictionary_record* alias : variant.aliases)
            if (alias != nullptr && alias->resource == &record)
                alias->resource = nullptr;
    for (int i = 0; i < 4; ++i) {
        Dictionary_record* name = record.variants[static_cast<size_t>(i)].nameRecord;
        // Names that are not this record's to release are passed over: an entry an earlier form
        // already dealt with, and one that stands for another record.
        if (name == nullptr || IsNameOfEarlierForm(record, i) || name->resource != &record)
            continue;
        // A shared name has to stay in the dictionary for its other users, so it merely stops
        // pointing at the record about to go.
        if (IsVariantNameShared(record, doc, name))
            name->resource = nullptr;
        else
            RemoveDictionaryName(doc, *name);
    }
}

}  // namespace

font_record* AppendNewFontRecord(OrvexDoc_struct& doc)
{
    std::unique_ptr<font_record> record = AllocateFontRecord(doc);
    if (!record)
        return nullptr;  // reported
    return Append(doc.Fonts.definitions, std::move(record), u"font");
}

font_record* CopyFontRecord(OrvexDoc_struct& doc, const font_record& source, font_record* target)
{
    try {
        if (target != nullptr) {
            *target = source;
            return target;
        }
        // Append catches its own failures; the handler below is for the copying itself, into the
        // target or into a new record.
        return Append(doc.Fonts.definitions, std::make_unique<font_record>(source), u"font");
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"font");
        return nullptr;
    }
}

void RemoveFontRecord(OrvexDoc_struct& doc, const font_record* record)
{
    auto& list = doc.Fonts.definitions;
    const auto it = std::find_if(list.begin(), list.end(), [record](const auto& r) { return r.get() == record; });
    if (it == list.end())
        return;
    // Another owner will outlive the erase below, so its names are secured before ForgetFontRecord
    // can take them out of the dictionary.
    if (it->use_count() > 1)
        KeepNamesWithRecord(**it);
    ForgetFontRecord(doc, **it);
    list.erase(it);
}

graphic_name_record* NewGraphicNameRecord(OrvexDoc_struct& doc)
{
    return Append(doc.ResourceNames.graphics, std::unique_ptr<graphic_name_record>(new (std::nothrow) graphic_name_record),
                  u"graphic");
}

graphic_name_record* CopyGraphicNameRecord(OrvexDoc_struct& doc, const graphic_name_record& source,
                                           graphic_name_record* target)
{
    try {
        if (target != nullptr) {
            *target = source;
            return target;
        }
        return Append(doc.ResourceNames.graphics, std::make_unique<graphic_name_record>(source), u"graphic");
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"graphic");
        return nullptr;
    }
}

alias_family_record* NewAliasRecord(OrvexDoc_struct& doc)
{
    return Append(doc.Fonts.aliasFamilies, std::unique_ptr<alias_family_record>(new (std::nothrow) alias_family_record),
                  u"alias");
}

alias_family_record* CopyAliasRecord(OrvexDoc_struct& doc, const alias_family_record& source,
                                     const std::vector<Dictionary_record*>& aliasNames, alias_family_record* target)
{
    try {
        // The copy is completed before the target is touched, so running out of memory while
        // building it leaves the target as it was. It also lets `aliasNames` be the target's own
        // list.
        auto copy = std::make_unique<alias_family_record>(source);
        copy->members = aliasNames;
        if (target == nullptr)
            return Append(doc.Fonts.aliasFamilies, std::move(copy), u"alias");
        *target = std::move(*copy);
        return target;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"alias");
        return nullptr;
    }
}
