#pragma once

// A document whose name dictionary is replaced (a form copied into it) keeps
// its own font, alias-family and graphic records, which point at entries of
// the old dictionary. These entries are kept across the replacement.

#include <memory>
#include <vector>

#include "model/Dictionary_record.h"

struct OrvexDoc_struct;

struct KeptNameEntry {
    int bucket = 0;
    std::shared_ptr<Dictionary_record> entry;
};

// The entries of the dictionary that the document's own records name, with
// the bucket each stands in.
std::vector<KeptNameEntry> KeepOwnNameEntries(const OrvexDoc_struct& doc);
// Puts the kept entries back into the new dictionary: an entry of the same
// name, kind and number gives its place to the kept one, so the document's
// names lead to its own records; the others are added to their buckets.
void RestoreOwnNameEntries(OrvexDoc_struct& doc, const std::vector<KeptNameEntry>& kept);
