#pragma once

// The project-level commands between the design view and the job: Create
// PDF from the view, and the job every document shares.

class CMainFrame;
class CView;
class CVplJob;

// The view's part of Create PDF: the data rewound to its first record,
// then the output run. Its result (always 0).
int StartCreatePDF(CView& view);
