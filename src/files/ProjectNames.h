#pragma once

// Names gathered for the project commands: the page pair that Save Project
// writes, the forms and other files a job's condition trees name, and the
// open page of a name.

#include <string_view>

#include "data/job_condition.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class Workspace;

// Page file names and the names to save them under (the same unless a
// project is saved under a new name).
struct PagePair {
    CStringArray pages;
    CStringArray savedAs;
};

// Appends `name` to the pair's second list: while the frame's project is
// saved under a new name, a name that begins with the old project name
// (case-sensitive) takes the new name in its place.
void AddRenamedPageName(const Workspace& frame, PagePair& pair, std::u16string_view name,
                        std::u16string_view oldProjectName);

// Walks a condition tree: the form pages its actions name go to `forms`
// once each (with `backSide`, also there while a "BACK" test is in force);
// other files go to `others`; without `namesOnly` the second and third
// names are added to `forms` each time they occur.
void CollectFormNames(CStringArray& forms, CStringArray& others, const OCArray<job_condition>* nodes,
                      bool namesOnly, CStringArray* backSide);
