#pragma once

// The run's working copies of the documents it outputs: the run merges data,
// moves counters and loads forms in the copies, never in what the user has
// open.

struct OrvexDoc_struct;

// `destination` becomes a copy of `source`: settings, texts, tables, the
// name dictionary's buckets (their entries shared) and the data-box texts
// by value. Objects are copied too, so the two records never own the same
// object; its data boxes show their design, whatever a window's showed
// (the run merges its own). The data file is shared and marked not owned when an open
// document uses it. Copying a record onto itself does nothing.
void CopyDocumentRecord(OrvexDoc_struct& destination, const OrvexDoc_struct& source);
