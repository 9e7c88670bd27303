#pragma once

// The Import Data wizard's first page, "Choose Data Type": the lines of the
// sample, the data type and whether the advanced delimited pages follow.

#include "platform/text/CString.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/MessageMap.h"

class CDataInputPropSheet;

class CDataImport : public CPropertyPage {
public:
    static constexpr UINT IDD = 793;
    static constexpr UINT kDelimitedRadio = 2259;
    static constexpr UINT kLineDataRadio = 2260;
    static constexpr UINT kXmlRadio = 2440;
    static constexpr UINT kAdvancedCheck = 1080;
    static constexpr UINT kSampleList = 2366;
    static constexpr UINT kLineLabel = 2358;
    static constexpr UINT kViewDataButton = 2860;
    static constexpr UINT kUnicodeCheck = 3857;
    static constexpr UINT kCodePageCombo = 4042;
    static constexpr UINT kKeepRemoteCheck = 1614;
    static constexpr int kListedLines = 1000;

    explicit CDataImport(CDataInputPropSheet& sheet);

    int m_dataType = 0;  // 0 delimited, 1 line data, 2 XML
    int m_showAdvanced = 0;
    bool m_unicode = false;
    // What the data view calls the file's encoding.
    CString EncodingText() const;
    CString m_codePageText = u"1252";
    CString m_fileName;

    // The lines the list shows, and whether the sample holds more.
    const CStringArray& ListedLines() const { return lines_; }
    bool MoreLines() const { return moreLines_; }

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void FillList(size_t limit);
    void OnSelectLine();
    void OnViewData();

    CDataInputPropSheet& sheet_;
    CStringArray lines_;
    bool moreLines_ = false;
};
