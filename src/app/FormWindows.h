#pragma once

// The windows of the open forms: one MDI tab (child frame and view) per
// form document, owned by the main frame.
// They are made here rather than through the document template's run-time
// classes, since the design view has no run-time class of its own yet
// (DocumentTemplate.h).

#include <memory>

class CChildFrame;
class CDravikDoc;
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
