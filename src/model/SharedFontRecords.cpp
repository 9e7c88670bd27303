/*
 * Keeps font records alive when one document's font table and names point at records that another
 * document's lists own. BorrowFontRecords gathers shares of what the source can reach, leaves out
 * what the target owns, adds the earlier loans and stores the result in the target. The KeepNames
 * functions work from the other side: they hang shares of dictionary entries on the records
 * themselves, so they must run while the dictionary still owns those entries.
 */
#include "model/SharedFontRecords.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "model/DocumentServices.h"
#include "model/OrvexDoc_struct.h"

namespace {

using OwnRecords = std::unordered_set<const font_record*>;

// The set holds bare addresses for lookup and no shares, so it is valid only while the document's
// lists stay unchanged. Borrowed records are not in it.
OwnRecords OwnedBy(const OrvexDoc_struct& doc)
{
    OwnRecords own;
    const auto add = [&own](const FontRecordList& list) {
        for (const auto& record : list)
            own.insert(record.get());
    };
    add(doc.Fonts.instantiated);
    add(doc.Fonts.definitions);
    for (const RetiredResourceSet& retired : doc.RetiredResourceSets)
        add(retired.definitions);
    return own;
}

template <class T>
void KeepOnce(std::vector<std::shared_ptr<T>>& kept)
{
    // Equal pointers must stand side by side before unique can drop the repeats. The order is by
    // address and carries no other meaning.
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
}

// Everything the source may point at: its own records, retired ones whose
// names its instantiated records still carry, and what it borrowed itself.
BorrowedFonts Reachable(const OrvexDoc_struct& source, const OwnRecords& targetOwns)
{
    BorrowedFonts reach;
    const auto add = [&](const std::shared_ptr<font_record>& record) {
        if (record && targetOwns.count(record.get()) == 0)
            reach.records.push_back(record);
    };
    for (const auto& record : source.Fonts.instantiated)
        add(record);
    for (const auto& record : source.Fonts.definitions)
        add(record);
    for (const RetiredResourceSet& retired : source.RetiredResourceSets)
        for (const auto& record : retired.definitions)
            add(record);
    for (const auto& record : source.Fonts.borrowed.records)
        add(record);
    reach.families.assign(source.Fonts.families.begin(), source.Fonts.families.end());
    reach.families.insert(reach.families.end(), source.Fonts.borrowed.families.begin(),
                          source.Fonts.borrowed.families.end());
    return reach;
}

bool Holds(const OrvexDoc_struct& doc, const OwnRecords& own, const font_record* record)
{
    const auto& borrowed = doc.Fonts.borrowed.records;
    return own.count(record) != 0
        || std::any_of(borrowed.begin(), borrowed.end(), [record](const auto& kept) { return kept.get() == record; });
}

// Without the shares, no slot may keep a record the target does not hold.
void EmptySlotsNotHeld(OrvexDoc_struct& doc)
{
    OwnRecords own;
    try {
        own = OwnedBy(doc);
    } catch (const std::bad_alloc&) {
        // Without memory for the set no slot can be checked, so all are emptied rather than
        // leaving one that might point at a freed record.
        doc.FontTable.fontSlots.fill(nullptr);
        return;
    }
    for (font_record*& slot : doc.FontTable.fontSlots)
        if (slot != nullptr && !Holds(doc, own, slot))
            slot = nullptr;
}

void KeepName(font_record& record, Dictionary_record* entry)
{
    if (entry == nullptr)
        return;
    // Only an entry already owned by a shared_ptr yields a share here; for others lock returns
    // null.
    std::shared_ptr<Dictionary_record> share = entry->weak_from_this().lock();
    if (!share)
        return;  // not a dictionary's entry
    auto& kept = record.keptNames;
    // The search keeps a repeated call, or an alias naming the same entry, from adding a second
    // share.
    if (std::find(kept.begin(), kept.end(), share) == kept.end())
        kept.push_back(std::move(share));
}

}  // namespace

void KeepNamesWithRecord(font_record& record)
{
    try {
        for (const font_variant& variant : record.variants) {
            KeepName(record, variant.nameRecord);
            for (Dictionary_record* alias : variant.aliases)
                KeepName(record, alias);
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"font");
    }
}

void KeepNamesWithRecords(const OrvexDoc_struct& doc)
{
    const auto keep = [](const auto& list) {
        for (const auto& record : list)
            if (record)
                KeepNamesWithRecord(*record);
    };
    keep(doc.Fonts.instantiated);
    keep(doc.Fonts.definitions);
    for (const RetiredResourceSet& retired : doc.RetiredResourceSets)
        keep(retired.definitions);
    keep(doc.Fonts.borrowed.records);
}

void BorrowFontRecords(OrvexDoc_struct& target, const OrvexDoc_struct& source)
{
    if (&target == &source)
        return;
    try {
        const OwnRecords own = OwnedBy(target);
        // The new lists are built in a local and reach the target only by the final move. If
        // memory runs out before that, the earlier loans are still in place, and EmptySlotsNotHeld
        // counts them as held.
        BorrowedFonts kept = Reachable(source, own);
        // What was borrowed before stays: the target's own records may have
        // been made from borrowed definitions, and its name entries still
        // point at those.
        const BorrowedFonts& before = target.Fonts.borrowed;
        kept.records.insert(kept.records.end(), before.records.begin(), before.records.end());
        kept.families.insert(kept.families.end(), before.families.begin(), before.families.end());
        // Reachable leaves out only records the target owns, not families, so families the target
        // owns are dropped here, from the new loans and the earlier ones alike.
        std::erase_if(kept.families, [&target](const auto& family) {
            return std::any_of(target.Fonts.families.begin(), target.Fonts.families.end(),
                               [&family](const auto& owned) { return owned == family; });
        });
        KeepOnce(kept.records);
        KeepOnce(kept.families);
        target.Fonts.borrowed = std::move(kept);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"CopyDocument");
        EmptySlotsNotHeld(target);
    }
}
