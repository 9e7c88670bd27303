#pragma once

// Printing of the form's page: the paper of its page setup, the print
// command line's direct print, and the page drawn on the printer's context.

#include "model/MultiUpSettings_record.h"
#include "platform/printer/PagePrinter.h"

class CDC;
class CDravikView;

class ViewPrinting {
public:
    explicit ViewPrinting(CDravikView& view) : view_(view) {}
    ViewPrinting(const ViewPrinting&) = delete;
    ViewPrinting& operator=(const ViewPrinting&) = delete;

    // The paper of the form's page setup: its orientation and, when the page
    // gives the paper, the page's paper.
    static platform::PrintPaper PrintPaperFor(const MultiUpSettings_record& setup);
    // Prints the form's page on the printer without asking, as the print
    // command line does; false when the printer refused the job or a page.
    bool PrintDirect(platform::PagePrinter& printer);
    // The printing flag of the form is set between these two.
    void OnBeginPrinting();
    void OnEndPrinting();
    // The page on the printer's context: the same drawing as on screen.
    void OnPrint(CDC& dc);

private:
    CDravikView& view_;
};
