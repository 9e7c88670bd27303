#pragma once

// Drives an open property sheet or wizard as a user would: the active
// page's controls through Page(), the sheet's buttons and tabs. A button
// that is absent or disabled raises UiScriptError; a press the program
// refuses (validation, OnWizardNext answering -1) is not an error.

#include "platform/ui/DialogDriver.h"

class CPropertySheet;

namespace platform {

class SheetDriver {
public:
    explicit SheetDriver(CPropertySheet& sheet) : sheet_(sheet) {}

    CPropertySheet& Sheet() { return sheet_; }
    // The active page.
    DialogDriver Page();
    int ActivePage() const;

    SheetDriver& Next();
    SheetDriver& Back();
    SheetDriver& Finish();
    SheetDriver& Ok();
    SheetDriver& Cancel();
    SheetDriver& Apply();
    SheetDriver& SelectTab(int index);
    SheetDriver& Wait(unsigned milliseconds);

private:
    SheetDriver& Press(int id, const char* name);
    [[noreturn]] void Fail(const std::string& what) const;

    CPropertySheet& sheet_;
};

}  // namespace platform
