/*
 * Names are cut to their stored form, hashed to one of the document's buckets and compared there
 * with the records in the order they were added. Adding searches first and creates a record only
 * after a miss, in the bucket that the search worked out. Removal goes by the address of the
 * record instead of its name. A bucket and index pair stays good only until that bucket changes,
 * because erasing a record shifts those behind it. Records are shared, so deleting a bucket
 * destroys just those that no other bucket holds.
 */
#include "model/NameDictionary.h"

#include <algorithm>
#include <iterator>

#include "model/OrvexDoc_struct.h"
#include "model/SharedFontRecords.h"

namespace {

// What an entry keeps of a name: up to the terminator, at most 67 characters.
// Lookups hash and compare this too, so a long name finds its cut entry.
std::u16string_view Stored(std::u16string_view name)
{
    // A name without a terminator makes find return npos, and the inner minimum then decides: 80
    // characters give 67, 10 give 10. The result is a view into the caller's characters, not a
    // copy.
    return name.substr(0, std::min(name.find(u'\0'), std::min<size_t>(name.size(), kDictionaryNameChars - 1)));
}

// Here `kind` is both the kind sought and the answer. It changes only on a hit, so a caller can
// search again with the same variable after a miss.
int FindInBucket(const DictionaryBucket& bucket, std::u16string_view name, uint32_t& kind, bool symbolSetGiven,
                 bool anySymbolSet, uint16_t number)
{
    uint32_t matched = 0;
    const int index = FindInDictionaryBucket(name, kind, symbolSetGiven, anySymbolSet, number, bucket, &matched);
    if (index >= 0)
        kind = matched;
    return index;
}

// Takes the slot by reference so that the document's own pointer becomes null. Look-ups test for
// null, and a deleted bucket left in the slot would be read again.
void DropEmptyBucket(DictionaryBucket*& slot)
{
    if (slot != nullptr && slot->records.empty()) {
        delete slot;
        slot = nullptr;
    }
}

}  // namespace

int FindInDictionaryBucket(std::u16string_view name, uint32_t kind, bool symbolSetGiven, bool anySymbolSet,
                           uint16_t number, const DictionaryBucket& bucket, uint32_t* matchedKind)
{
    for (size_t i = 0; i < bucket.records.size(); ++i) {
        // The comparison takes the kind by reference and turns kDictAnyKind into the record's kind
        // on a match, so it gets a copy.
        uint32_t k = kind;
        if (CompareDictionaryRecord(name, k, symbolSetGiven, anySymbolSet, number, *bucket.records[i]) == 0) {
            if (matchedKind != nullptr)
                *matchedKind = k;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A kind that is neither font nor logo, in plain or alias form, ends as the graphic alias. An
// alias kind maps to itself, so applying this twice changes nothing.
uint32_t DictionaryAliasKind(uint32_t kind)
{
    if (kind == kDictFont || kind == kDictFontAlias)
        return kDictFontAlias;
    if (kind == kDictLogo || kind == kDictLogoAlias)
        return kDictLogoAlias;
    return kDictGraphicAlias;
}

// Takes two UTF-16 units a round, the first in the high half, and mixes them with the hash so far.
// "A" gives 0x00410000, which is 4259840, and the remainder by 509 puts it in bucket 19; "AB" adds
// 0x42 and lands in bucket 85.
int HashDictionaryName(std::u16string_view name)
{
    int32_t h = 0;
    size_t i = 0;
    // Reads past the end give 0, so a name of odd length is padded and the loop also ends on names
    // without a terminator.
    const auto unit = [&name](size_t k) -> uint32_t { return k < name.size() ? name[k] : 0; };
    for (;;) {
        const uint32_t c0 = unit(i);
        if (c0 == 0)
            break;
        const uint32_t c1 = unit(i + 1);
        // The right shift works on the signed value and copies the sign bit, so this is no plain
        // rotation by 5 once h is negative. Making h unsigned would send names to other buckets.
        const uint32_t mixed = ((c0 << 16) + c1) ^ static_cast<uint32_t>(h >> 27) ^ (static_cast<uint32_t>(h) << 5);
        h = static_cast<int32_t>(mixed);
        if (c1 == 0)
            break;
        i += 2;
    }
    // The remainder is taken unsigned because a negative h would otherwise give a negative bucket
    // index.
    return static_cast<int>(static_cast<uint32_t>(h) % kDictionaryBuckets);
}

// Compares the kind, then the name, then the symbol set, and returns the sign of the first
// difference. Only a full match replaces kDictAnyKind in `kind` with the record's own kind.
int CompareDictionaryRecord(std::u16string_view name, uint32_t& kind, bool symbolSetGiven, bool anySymbolSet,
                            uint16_t number, const Dictionary_record& record)
{
    if (kind != kDictAnyKind && kind != record.Kind())
        return static_cast<int>(kind) - static_cast<int>(record.Kind());
    const std::u16string_view own = record.Name();
    const std::u16string_view sought = Stored(name);
    if (sought != own)
        return sought < own ? -1 : 1;
    const bool recordGiven = (record.flags & Dictionary_record::kSymbolSetGiven) != 0;
    int result = 0;
    // When just one side has a symbol set, they match only if the record accepts any set and the
    // caller allows that too. When both have one, a number of 0 on either side matches every
    // number: 5 against 0 gives 0, 5 against 7 gives -2.
    if (symbolSetGiven != recordGiven) {
        if (!((record.flags & Dictionary_record::kAnySymbolSet) != 0 && anySymbolSet))
            result = static_cast<int>(symbolSetGiven) - static_cast<int>(recordGiven);
    } else if (symbolSetGiven && number != 0 && record.number != 0) {
        result = static_cast<int>(number) - static_cast<int>(record.number);
    }
    if (result == 0 && kind == kDictAnyKind)
        kind = record.Kind();
    return result;
}

int FindDictionaryName(const OrvexDoc_struct& doc, std::u16string_view name, uint32_t& kind, bool symbolSetGiven,
                       bool anySymbolSet, uint16_t number, uint32_t aliasKind, int& bucket)
{
    name = Stored(name);
    // Set before the first return, since AddDictionaryName puts its new record into this bucket
    // after a miss.
    bucket = HashDictionaryName(name);
    const DictionaryBucket* b = doc.DictionaryBuckets[static_cast<size_t>(bucket)];
    if (b == nullptr)
        return -1;
    uint32_t matched = kDictAnyKind;
    const int any = FindInBucket(*b, name, matched, symbolSetGiven, anySymbolSet, number);
    if (any < 0)
        return -1;
    if (matched == kind)
        return any;
    uint32_t alias = aliasKind;
    int index = FindInBucket(*b, name, alias, symbolSetGiven, anySymbolSet, number);
    // A search without a symbol set tries again as if one were given, so that an alias entry
    // carrying the symbol-set flag can still be found.
    if (index < 0 && !symbolSetGiven)
        index = FindInBucket(*b, name, alias, true, anySymbolSet, number);
    if (index >= 0)
        kind = aliasKind;
    return index;
}

int FindDictionaryNameByKinds(const OrvexDoc_struct& doc, std::u16string_view name, uint32_t kindMask,
                              bool symbolSetGiven, int& bucket)
{
    name = Stored(name);
    bucket = HashDictionaryName(name);
    const DictionaryBucket* b = doc.DictionaryBuckets[static_cast<size_t>(bucket)];
    if (b == nullptr)
        return -1;
    uint32_t matched = kDictAnyKind;
    const int any = FindInBucket(*b, name, matched, symbolSetGiven, false, 0);
    if (any < 0)
        return -1;
    if ((kindMask & kDictFont) == 0 || (matched & 1) != 0)
        return any;
    for (const uint32_t kind : {kDictLogo, kDictGraphic, kDictFontAlias, kDictLogoAlias, kDictGraphicAlias}) {
        if ((kindMask & kind) == 0)
            continue;
        uint32_t k = kind;
        const int index = FindInBucket(*b, name, k, symbolSetGiven, false, 0);
        if (index >= 0)
            return index;
    }
    return -1;
}

// A negative index gives null, so the result of a failed look-up may be passed in untested. The
// pointer does not own the record; the bucket still does.
Dictionary_record* DictionaryRecordAt(const OrvexDoc_struct& doc, int bucket, int index)
{
    if (bucket < 0 || bucket >= kDictionaryBuckets || index < 0)
        return nullptr;
    const DictionaryBucket* b = doc.DictionaryBuckets[static_cast<size_t>(bucket)];
    if (b == nullptr || static_cast<size_t>(index) >= b->records.size())
        return nullptr;
    return b->records[static_cast<size_t>(index)].get();
}

Dictionary_record* AddDictionaryName(OrvexDoc_struct& doc, std::u16string_view name, uint32_t kind,
                                     int orientationCode, bool fromCompiledSet, bool symbolSetGiven,
                                     bool anySymbolSet, bool generic, uint16_t number, void* resource)
{
    uint32_t k = kind;
    int bucket = 0;
    const int index = FindDictionaryName(doc, name, k, symbolSetGiven, anySymbolSet, number, DictionaryAliasKind(kind),
                                         bucket);
    // An existing entry comes back as it stands: the orientation, flags, number and resource
    // passed in are not applied to it.
    if (index >= 0)
        return DictionaryRecordAt(doc, bucket, index);
    DictionaryBucket*& slot = doc.DictionaryBuckets[static_cast<size_t>(bucket)];
    if (slot == nullptr)
        slot = new DictionaryBucket;
    auto owned = std::make_unique<Dictionary_record>();
    Dictionary_record* record = owned.get();
    // The kind fills the low eight bits and the orientation code bits 13 and 14. Code 3 gives
    // 0x6000; code 5 is cut to 1 and gives 0x2000.
    record->flags = (kind & 0xFF) | (fromCompiledSet ? Dictionary_record::kFromCompiledSet : 0)
        | (symbolSetGiven ? Dictionary_record::kSymbolSetGiven : 0) | (generic ? Dictionary_record::kGeneric : 0)
        | (anySymbolSet ? Dictionary_record::kAnySymbolSet : 0) | (static_cast<uint32_t>(orientationCode & 3) << 13);
    record->number = number;
    record->resource = resource;
    const std::u16string_view stored = Stored(name);
    std::copy(stored.begin(), stored.end(), record->name);
    record->nameLength = static_cast<uint16_t>(stored.size());
    // Handing over ownership does not move the record, so `record` stays valid here and when the
    // vector grows later.
    slot->records.push_back(std::move(owned));
    return record;
}

void ResetDictionaryRecord(Dictionary_record& record, std::u16string_view name, uint32_t kind, int orientationCode,
                           bool symbolSetGiven, bool generic, uint16_t number)
{
    record.flags = (kind & 0xFF) | (symbolSetGiven ? Dictionary_record::kSymbolSetGiven : 0)
        | (generic ? Dictionary_record::kGeneric : 0) | (static_cast<uint32_t>(orientationCode & 3) << 13);
    record.number = number;
    const std::u16string_view stored = Stored(name);
    // Clears the old name first, as the copy alone would turn "ABCDEF" into "XYCDEF" when the new
    // name is "XY". `name` must therefore not be a view of this record's own characters.
    std::fill(std::begin(record.name), std::end(record.name), u'\0');
    std::copy(stored.begin(), stored.end(), record.name);
    record.nameLength = static_cast<uint16_t>(stored.size());
}

namespace {

// The entry itself, whatever else shares its name, kind and flags: a look-up
// by name could find another record's entry and free it under its owner.
bool EraseEntryFrom(DictionaryBucket*& slot, const Dictionary_record& entry)
{
    if (slot == nullptr)
        return false;
    auto& records = slot->records;
    const auto it = std::find_if(records.rbegin(), records.rend(),
                                 [&entry](const auto& r) { return r.get() == &entry; });
    if (it == records.rend())
        return false;
    // The base of a reverse iterator lies one element behind the one it refers to. For a match at
    // index 1, it.base() is index 2 and next(it).base() is index 1, the one to erase.
    records.erase(std::next(it).base());
    DropEmptyBucket(slot);
    return true;
}

}  // namespace

// After true the record may be destroyed, unless a copy of the document shares it, so the caller
// must not use `entry` again. The likely bucket, that of the current name, is tried first.
bool RemoveDictionaryName(OrvexDoc_struct& doc, const Dictionary_record& entry)
{
    const auto own = static_cast<size_t>(HashDictionaryName(entry.Name()));
    if (EraseEntryFrom(doc.DictionaryBuckets[own], entry))
        return true;
    // An entry rewritten in place may stand in the bucket of its earlier name.
    for (int b = kDictionaryBuckets - 1; b >= 0; --b)
        if (static_cast<size_t>(b) != own && EraseEntryFrom(doc.DictionaryBuckets[static_cast<size_t>(b)], entry))
            return true;
    return false;
}

void FreeNameDictionary(OrvexDoc_struct& doc)
{
    // Must come before the loop, because deleting a bucket can destroy its records.
    KeepNamesWithRecords(doc);
    for (DictionaryBucket*& slot : doc.DictionaryBuckets) {
        delete slot;
        slot = nullptr;
    }
}
