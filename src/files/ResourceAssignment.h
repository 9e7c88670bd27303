#pragma once

// While the choices of the missing-resources dialog are applied, the folder
// routines take the document's configured resource folders as configured:
// the per-kind folder switches are set aside and the override flag is set.

#include <cstdint>

struct OrvexDoc_struct;

// What the assignment set aside, for its end.
struct ResourceAssignmentState {
    uint32_t folderSwitches = 0;
};

// Sets the switches aside, sets the override and clears the document's
// stop flag, which an abandoned copy sets while the choices are applied.
ResourceAssignmentState BeginResourceAssignment(OrvexDoc_struct& doc);
// Puts the switches back and clears the override.
void EndResourceAssignment(OrvexDoc_struct& doc, const ResourceAssignmentState& state);
