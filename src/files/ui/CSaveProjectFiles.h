#pragma once

// "Save Project": the project's new name and the names its pages are saved
// under. The pages can be renamed one by one in the list, all at once with a
// prefix and suffix, or as front and back after the project's name.

#include <vector>

#include "app/CEditableListBox.h"
#include "platform/ui/CDialog.h"

class CDravikDoc;

class CSaveProjectFiles : public CDialog {
public:
    static constexpr UINT IDD = 1072;
    static constexpr UINT kProjectNameId = 4042;
    static constexpr UINT kPrefixId = 4038;
    static constexpr UINT kSuffixId = 4039;
    static constexpr UINT kRenameAllId = 4058;
    static constexpr UINT kPageListId = 4054;
    static constexpr UINT kUseProjectNameId = 1187;

    explicit CSaveProjectFiles(CDravikDoc* document, CWnd* parent = nullptr);

    CString m_ProjectName;
    CString m_Prefix;
    CString m_Suffix = u" Copy";
    CString m_LastPrefix;
    CString m_LastSuffix;
    CStringArray m_PageNames;
    std::vector<int> m_PagePositions;
    // Set by the caller when the project lists pages that are not design files.
    bool m_HasOtherPages = false;
    // Set on Save when a page name was changed.
    bool m_PagesRenamed = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnEditProjectName();
    void OnSelectProjectName();
    void ProjectNameChanged(const CString& text);
    void OnUseProjectName();
    void OnEditPrefix();
    void OnEditSuffix();
    void OnRenameAll();
    void OnPageDoubleClick();
    void UpdateRenameAll();

    CDravikDoc* document_;
    CEditableListBox pageList_;
    CString openingName_;
    CString previousName_;
    bool initialised_ = false;
};
