#pragma once

// Adding a page to the job set the job window shows: a form record after
// the shown form, its document record made (an empty page of the shown
// form's layout, or the named design file), the shown form shown again.

#include <string_view>

class JobWindowState;

// Adds the form the job window's current form name names (a path is cut
// to its file name) with `dataFileName` as its data file; a name already
// in the set is added again only when the user agrees, else under the next
// generated name. Nothing for an empty name.
void AddNewForm(JobWindowState& window, std::u16string_view dataFileName);

// The job window's Add Form: the form added, the tree built again and the
// windows told.
void AddFormToJobWindow(JobWindowState& window, std::u16string_view formName);
