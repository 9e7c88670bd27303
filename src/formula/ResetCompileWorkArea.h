#pragma once

// Before a formula is compiled: the document's compile state back to its
// start, and its work area, when one is allocated, cleared.

struct OrvexDoc_struct;

void ResetCompileWorkArea(OrvexDoc_struct& doc);
