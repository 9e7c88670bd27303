#pragma once

// The object sets of one job form prepared for a run: copies of its
// printable objects sorted into what is the same on every page (drawn once
// and reused), what changes with the data, background images and objects in
// tinted spot colours; duplicates dropped and overlapping lines merged.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/OrvexDoc_struct.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CFormDataBox;

// The sets own their objects and delete them with the record.
struct IsolatedFormElements {
    enum Set { Static, Variable, BackgroundImages, Tinted, Fifth, SetCount };

    IsolatedFormElements();
    ~IsolatedFormElements();
    IsolatedFormElements(const IsolatedFormElements&) = delete;
    IsolatedFormElements& operator=(const IsolatedFormElements&) = delete;

    // Empty when the form has no name or is "None".
    CString formPath;
    OCArray<s_FormArrayElements> sets[SetCount];
    // Each data box copy in the sets with the working document's box it
    // was copied from.
    std::vector<std::pair<const CFormDataBox*, const CFormDataBox*>> dataBoxSources;

    // The working document's box a copy was made from; null for none.
    const CFormDataBox* SourceOf(const CFormDataBox& copy) const;
};

// The view's plane switches as the sets read them.
inline constexpr uint32_t kObjectSetFormPlane = 0x1;
inline constexpr uint32_t kObjectSetDataPlane = 0x2;
inline constexpr uint32_t kObjectSetBackgroundPlane = 0x4;

struct FormObjectSetOptions {
    // The form's name; a form without one, or "None", gets empty sets.
    CString formName;
    // Variable objects go into no set; texts are static.
    bool staticOnly = false;
    // Monochrome output: no object counts as tinted.
    bool monochrome = false;
    // The view's plane switches (bit 0 form, bit 1 data, bit 2 background);
    // none without a view.
    std::optional<uint32_t> viewPlanes;
    // An upside-down form's page (width, height in dots): the copies of its
    // texts, data boxes and OMR marks are turned by a half turn on it, for a
    // composition that draws the page as it is. None: nothing is turned.
    std::optional<std::pair<int32_t, int32_t>> halfTurnPage;
};

// Prepares the sets from the objects of the run's working document. Sets
// `hasTinted` when an object went to the tinted set. Out of memory is
// reported ("PDF creation") and stops the run (RunStop -4).
std::unique_ptr<IsolatedFormElements> BuildFormObjectSets(CDravikDoc& working, const FormObjectSetOptions& options,
                                                          bool& hasTinted);
