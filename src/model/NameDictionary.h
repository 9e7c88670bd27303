#pragma once

// The name dictionary of a document: 509 buckets of entries, each bucket in
// the order its entries were added. Buckets are created on first insertion
// and destroyed with their last entry.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "model/Dictionary_record.h"

struct OrvexDoc_struct;

// The document owns its buckets (freed with FreeNameDictionary when the
// document ends); the entries are shared with the buckets of copies of the
// document, and live as long as one of them holds them.
struct DictionaryBucket {
    std::vector<std::shared_ptr<Dictionary_record>> records;
};

inline constexpr int kDictionaryBuckets = 509;

// Names are taken as stored: up to a terminator, at most 67 characters.
int HashDictionaryName(std::u16string_view name);
// 0 when the record matches the search.
int CompareDictionaryRecord(std::u16string_view name, uint32_t& kind, bool symbolSetGiven, bool anySymbolSet,
                            uint16_t number, const Dictionary_record& record);
// Index in the bucket, or a negative value; a match of the alias kind turns
// `kind` into the alias kind. `bucket` is always set.
int FindDictionaryName(const OrvexDoc_struct& doc, std::u16string_view name, uint32_t& kind, bool symbolSetGiven,
                       bool anySymbolSet, uint16_t number, uint32_t aliasKind, int& bucket);
// The first entry of the bucket that matches, or -1; `matchedKind` (may be
// null) gets the entry's kind.
int FindInDictionaryBucket(std::u16string_view name, uint32_t kind, bool symbolSetGiven, bool anySymbolSet,
                           uint16_t number, const DictionaryBucket& bucket, uint32_t* matchedKind);
// The entry of the name whose kind is in `kindMask`: a font first, then
// logo, graphic and the three alias kinds in that order.
int FindDictionaryNameByKinds(const OrvexDoc_struct& doc, std::u16string_view name, uint32_t kindMask,
                              bool symbolSetGiven, int& bucket);
// The record at a position FindDictionaryName gave.
Dictionary_record* DictionaryRecordAt(const OrvexDoc_struct& doc, int bucket, int index);
// The existing entry of that name and kind (or alias kind), else a new one.
Dictionary_record* AddDictionaryName(OrvexDoc_struct& doc, std::u16string_view name, uint32_t kind,
                                     int orientationCode, bool fromCompiledSet, bool symbolSetGiven,
                                     bool anySymbolSet, bool generic, uint16_t number, void* resource);
// Rewrites an entry in place; its resource stays, bits 8 and 12 are cleared.
void ResetDictionaryRecord(Dictionary_record& record, std::u16string_view name, uint32_t kind, int orientationCode,
                           bool symbolSetGiven, bool generic, uint16_t number);
// Deletes that very entry, whatever else shares its name, kind and flags
// (a look-up by name could free another record's entry under its owner);
// false when the dictionary does not hold it.
bool RemoveDictionaryName(OrvexDoc_struct& doc, const Dictionary_record& entry);
uint32_t DictionaryAliasKind(uint32_t kind);
// Deletes every bucket and entry (the document's end).
void FreeNameDictionary(OrvexDoc_struct& doc);
