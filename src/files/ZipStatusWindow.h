#pragma once

// The progress window of zipping and unzipping as the archive code sees it:
// a title, the member at work, a bar and Cancel. The windows make it (one at
// a time) and hand it down; the archive code only talks to it through here.

#include "platform/text/CString.h"

class ZipStatusWindow {
public:
    virtual ~ZipStatusWindow() = default;
    virtual void SetTitle(const CString& title) = 0;
    // Whether the member's name is shown at all.
    virtual void SetShowFileName(bool show) = 0;
    // Shows the member's name unless it is the one shown last.
    virtual void ShowZipStatusFileName(const CString& name) = 0;
    // The bar's position, 0 to 100.
    virtual void SetPosition(int position) = 0;
    // Lets pending messages run; true once the user pressed Cancel.
    virtual bool Cancelled() = 0;
};
