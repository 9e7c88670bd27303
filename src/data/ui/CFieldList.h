#pragma once

// "Choose Field/Variable": the fields and variables of a form with their
// contents for the current record; the caller takes the chosen name.
// System variables are listed in blue, everything else in black.

#include <memory>
#include <vector>

#include "platform/gdi/CFont.h"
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
    ~CFieldList() override;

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
    int itemChosen = 0;  // the last click or key chose an item

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // What an item lists: its name and contents (the sort compares them)
    // and the row of the field table.
    struct ItemTexts {
        CString name;
        CString contents;
        int row = -1;
    };

    void FillFieldList();
    void ClearFieldList();
    // Inserts the item at n and moves n on; n stays when the list refuses.
    void AddFieldListItem(int& n, const CString& name, const CString& contents, int row);
    // System variables in blue, every other item in black.
    void OnCustomDrawFieldList(int item);
    const ItemTexts* TextsOf(int item) const;
    void OnClickFieldItem(NMHDR& header, LRESULT& result);
    void OnDoubleClickFieldItem(NMHDR& header, LRESULT& result);
    void OnShowSystemVariables();
    void OnKeyDownFieldItem(NMHDR& header, LRESULT& result);
    void OnColumnClick(NMHDR& header, LRESULT& result);
    void OnSearchContents();
    void OnFindTextChanged();
    // The item at `position` becomes the chosen one, with its kind shown.
    void ChooseItem(int position);

    CFont listFont_;
    std::vector<std::unique_ptr<ItemTexts>> items_;
};
