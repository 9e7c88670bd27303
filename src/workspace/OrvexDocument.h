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

// Bit of the document flag word set on the copies of the forms that an
// output run loads for a job.
inline constexpr uint32_t kDocOutputCopy = 1u << 16;

// Two documents are the same when their header names match (ignoring case);
// an output copy is the same only as itself.
bool IsSameDocument(const OrvexDoc_struct* a, const OrvexDoc_struct* b);
