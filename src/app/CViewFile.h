#pragma once

// "View Form": a text file, an error listing or a list of result lines in a
// list of lines with their line number; result lines can be saved to a file.

#include <cstdint>

#include "app/CMultiLineListBox.h"
#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;

class CViewFile : public CDialog {
public:
    static constexpr UINT IDD = 486;
    static constexpr UINT kListId = 1034;
    static constexpr UINT kLineId = 1033;
    static constexpr UINT kSaveToFileId = 1035;
    static constexpr UINT kSkipAllId = 3071;

    // Modes: 0 form errors, 1 form source, 2 resource-set errors, 3 process
    // results, others help information.
    explicit CViewFile(CWnd* parent = nullptr);

    CMultiLineListBox m_List;
    CString m_LineNumber = u"1";
    CString m_CaptionArgument;
    CStringArray m_ResultLines;
    CString m_FileName;
    int32_t m_Mode = 0;
    OrvexDoc_struct* m_Document = nullptr;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ShowTitle();
    CString FindFile() const;
    void ReadLines(const CString& path, size_t bufferSize);
    void OnSelChangeList();
    void OnSaveToFile();
};
