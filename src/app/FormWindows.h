#pragma once

// The windows of the open forms: one MDI tab (child frame and view) per
// form document, owned by the main frame.
// They are made here rather than through the document template's run-time
// classes, since the design view has no run-time class of its own yet
// (DocumentTemplate.h).

#include <memory>

class CChildFrame;
class CDravikDoc;
class CMainFrame;
class CView;

struct FormWindow {
    std::unique_ptr<CDravikDoc> document;
    std::unique_ptr<CChildFrame> child;
    std::unique_ptr<CView> view;

    FormWindow();
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
};

// No reference of the frame or the application is left to a closing form:
// its tab slots, the frame's lists, the current document and the
// application's reference document let it go. The stand-alone (default)
// document, which serves in its place, is returned; nothing for that
// document itself.
CDravikDoc* ReplaceDocumentReferences(CMainFrame& frame, const CDravikDoc* document);
