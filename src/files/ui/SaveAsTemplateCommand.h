#pragma once

// Keeping the document's job as an imposition template: the "Save Template"
// dialog, the entry filled from the job and the form, the template file of
// the type written, and the question about sending a cutter template.

class CDravikDoc;
class CMainFrame;

// The frame's not-saved flag tells the caller whether the template was kept.
void SaveAsTemplate(CMainFrame& frame, CDravikDoc& document);
