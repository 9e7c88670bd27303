#pragma once

// The document the user works on: the active view's, else the main frame's
// default record; null without a main frame.

class CDravikDoc;
class CView;

CDravikDoc* GetCurrentDocument();
// The active view of the main frame's active child window, or null.
CView* ActiveMdiView();
// The document of the active child window's active view, or null.
CDravikDoc* ActiveMdiDocument();
