#pragma once

// The project's other pages, which the spelling checker and find and
// replace offer to go on through once the page in hand is done.

#include <optional>
#include <string_view>
#include <vector>

#include "data/JobTreeDataCommandLine.h"

class Workspace;
struct _form_record;

struct ProjectPageVisit {
    bool asked = false;            // the pages are offered once per dialog
    bool continueProject = false;  // the user said Yes
    std::vector<_form_record*> pages;
    std::vector<JobTreeDataCommandLine> entries;  // the tree entry of each page
    std::optional<JobTreeDataCommandLine> ownEntry;  // the page the dialog started on
};

// With a job and not yet asked: the job tree's pages other than `pagePath`
// (each once), then "Continue inspecting other pages in project?" (15467)
// when there is one. True when the user chose to go on.
bool CollectOtherProjectPages(Workspace& frame, std::u16string_view pagePath, ProjectPageVisit& visit);

// Without asking: on the first call lists the job tree's pages other than
// `pagePath` (the visit's own entry is the page in hand); true while one is
// left to load (the front of `visit.entries`).
bool NextJobFormForSearch(Workspace& frame, std::u16string_view pagePath, ProjectPageVisit& visit);
