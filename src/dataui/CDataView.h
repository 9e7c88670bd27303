#pragma once

// "View Data File": the lines of a data file in a window beside the work,
// with the selected line's number and length against the longest.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;

class CDataView : public CDialog {
public:
    static constexpr UINT IDD = 823;
    static constexpr UINT kTypeEdit = 1219;
    static constexpr UINT kFileLabel = 2358;
    static constexpr UINT kLineList = 2366;
    static constexpr UINT kLineEdit = 1615;

    explicit CDataView(CWnd* parent = nullptr);

    CString m_typeText;
    CString m_fileName;
    CStringArray m_lines;
    size_t m_longest = 0;
    bool m_moreLines = false;
    CDravikDoc* m_document = nullptr;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { DestroyWindow(); }

private:
    void OnSelectLine();
};

// A line of delimited data as the view shows it: control characters as
// \t, \n, \f, \r or '\' and their decimal code.
CString EscapedDataLine(std::u16string_view line);
