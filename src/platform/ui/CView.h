#pragma once

// A view: a window showing a document. Commands it does not handle go on to
// its document.

#include "platform/ui/CWnd.h"

class CDocument;
class CObject;

class CView : public CWnd {
public:
    CDocument* GetDocument() const { return document_; }
    void SetDocument(CDocument* document) { document_ = document; }

    bool OnCmdMsg(UINT id, int code, CommandExtra* extra) override;

    // The view is first shown with its document loaded.
    virtual void OnInitialUpdate() {}
    // Its frame became (or stopped being) the active child of the main frame.
    virtual void OnActivateView(bool /*activate*/, CView* /*activated*/, CView* /*deactivated*/) {}
    // An object of its document is about to be deleted: the view lets go of
    // every pointer it keeps to it.
    virtual void OnObjectRemoved(const CObject& /*object*/) {}

private:
    CDocument* document_ = nullptr;
};
