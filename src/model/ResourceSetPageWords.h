#pragma once

// The five page words a loaded resource set leaves in the document: the
// printer's paper code, two spare words, the word that tells a resource set
// was loaded, and the word that gives new OMR fields the default ink.
// CDravikDoc::LoadResourceSet sets them with the default page from the
// printer; they stay 0 in a document that has loaded no resource set.

#include <cstdint>

struct ResourceSetPageWords {
    int32_t paperCode = 0;
    int32_t spare[2] = {};
    int32_t loaded = 0;       // 2 once a resource set was loaded
    int32_t omrInk = 0;       // 1: new OMR fields take the default ink

    static constexpr int32_t kLoaded = 2;
    // Bit of the resource set's second option word that becomes omrInk.
    static constexpr uint32_t kOmrInkOption = 1u << 12;

    // The words as a resource set with this paper code and second option
    // word leaves them.
    static ResourceSetPageWords FromResourceSet(int32_t paperCode, uint32_t options2)
    {
        ResourceSetPageWords words;
        words.paperCode = paperCode;
        words.loaded = kLoaded;
        words.omrInk = (options2 & kOmrInkOption) ? 1 : 0;
        return words;
    }
};
static_assert(sizeof(ResourceSetPageWords) == 20);
