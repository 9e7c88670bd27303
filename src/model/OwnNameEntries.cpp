/*
 * Carries the dictionary entries that a document's own records point at across a swap of its
 * dictionary. KeepOwnNameEntries collects the addresses held by font, alias-family and graphic
 * records, then walks the buckets and shares ownership of the entries found there;
 * RestoreOwnNameEntries puts those same objects into the new buckets. Keeping must come before the
 * old dictionary is dropped, since the collected pointers own nothing.
 */
#include "model/OwnNameEntries.h"

#include <algorithm>
#include <unordered_set>

#include "model/OrvexDoc_struct.h"
#include "model/NameDictionary.h"

namespace {

using EntrySet = std::unordered_set<const Dictionary_record*>;

// A null name is dropped here, so the callers pass optional pointers without testing them.
void AddNames(EntrySet& names, const Dictionary_record* entry)
{
    if (entry != nullptr)
        names.insert(entry);
}

void AddNames(EntrySet& names, const std::vector<Dictionary_record*>& entries)
{
    for (const Dictionary_record* entry : entries)
        AddNames(names, entry);
}

void AddFontNames(EntrySet& names, const FontRecordList& records)
{
    for (const auto& record : records)
        for (const font_variant& variant : record->variants) {
            AddNames(names, variant.nameRecord);
            AddNames(names, variant.aliases);
        }
}

void AddGraphicNames(EntrySet& names, const GraphicNameList& graphics)
{
    for (const auto& graphic : graphics) {
        AddNames(names, graphic->entry);
        AddNames(names, graphic->aliases);
    }
}

EntrySet NamedByOwnRecords(const OrvexDoc_struct& doc)
{
    EntrySet names;
    AddFontNames(names, doc.Fonts.instantiated);
    AddFontNames(names, doc.Fonts.definitions);
    for (const auto& family : doc.Fonts.aliasFamilies) {
        AddNames(names, family->form);
        AddNames(names, family->members);
    }
    AddGraphicNames(names, doc.ResourceNames.graphics);
    AddGraphicNames(names, doc.ResourceNames.moreGraphics);
    return names;
}

// The temporary mark of an alias belongs to the document that set it.
constexpr uint32_t kTemporaryAlias = 1u << 11;

// Bit 11 is masked off on both sides, so flags 0x801 and 0x001 count as the same kind.
bool SameKeptName(const Dictionary_record& a, const Dictionary_record& b)
{
    return a.Name() == b.Name() && a.number == b.number && (a.flags & ~kTemporaryAlias) == (b.flags & ~kTemporaryAlias);
}

}  // namespace

std::vector<KeptNameEntry> KeepOwnNameEntries(const OrvexDoc_struct& doc)
{
    std::vector<KeptNameEntry> kept;
    const EntrySet named = NamedByOwnRecords(doc);
    if (named.empty())
        return kept;
    for (int b = 0; b < kDictionaryBuckets; ++b) {
        const DictionaryBucket* bucket = doc.DictionaryBuckets[static_cast<size_t>(b)];
        if (bucket == nullptr)
            continue;
        // The match is by address, not by name: an equal entry that no record points at is left
        // behind.
        for (const auto& entry : bucket->records)
            if (named.count(entry.get()) != 0)
                kept.push_back({b, entry});
    }
    return kept;
}

void RestoreOwnNameEntries(OrvexDoc_struct& doc, const std::vector<KeptNameEntry>& kept)
{
    for (const KeptNameEntry& own : kept) {
        // A reference to the table slot, so a bucket created below lands in the document itself.
        DictionaryBucket*& slot = doc.DictionaryBuckets[static_cast<size_t>(own.bucket)];
        if (slot == nullptr)
            slot = new DictionaryBucket;
        auto& records = slot->records;
        // An entry already in place is skipped, so restoring twice adds no duplicate.
        if (std::find(records.begin(), records.end(), own.entry) != records.end())
            continue;
        const auto same = std::find_if(records.begin(), records.end(), [&own](const auto& entry) {
            return SameKeptName(*entry, *own.entry);
        });
        if (same != records.end())
            *same = own.entry;
        else
            records.push_back(own.entry);
    }
}
