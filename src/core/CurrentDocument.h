#pragma once

// The document the user works on: the active view's, else the main frame's
// default record; null without a main frame.

class CDravikDoc;

CDravikDoc* GetCurrentDocument();
