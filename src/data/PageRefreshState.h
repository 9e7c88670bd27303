#pragma once

// What the page refresh keeps between records, in the main frame: the
// flag that is set while it runs, the page last loaded of a PDF used as
// data, and the record image loaded last (as read, before it was turned),
// copied when the next image names the same file.

#include <cstdint>
#include <memory>

#include "platform/text/CString.h"

class CImageSuper;

struct PageRefreshState {
    PageRefreshState();
    ~PageRefreshState();
    PageRefreshState(const PageRefreshState&) = delete;
    PageRefreshState& operator=(const PageRefreshState&) = delete;

    bool refreshing = false;
    std::unique_ptr<CImageSuper> dataPageCache;
    bool dataPageFitted = false;     // the job's fit flag when the data page was placed last

    CString lastImagePath;
    int lastImageConversion = 0;
    uint16_t lastImagePage = 0;
    std::unique_ptr<CImageSuper> lastImage;
};
