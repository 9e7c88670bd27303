#pragma once

// The windows of the open forms: one MDI tab (child frame and view) per
// form document, owned by the main frame.
// TODO(app): the document template's own open and new (its run-time
// classes, the recent-file list, the design view class).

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
