/*
 * Runs a calculator control in a modeless dialog: OnOK and OnCancel destroy the window themselves,
 * and PostNcDestroy then tells the owner and frees the object. It must therefore be created with
 * new.
 */
#include "app/CCalculator.h"

#include "platform/ui/Messages.h"

namespace {

platform::DialogTemplate CalculatorTemplate()
{
    using platform::ControlKind;
    platform::DialogTemplate t;
    t.id = CCalculator::IDD;
    t.caption = u"Calculator";
    t.rect = {0, 0, 95, 138};
    t.controls.push_back({ControlKind::PushButton, IDCANCEL, u"Close", {22, 118, 72, 132}});
    return t;
}

}  // namespace

CCalculator::CCalculator() : CDialog(CalculatorTemplate(), nullptr) {}

bool CCalculator::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Dialog units, as every control of the dialog.
    m_Calculator.Create(this, kCalculatorId, CRect(6, 11, 89, 112), true);
    return true;
}

void CCalculator::OnOK()
{
    UpdateData(true);
    DestroyWindow();
}

void CCalculator::OnCancel()
{
    UpdateData(true);
    DestroyWindow();
}

void CCalculator::PostNcDestroy()
{
    if (m_OnClosed)
        m_OnClosed(this);
    // Nothing may touch the object after this, so the owner's callback has to run first.
    delete this;
}
