/*
 * Turns user actions on a property sheet into checked calls. The button methods share Press, which
 * throws through Fail when a user could not have made the click, and return the driver so that
 * steps can be chained.
 */
#include "platform/ui/SheetDriver.h"

#include "platform/text/Utf.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiScriptError.h"
#include "platform/ui/UiSession.h"

namespace platform {

void SheetDriver::Fail(const std::string& what) const
{
    throw UiScriptError("sheet \"" + Utf16ToUtf8(sheet_.GetWindowText()) + "\": " + what);
}

DialogDriver SheetDriver::Page()
{
    CPropertyPage* page = sheet_.GetActivePage();
    // An ended sheet is refused even if it still reports a page.
    if (!page || sheet_.IsEnded())
        Fail("has no active page");
    return DialogDriver(*page);
}

int SheetDriver::ActivePage() const
{
    return sheet_.GetActiveIndex();
}

SheetDriver& SheetDriver::Press(int id, const char* name)
{
    if (sheet_.IsEnded())
        Fail(std::string("cannot press ") + name + ": the sheet has ended");
    // Absence is tested before the disabled state, so that the error names the real reason.
    if (!sheet_.HasButton(id))
        Fail(std::string("has no ") + name + " button");
    if (!sheet_.IsButtonEnabled(id))
        Fail(std::string("cannot press ") + name + ": it is disabled");
    sheet_.PressButton(id);
    return *this;
}

SheetDriver& SheetDriver::Next() { return Press(ID_WIZNEXT, "Next"); }
SheetDriver& SheetDriver::Back() { return Press(ID_WIZBACK, "Back"); }
SheetDriver& SheetDriver::Finish() { return Press(ID_WIZFINISH, "Finish"); }
SheetDriver& SheetDriver::Ok() { return Press(IDOK, "OK"); }
SheetDriver& SheetDriver::Cancel() { return Press(IDCANCEL, "Cancel"); }
SheetDriver& SheetDriver::Apply() { return Press(ID_APPLY_NOW, "Apply"); }

SheetDriver& SheetDriver::SelectTab(int index)
{
    // A wizard is moved by its buttons and not by tabs, so any index is refused there.
    if (sheet_.IsWizard() || !sheet_.GetPage(index))
        Fail("has no tab " + std::to_string(index));
    sheet_.SelectTab(index);
    return *this;
}

SheetDriver& SheetDriver::Wait(unsigned milliseconds)
{
    // With a manual clock this fires the timers due on the way; with a steady clock they wait for
    // the next pump.
    UiSession::Current().Loop().Advance(milliseconds);
    return *this;
}

}  // namespace platform
