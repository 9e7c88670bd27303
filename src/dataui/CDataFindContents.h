#pragma once

// "Find a data record": up to four conditions, each a field and a text the
// field must contain, joined by "and" or, with "OR vs AND", by "or". The
// conditions in use stay contiguous from the first: only the box of the
// last one in use and the box after it can be changed. The opener sets the
// members and reads them back after IDOK.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;

class CDataFindContents : public CDialog {
public:
    static constexpr UINT IDD = 30203;
    static constexpr int kConditions = 4;
    static constexpr UINT kNameLists[kConditions] = {4151, 4154, 4156, 4158};
    static constexpr UINT kContentEdits[kConditions] = {4152, 4153, 4155, 4157};
    // The "and" boxes of conditions 2 to 4 (index 0 unused).
    static constexpr UINT kUseBoxes[kConditions] = {0, 4058, 4059, 4060};
    static constexpr UINT kIgnoreCaseBox = 4057;
    static constexpr UINT kMatchAnyBox = 1392;

    explicit CDataFindContents(CWnd* parent = nullptr);

    // The document whose field table fills the lists.
    CDravikDoc* m_document = nullptr;
    CString m_fieldNames[kConditions];
    CString m_contents[kConditions];
    // Whether conditions 2 to 4 take part (index 0 unused).
    int m_use[kConditions] = {};
    int m_ignoreCase = 0;
    int m_matchAny = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void FillNameLists();
    void ShowJoinCaptions();
    void Enable(UINT id, bool enable);
    void OnSelectName1() { NameChosen(0); }
    void OnSelectName2() { NameChosen(1); }
    void OnSelectName3() { NameChosen(2); }
    void OnSelectName4() { NameChosen(3); }
    void NameChosen(int n);
    void OnClickUse2() { UseClicked(1); }
    void OnClickUse3() { UseClicked(2); }
    void OnClickUse4() { UseClicked(3); }
    void UseClicked(int n);
    void OnClickMatchAny();
    void OnClickIgnoreCase();
    // The handlers act only once the dialog is filled.
    bool ready_ = false;
};
