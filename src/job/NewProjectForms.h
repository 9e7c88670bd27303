#pragma once

// What a new project's forms are named and how a two-sided project whose
// back shares the front's data sets up its job; the dialog and the design
// files are the File New command's.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/CString.h"

class CVplJob;
struct OrvexDoc_struct;

// What the New Project Settings dialog starts with.
struct NewProjectPageTexts {
    uint32_t unit = 0;         // 0 inches, 1 metric, 2 dots
    uint32_t orientation = 0;  // 0 landscape, 1 portrait, 2 and 3 inverse
    CString width;
    CString height;
};

// From the document's page: the form unit of the preferences (below 3,
// metric for a metric document; else dots), its orientation when set, and
// its paper's sides (short first for portrait), or for a custom page its
// own size in the unit.
NewProjectPageTexts NewProjectDialogDefaults(OrvexDoc_struct& doc, uint32_t formUnit);

struct NewProjectName {
    CString name;   // the project name without extension
    CString title;  // the document's title: ".DTD" for a form, else ".hvj"
};

// The trimmed project name (the default when empty) without its extension;
// when nothing is left, "Form_%05u" (form only) or "Job_%05u" of the
// counter, which then advances.
NewProjectName MakeNewProjectName(std::u16string_view projectName, std::u16string_view defaultName, bool formOnly,
                                  uint16_t& counter);

// The form of each pass: the project name, with "_back" on the back pass.
CString NewProjectFormName(std::u16string_view projectName, bool backPass);
// The 8-bit short name of a form: without commas and tabs, at most 24
// bytes of the ANSI code page.
std::string NewProjectShortName(std::u16string_view formName);

// The back of a two-sided project shares the front's data: the job's first
// form record takes the back-side condition for `backPath` and the job
// prints duplex, one up. False, and nothing changed, for a job without a
// data file or without a form record.
bool ShareBackSideInJob(CVplJob& job, std::u16string_view backPath);
