#pragma once

// "Rotate/Flip": the orientation (a quarter-turn angle) or the flip of the
// selection other than an image.

#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CRotateFlip : public CDialog {
public:
    static constexpr UINT IDD = 407;
    static constexpr UINT kFlipHorizontal = 1556;
    static constexpr UINT kFlipVertical = 1555;
    static constexpr UINT kRotate = 1554;
    static constexpr UINT kAngle0 = 1457;
    static constexpr UINT kAngle90 = 1558;
    static constexpr UINT kAngle180 = 1557;
    static constexpr UINT kAngle270 = 1559;

    explicit CRotateFlip(CWnd* parent = nullptr);

    int mode = 2;   // 0 flip horizontal, 1 flip vertical, 2 rotate
    int angle = -1; // quarter turns; -1 none chosen
    bool flipsDisabled = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableAngles(bool enable);
    void OnFlipHorizontal() { OnFlip(0); }
    void OnFlipVertical() { OnFlip(1); }
    void OnFlip(int chosen);
    void OnRotate();
};
