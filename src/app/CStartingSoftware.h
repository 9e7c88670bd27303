#pragma once

// The splash shown while the program starts: product line, a status line
// and a note about administrator rights.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

class CStartingSoftware : public CDialog {
public:
    static constexpr UINT IDD = 30211;
    static constexpr UINT kProductLine = 1120;
    static constexpr UINT kStatusLine = 2153;
    static constexpr UINT kAnimation = 2147;
    static constexpr UINT kAdminNote = 2156;

    explicit CStartingSoftware(bool adminRights = false);

    bool OnInitDialog() override;
    // Shows the text in the status line when it exists.
    void SetStatusText(const CString& text);

    bool m_AdminRights;
};
