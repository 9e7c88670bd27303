#pragma once

// What the pages of the Options sheet share: a change mark set by every
// user change, a ready flag that tells the page's own writes from typing,
// the number check of number edits, spins that step their edit, and the
// discard question on Cancel when any page of the sheet changed.

#include <cstdint>

#include "platform/ui/CPropertyPage.h"

class CPreferencePropSheet;

class COptionsPage : public CPropertyPage {
public:
    COptionsPage(platform::DialogTemplate dialogTemplate, bool remembered);

    int32_t m_Changed = 0;
    int32_t m_Ready = 0;

    bool OnSetActive() override;
    bool OnQueryCancel() override;

protected:
    // The sheet the page runs in; null outside an Options sheet.
    CPreferencePropSheet* OptionsSheet() const;
    // Checks the number typed into the edit, refusing negative numbers; a
    // corrected text is written back as the page's own.
    void CheckNumberEdit(UINT id);
    // Writes an edit's text without taking it for typing.
    void WriteEdit(UINT id, const CString& text);
    // The spin beside `edit` moved by `delta`: the edit steps as field `kind`.
    void StepEdit(UINT edit, int delta, int kind);

private:
    bool remembered_;
};
