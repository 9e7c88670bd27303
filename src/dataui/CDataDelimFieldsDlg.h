#pragma once

// "Delimited Fields": one line of line data cut at a delimiter into named
// pieces, with the record's name, its line and the names in piece order.

#include <vector>

#include "data/DataFileKind.h"
#include "model/dataTable.h"
#include "model/delimited_record.h"
#include "platform/archive/OCArray.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;

class CDataDelimFieldsDlg : public CDialog {
public:
    static constexpr UINT IDD = 30117;
    static constexpr UINT kFieldNameList = 2586;
    static constexpr UINT kTabRadio = 2589;  // then Colon, Semi-Colon, Comma
    static constexpr UINT kOtherRadio = 2593;
    static constexpr UINT kOtherEdit = 2594;
    static constexpr UINT kSampleList = 2595;
    static constexpr UINT kFileLabel = 2596;
    static constexpr UINT kRecordNameEdit = 2597;
    static constexpr UINT kCaretRadio = 2598;  // then Tilde
    static constexpr UINT kLineEdit = 2662;
    static constexpr UINT kLineSpin = 2663;
    static constexpr UINT kNamedFieldsCheck = 2666;
    static constexpr int kOtherChoice = 6;

    explicit CDataDelimFieldsDlg(CWnd* parent = nullptr);

    CString m_recordName;
    int m_lineNumber = 0;
    int m_delimiterChoice = 3;  // Tab, Colon, Semi-Colon, Comma, Caret, Tilde, Other
    CString m_delimiterText;
    bool m_namedFields = true;
    CStringArray m_fieldNames;
    int m_selectedName = -1;
    data_sample_buffer m_sample;
    CString m_dataFileName;
    bool m_changed = false;
    int m_duplicatePrompts = 0;

    // What names are checked against; the caller's working copies.
    const OCArray<dataTable>* m_fieldRows = nullptr;
    const std::vector<delimited_record>* m_records = nullptr;
    const DataFileState* m_dataState = nullptr;
    bool m_extendedNames = false;

    // The names list's editor reports each entry change; an entry it does
    // not take leaves the list, so that entries and names keep in step.
    bool AddName(int position, const CString& name);
    bool RenameName(int position, const CString& name);
    void MoveName(int from, int to);
    void DeleteName(int position);

    // The delimiter of the choice, and of the Other text.
    uint8_t DelimiterCharacter() const;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    enum class NameCheck { Taken, Invalid, Duplicate, Empty };
    NameCheck CheckName(int position, const CString& name, bool renaming, const CString& oldName) const;
    void AskAboutDuplicate(const CString& name);
    bool IsRecordNameTaken(const CString& name) const;
    void OnChooseDelimiter(UINT id);
    void OnLeaveOther();
    void OnNamedFields();
    void OnSpinLine(NMHDR& header, LRESULT& result);
    void OnLineChange();
    void OnRecordNameChange();
    void OnSelectSample();
    void ShowChoice();
    void ShowPosition();
    void FillNameList();

    CString initialRecordName_;
    int sampleLineCount_ = 0;
    bool sampleCut_ = false;
};
