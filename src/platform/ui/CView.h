#pragma once

// A view: a window showing a document. Commands it does not handle go on to
// its document.

#include "platform/ui/CWnd.h"

class CDocument;

class CView : public CWnd {
public:
    CDocument* GetDocument() const { return document_; }
    void SetDocument(CDocument* document) { document_ = document; }

    bool OnCmdMsg(UINT id, int code, CommandExtra* extra) override;

private:
    CDocument* document_ = nullptr;
};
