#pragma once

// "Find" and "Replace": the modeless dialog beside the design view. Each
// press finds the next occurrence in its scope, replaces it, or replaces
// all; at the end of the page it says so, with the number of replacements.

#include <functional>
#include <memory>

#include "platform/ui/CDialog.h"
#include "job/ProjectPages.h"
#include "richtext/TextFinder.h"

class CDravikDoc;
class CFormText;

class CFindReplaceDlg : public CDialog {
public:
    static constexpr UINT kFindIdd = 1540;
    static constexpr UINT kReplaceIdd = 1541;
    static constexpr UINT kFindWhatId = 1152;
    static constexpr UINT kReplaceWithId = 1153;
    static constexpr UINT kWholeWordId = 1040;
    static constexpr UINT kMatchCaseId = 1041;
    static constexpr UINT kReplaceId = 1024;
    static constexpr UINT kReplaceAllId = 1025;

    // Flags of a press, as the find-replace record carries them.
    static constexpr unsigned kFindNextFlag = 8;
    static constexpr unsigned kReplaceFlag = 0x10;
    static constexpr unsigned kReplaceAllFlag = 0x20;
    static constexpr unsigned kWholeWordFlag = 2;
    static constexpr unsigned kMatchCaseFlag = 4;

    // replace: the Replace dialog; first: the object of scope 0.
    CFindReplaceDlg(CDravikDoc& doc, bool replace, TextFinder::Scope scope, CFormText* first = nullptr,
                    CWnd* parent = nullptr);

    // What the view does when the dialog closes (its former display of data).
    std::function<void()> m_WhenClosed;

    // The last texts, given by the main frame and kept for its next dialog.
    CString m_FindWhat;
    CString m_ReplaceWith;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // One press of the dialog.
    void OnFindReplace(unsigned flags);
    const TextFinder& Finder() const { return *finder_; }
    // The page searched now: the project's other pages may follow.
    CDravikDoc& Document() const { return *doc_; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override { OnFindReplace(kFindNextFlag | ReadFlags()); }
    void OnCancel() override;

private:
    unsigned ReadFlags() const;
    void OnReplaceOne() { OnFindReplace(kReplaceFlag | ReadFlags()); }
    void OnReplaceAll() { OnFindReplace(kReplaceAllFlag | ReadFlags()); }
    void PageDone();
    // In the whole-page scope: the next of the project's other pages, once
    // the user agreed, loaded into the document and searched from its start.
    bool NextProjectPage();
    // The last texts are the main frame's, for the next dialog of any view.
    void KeepTextsInFrame() const;
    // The occurrence found selected in the view's editor window, the object
    // loaded into it first when the editor shows another.
    void ShowMatchInEditor();

    CDravikDoc* doc_;
    bool replace_;
    TextFinder::Scope scope_;
    std::unique_ptr<TextFinder> finder_;
    ProjectPageVisit pages_;
    int replacements_ = 0;  // of the pages left behind
    bool editorLoaded_ = false;  // the dialog opened the view's editor
};
