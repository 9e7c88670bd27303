#pragma once

// "Defining Data Repeat": how often each record is used on a multiple-up
// sheet. The value counts only when the dialog closes with "Close".

#include <optional>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDefineDataRepeat : public CDialog {
public:
    static constexpr UINT IDD = 30205;
    static constexpr UINT kRepeatEdit = 4159;
    static constexpr UINT kRepeatSpin = 4160;

    explicit CDefineDataRepeat(CWnd* parent = nullptr);

    CString m_repeatText = u"0";

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnChangeRepeat();
    void OnSpinRepeat(NMHDR& header, LRESULT& result);
};

// The data repeat the user set, starting from `initial`; none when the
// dialog was cancelled.
std::optional<int> AskDataRepeat(const CString& initial);
