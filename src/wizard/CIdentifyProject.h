#pragma once

// "New Project Settings": the name, page size, unit, orientation and
// sidedness of a new project (or form) made without the template wizard.
// The dialog keeps its texts consistent; the caller creates the files.

#include <cstdint>

#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;

class CIdentifyProject : public CDialog {
public:
    static constexpr UINT IDD = 369;
    static constexpr UINT kName = 1026, kHint = 1027, kPaper = 1011, kWidth = 1012, kHeight = 1013, kUnit = 1091,
                          kLandscape = 1019, kPortrait = 1020, kInverseLandscape = 1021, kInversePortrait = 1022,
                          kTwoSided = 1039, kShareData = 1040;
    static constexpr int kCustomPaper = 27;

    explicit CIdentifyProject(CWnd* parent = nullptr);

    OrvexDoc_struct* Document = nullptr;
    CString Name;
    CString Hint;
    int Paper = kCustomPaper;
    CString WidthText, HeightText;
    int Unit = 0;  // 0 Inch, 1 Millimeters
    int Orientation = 0;
    int TwoSided = 0;
    int ShareData = 0;  // the back prints the front's record
    int FormVariant = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    uint32_t UnitCode() const;
    int32_t ParseSide(const CString& text, int axis) const;
    void ClassifyProjectPaper();
    void UpdateOk();
    void SetTextQuietly(UINT id, const CString& text);
    void OnNameChange();
    void OnPaperChoice();
    void OnSizeChange(UINT id);
    void OnSizeKillFocus(UINT id);
    void OnUnit();
    void OnOrientation();
    void OnTwoSided();

    bool handlers_ = false;
    bool portraitOrder_ = false;
};
