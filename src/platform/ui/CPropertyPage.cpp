/*
 * Gives a sheet's page its default behaviour: data goes out to the controls on return and into the
 * members on leaving.
 */
#include "platform/ui/CPropertyPage.h"

CPropertyPage::CPropertyPage(platform::DialogTemplate dialogTemplate)
    : CDialog(std::move(dialogTemplate))
{
}

bool CPropertyPage::OnSetActive()
{
    // The first activation after OpenPageWindow only clears the flag; UpdateData(false) runs from
    // the second on.
    if (firstActivation_)
        firstActivation_ = false;
    else
        UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return UpdateData(true);
}

bool CPropertyPage::OnApply()
{
    OnOK();
    modified_ = false;
    return true;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

bool CPropertyPage::OpenPageWindow(CWnd* sheetWindow)
{
    firstActivation_ = true;
    return OpenWindow(sheetWindow, false);
}

void CPropertyPage::ClosePageWindow()
{
    CloseWindow();
}
