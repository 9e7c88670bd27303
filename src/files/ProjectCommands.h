#pragma once

// The project-level commands between the design view and the job: Create
// PDF from the view, and the job every document shares.

class Workspace;
class CView;
class CVplJob;

// Gives `job` the frame's job when it has none (the frame then no longer
// holds it for reuse), else a new job. True only when memory ran out (then
// reported and `job` stays empty).
bool AllocateVplJob(Workspace* frame, CVplJob*& job);

// The view's part of Create PDF: the data rewound to its first record,
// then the output run. Its result (always 0).
int StartCreatePDF(CView& view);
