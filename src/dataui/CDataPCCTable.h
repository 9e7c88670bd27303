#pragma once

// "Create/Edit PCC Table Definition": creates, edits and saves a user
// carriage-control table. The caller sets the table name and the owner,
// runs the dialog and after IDOK reads back the name and the rows.

#include "model/PCC_table.h"
#include "platform/archive/OCArray.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CComboBox;
class CListBox;
struct OrvexDoc_struct;

class CDataPCCTable : public CDialog {
public:
    static constexpr UINT IDD = 817;
    static constexpr UINT IDC_PCC_PRESKIP = 2979;
    static constexpr UINT IDC_PCC_TABLE = 2980;
    static constexpr UINT IDC_PCC_PRINT = 2981;
    static constexpr UINT IDC_PCC_POSTSKIP = 2982;
    static constexpr UINT IDC_PCC_CHARACTER = 2983;
    static constexpr UINT IDC_PCC_ADD = 2985;
    static constexpr UINT IDC_PCC_DELETE = 2986;
    static constexpr UINT IDC_PCC_ROWS = 2987;
    static constexpr UINT IDC_PCC_UPDATE = 3128;

    explicit CDataPCCTable(CWnd* parent = nullptr);

    CString m_tableName;
    OrvexDoc_struct* m_owner = nullptr;
    OCArray<PCC_table> m_rows;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(platform::MSG& msg) override;

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnSelchangeRows();
    void OnSkipTextChange();
    void OnSelchangeTable();
    void OnKillfocusTable();
    // Delete in the row list deletes the selected row (-2: handled).
    int OnVKeyToItem(UINT key);

private:
    CString codeText_ = u"0";
    CString preSkipText_ = u"0";
    CString postSkipText_ = u"0";
    int printIndex_ = 0;
    bool changed_ = false;
    bool preSkipGiven_ = true;
    bool postSkipGiven_ = true;
    bool deleting_ = false;

    CComboBox& TableCombo() const;
    CListBox& RowList() const;
    PCC_table RowFromControls() const;
    CString LineFromControls(const PCC_table& row) const;
    // Inserts before the first greater code, replaces a row of the same code,
    // or (when `append`) appends; codes compare as signed bytes.
    bool PlaceRow(const PCC_table& row, const CString& line, bool append);
    bool DeleteSelectedRow();
    void RefillRowList();
    // Reads the named table into the rows; on success it becomes the current
    // name. On failure rows and list keep what they showed.
    bool LoadTable(const CString& name);
    void SaveRows(const CString& name);
    void UpdateAddButtons();
};
