#pragma once

// The main frame as the foundation services see it: the answers and switches
// that outlive one message, the base folders and the output run's error list.
// TODO(app): the frame window itself, its document tables and data state
// belong to the application shell; this holds only what the foundation reads.

#include <cstdint>

#include "platform/text/CString.h"

class CMainFrame {
public:
    // Output run state (read by the numbered messages).
    bool OutputRunActive = false;
    uint8_t RunFailed = 0;

    // Answers that last beyond one box.
    uint8_t DuplicateNameIgnore = 0;
    uint8_t DuplicateNameIgnoreAll = 0;
    uint8_t DuplicateNameKeep = 0;
    uint8_t MissingFileYesToAll = 0;
    uint8_t SharingViolationIgnoreAll = 0;
    uint8_t NumberReportsSuppressed = 0;
    uint8_t ReadOnlyYesToAll = 0;

    // Non-zero widens the coordinate tolerance of the bounds checks.
    int32_t PositionTolerance = 0;
    bool JobOpen = false;
    // Numbered PNG images are also looked for in the global images folder.
    bool FindNumberedPngInGlobalImages = false;

    CString ThisComputerName;
    CString UserFolder;        // ends with a separator
    CString StartupFolder;     // ends with a separator
    CString ProgramFileFolder; // ends with a separator
    CString RememberedJobPath;

    // Counts an error of the output run and keeps its lines once.
    // TODO(pdf/run): the interactive stop question (message 15347), the
    // return to the run's start and the page and data position prefix.
    void ReportRunError(const CString& text);
    int RunErrorCount() const { return runErrorCount_; }
    const CStringArray& RunErrors() const { return runErrors_; }

private:
    int runErrorCount_ = 0;
    CStringArray runErrors_;
};

// The main frame, or null before it exists (and after it is gone).
CMainFrame* GetMainFrame();
// The application sets the frame when it is built and clears it at the end.
void SetMainFrame(CMainFrame* frame);
