#pragma once

// Boxes of the numbered messages, carried out by the UI session's host.
// Without a session (a run with no user interface) nothing can be shown and
// the result is empty; the caller goes on as if the box was closed.

#include <optional>
#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/MessageBox.h"

std::optional<platform::MessageBoxAnswer> ShowProgramMessageBox(const platform::MessageBoxRequest& request);

// A box with the given icon and the single button OK.
void ShowOkBox(const CString& text, const CString& caption, platform::MessageIcon icon);

// A box with the caller's buttons; the result of the button pressed, or
// `closed` when the box was closed or could not be shown.
int AskWithButtons(const CString& text, const CString& caption, platform::MessageIcon icon,
                   std::vector<platform::MessageButton> buttons, int closed);

// A question with Yes and No; true only for Yes (a closed box is No).
bool AskYesNo(const CString& text, const CString& caption, platform::MessageIcon icon);
