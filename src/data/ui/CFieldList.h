#pragma once

// "Choose Field/Variable": the fields and variables of a form with their
// contents for the current record; the caller takes the chosen name.
// System variables are listed in blue, everything else in black.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

class CDravikDoc;
class CMainFrame;

class CFieldList : public CDialog {
public:
    static constexpr UINT IDD = 377;
    static constexpr UINT kItemType = 1388;
    static constexpr UINT kDescription = 1437;
    static constexpr UINT kSearchContents = 1577;
    static constexpr UINT kFindText = 1389;
    static constexpr UINT kList = 1067;
    static constexpr UINT kShowSystemVariables = 1066;

    explicit CFieldList(CWnd* parent = nullptr);

    CDravikDoc* document = nullptr;
    CMainFrame* mainFrame = nullptr;
    CString chosenName;
    int showSystemVariables = 0;
    int searchContents = 0;
    int chosenItem = -1;
    CString findText;
    int findPosition = -1;
    int nameSortAscending = 0;
    int contentsSortAscending = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void FillFieldList();
    void OnClickFieldItem(NMHDR& header, LRESULT& result);
    void OnDoubleClickFieldItem(NMHDR& header, LRESULT& result);
    void OnShowSystemVariables();
    void OnKeyDownFieldItem(NMHDR& header, LRESULT& result);
    void OnColumnClick(NMHDR& header, LRESULT& result);
    void OnSearchContents();
    void OnFindTextChanged();
    // The item at `position` becomes the chosen one, with its kind shown.
    void ChooseItem(int position);
    bool itemChosen_ = false;
};
