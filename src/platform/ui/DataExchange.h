#pragma once

// Data exchange between a dialog's members and its controls. DoDataExchange
// calls these for each bound control; with m_bSaveAndValidate they read the
// controls into the members, otherwise they write the members into the
// controls. A value that does not validate shows why, puts the focus on its
// control and stops the exchange (UpdateData returns false).

#include <stdexcept>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

class CDialog;
class CWnd;

struct DataExchangeFailure : std::runtime_error {
    DataExchangeFailure() : std::runtime_error("dialog data did not validate") {}
};

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
    {
    }

    // The control with this id; throws std::logic_error when the dialog has none.
    CWnd* PrepareCtrl(UINT id);
    // Shows nothing; focuses the last prepared control and stops the exchange.
    [[noreturn]] void Fail();
    // Shows `message` (exclamation icon, OK), then Fail().
    [[noreturn]] void FailWithMessage(const CString& message);

    const bool m_bSaveAndValidate;
    CDialog* const m_pDlgWnd;

private:
    CWnd* lastControl_ = nullptr;
};

void DDX_Text(CDataExchange* pDX, UINT id, CString& value);
void DDX_Text(CDataExchange* pDX, UINT id, int& value);
void DDX_Text(CDataExchange* pDX, UINT id, unsigned& value);
void DDX_Text(CDataExchange* pDX, UINT id, double& value);
void DDX_Check(CDataExchange* pDX, UINT id, int& value);
// The index of the checked button of the radio group that starts at `id`; -1 for none.
void DDX_Radio(CDataExchange* pDX, UINT id, int& value);
void DDX_CBIndex(CDataExchange* pDX, UINT id, int& index);
void DDX_CBString(CDataExchange* pDX, UINT id, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, UINT id, CString& value);
void DDX_LBIndex(CDataExchange* pDX, UINT id, int& index);
void DDX_LBString(CDataExchange* pDX, UINT id, CString& value);
void DDX_Slider(CDataExchange* pDX, UINT id, int& value);
// Binds a control object of the dialog class to its control.
void DDX_Control(CDataExchange* pDX, UINT id, CWnd& control);

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum);
