#pragma once

// Before a command that takes the form as it stands (archiving, the data
// commands): the view's in-place editing is ended, its text stored, and the
// selected object let go, its feedback erased and the tool back at rest.

class CDravikDoc;
class CDravikView;

void FinishPendingEdit(CDravikView& view, CDravikDoc& doc);
