#pragma once

// A document in the command routing order: its view asks it after itself.

#include "platform/text/CString.h"
#include "platform/ui/CCmdTarget.h"

class CDocument : public CCmdTarget {
public:
    const CString& GetTitle() const { return title_; }
    virtual void SetTitle(const CString& title) { title_ = title; }
    const CString& GetPathName() const { return path_; }
    virtual void SetPathName(const CString& path) { path_ = path; }
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

private:
    CString title_;
    CString path_;
    bool modified_ = false;
};
