#pragma once

// "Delimited-Data Parameters": the definition of a form whose data is
// delimited text, edited after the import: the data file, the delimiter,
// the text qualifier, the maximum record length, the records per group and
// the removal of spaces, or the data detached from the form.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
struct DataFileState;

class CDataEditDelim : public CDialog {
public:
    static constexpr UINT IDD = 658;
    static constexpr UINT kDataTypeEdit = 3339;
    static constexpr UINT kFileEdit = 2356;
    static constexpr UINT kBrowseButton = 2357;
    static constexpr UINT kUnicodeCheck = 3857;
    static constexpr UINT kDelimiterBox = 2262;
    static constexpr UINT kQualifierList = 1816;
    static constexpr UINT kLengthEdit = 2287;
    static constexpr UINT kLengthSpin = 2260;
    static constexpr UINT kGroupEdit = 2568;
    static constexpr UINT kGroupSpin = 2569;
    static constexpr UINT kRemoveSpacesCheck = 3195;
    static constexpr UINT kRemoveDataButton = 3173;

    explicit CDataEditDelim(CWnd* parent = nullptr);

    CString m_dataType;
    CString m_dataFileName;
    bool m_unicode = false;
    CString m_encodingName;
    CString m_codePage = u"1252";
    CString m_delimiterText;
    CString m_delimiterCode;   // out
    int m_delimiterIndex = -1; // out: 0-8 listed, -1 typed
    int m_textQualifier = 0;
    int m_maxRecordLength = 500;
    int m_recordsPerGroup = 1;
    int m_removeSpaces = 0;
    bool m_removeData = false;
    bool m_changed = false;
    bool m_fileChanged = false;
    CDravikDoc* m_document = nullptr;
    // The data folder the chosen file is copied into.
    CString m_dataFolder;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnBrowse();
    void OnLeaveFile();
    void TakeFileName(const CString& text);
    void OnSelectDelimiter();
    void OnSelectQualifier();
    void OnChangeLength();
    void OnRemoveSpaces() { m_changed = true; }
    void OnRemoveData();

    bool ready_ = false;
};

// The form's definition filled into the dialog, and stored back after
// IDOK. Remove Data asks 18114 first; Yes detaches the data and stores
// nothing else.
void FillDelimitedSettings(CDataEditDelim& dialog, const CDravikDoc& doc);
void StoreDelimitedSettings(CDravikDoc& doc, const CDataEditDelim& dialog);
