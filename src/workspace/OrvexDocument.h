#pragma once

// One entry of the workspace's table of open documents: the name a form is
// registered under, the entry's key and the record that holds the form. The
// table does not own the record.

#include <cstdint>

struct OrvexDoc_struct;
class CDravikDoc;

struct OrvexDocument {
    char16_t name[262] = {};  // compared without regard to case
    int32_t key = 0;          // kept for the entry's whole life
    OrvexDoc_struct* record = nullptr;
};

// Bit of the document flag word set while an output run or the design-file
// loader works on a copy of a document.
// TODO(pdf/run, files): the output run's working copies and the design-file
// loader's copies do not set it yet, so such a copy still matches its original.
inline constexpr uint32_t kDocOutputCopy = 1u << 16;

// Two documents are the same when their header names match (ignoring case);
// an output copy is the same only as itself.
bool IsSameDocument(const OrvexDoc_struct* a, const OrvexDoc_struct* b);
