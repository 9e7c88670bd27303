#pragma once

// A job's document shows its first form; every form reads the job's
// records. The document is bound to the job's data file once it has a view,
// as a form in a window reads its data.

class CDravikDoc;
class Workspace;

void BindJobData(CDravikDoc& document, Workspace& workspace);
