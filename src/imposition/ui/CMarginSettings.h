#pragma once

// "Page Margins": the four page margins and, when the job has one, its
// bleed, as measurement texts the caller formats and parses.

#include "platform/ui/CDialog.h"

class CMarginSettings : public CDialog {
public:
    static constexpr UINT IDD = 368;
    static constexpr UINT kTop = 1020, kBottom = 1022, kLeft = 1021, kRight = 1023, kBleed = 1028, kBleedLabel = 1454;

    explicit CMarginSettings(CWnd* parent = nullptr);

    CString Top, Bottom, Left, Right, Bleed;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // A text that reads as a number is taken at once; others leave the last number.
    void TakeNumber(UINT id, CString& value);
    void OnTop() { TakeNumber(kTop, Top); }
    void OnBottom() { TakeNumber(kBottom, Bottom); }
    void OnLeft() { TakeNumber(kLeft, Left); }
    void OnRight() { TakeNumber(kRight, Right); }

    bool handlers_ = false;
};
