#pragma once

// One entry of the job window's tree: a header of the job or of a job set,
// a form of a set, the header of the pages the job's conditions name, or one
// of those pages. The tree is a flat list; a block starts at each header.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"
#include "platform/text/FixedField.h"

// Display states of an entry.
enum JobTreeState : int32_t {
    kJobTreeHeaderState = 0,
    kJobTreeFormState = 3,
    kJobTreeShownState = 4,
    kJobTreeConditionalState = 5,  // a form whose record has job conditions
};

inline constexpr int16_t kJobTreeHeaderPosition = -2;

struct JobTreeDataCommandLine {
    // The form position in a form entry, -2 in a header, the form number in
    // an additional-page entry, 0 in the additional-pages header.
    int16_t position = 0;
    // The running form number in a form entry; -1 for additional pages and
    // their header; 0 in a header.
    int16_t formNumber = 0;
    int16_t jobSetIndex = 0;
    // 0 in a form entry and the additional-pages header, -1 elsewhere.
    int16_t marker = 0;
    int32_t state = kJobTreeHeaderState;
    int32_t selectedState = kJobTreeHeaderState;
    char16_t name[262] = {};  // at most 260 characters are written

    bool IsHeader() const { return position < 0; }
    bool IsAdditionalPagesHeader() const { return position == 0 && formNumber == -1 && marker == 0; }
    bool IsAdditionalPage() const { return position >= 0 && formNumber == -1 && marker == -1; }
    bool IsForm() const { return position >= 0 && marker == 0 && formNumber != -1; }
    CString Name() const { return platform::FieldText(name); }
    void SetName(std::u16string_view text) { platform::CopyToField(name, text.substr(0, 260)); }
};
static_assert(sizeof(JobTreeDataCommandLine) == 540);
