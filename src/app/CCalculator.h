#pragma once

// The modeless "Calculator" window the design view opens: a calculator
// control and a "Close" button. It deletes itself when its window goes and
// then clears the owner's pointer to it.

#include <functional>

#include "platform/ui/CCalculatorCtrl.h"
#include "platform/ui/CDialog.h"

class CCalculator : public CDialog {
public:
    static constexpr UINT IDD = 2054;
    static constexpr UINT kCalculatorId = 200;

    CCalculator();

    // Called when the window has gone, just before the object is deleted:
    // the owner forgets it there.
    std::function<void(CCalculator*)> m_OnClosed;
    CCalculatorCtrl m_Calculator;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void PostNcDestroy() override;
};
