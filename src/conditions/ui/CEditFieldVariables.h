#pragma once

// "Edit Variables": every field and variable of a form in one list, edited
// in a working copy of the field rows and written back to the document on
// Apply or OK, with an undo ring of fifteen steps. Beside the list, the
// settings of the selected entry's kind (VariableSettingsPanel.cpp).

#include <array>

#include "conditions/ui/VariableSettings.h"
#include <set>
#include <vector>

#include "model/dataTable.h"
#include "model/delimited_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
class CListBox;

class CEditFieldVariables : public CDialog {
public:
    static constexpr UINT IDD = 773;
    static constexpr UINT kEntryList = 3917;
    static constexpr UINT kApplyButton = 3;
    static constexpr UINT kUndoButton = 3949;
    static constexpr UINT kVariableCombo = 3928;
    static constexpr UINT kIfCombo = 2255;
    static constexpr UINT kKindList = 2665;
    static constexpr UINT kCaseList = 2505;
    static constexpr UINT kRemovalList = 3924;
    static constexpr UINT kBarcodeList = 2506;
    static constexpr int kUndoSlots = 16;
    // The settings panel of the selected entry.
    static constexpr UINT kStartXEdit = 1035;
    static constexpr UINT kStartYEdit = 1085;
    static constexpr UINT kEndXEdit = 1036;
    static constexpr UINT kEndYEdit = 1087;
    static constexpr UINT kLengthEdit = 3256;
    static constexpr UINT kTextEdit = 2528;
    static constexpr UINT kInitialEdit = 3252;
    static constexpr UINT kIncrementEdit = 3255;
    static constexpr UINT kPrefixEdit = 2395;
    static constexpr UINT kSuffixEdit = 2396;
    static constexpr UINT kExtractionList = 2558;
    static constexpr UINT kExtractPositionEdit = 2559;
    static constexpr UINT kExtractLengthEdit = 2560;
    static constexpr UINT kSeparatorEdit = 2561;
    static constexpr UINT kSeparatorFieldEdit = 2562;
    static constexpr UINT kRemoveSpacesCheck = 2649;
    static constexpr UINT kConditionEdit = 2802;
    static constexpr UINT kLinePrefixEdit = 3653;
    static constexpr UINT kEqualButton = 2273;
    static constexpr UINT kGreaterButton = 2274;
    static constexpr UINT kLessButton = 2275;
    static constexpr UINT kGreaterEqualButton = 2231;
    static constexpr UINT kLessEqualButton = 2230;
    static constexpr UINT kNotEqualButton = 2276;
    static constexpr UINT kContainsButton = 2232;
    static constexpr UINT kValueEdit = 2256;
    static constexpr UINT kIgnoreCaseCheck = 2284;
    static constexpr UINT kOffsetEdit = 1088;
    static constexpr UINT kEditButton = 2371;
    // Each number edit's spin button has the edit's id plus this.
    static constexpr UINT kSpinOffset = 20000;

    explicit CEditFieldVariables(CWnd* parent = nullptr);

    // Set by the opener.
    CDravikDoc* m_document = nullptr;
    std::vector<delimited_record> m_delimited;  // the opener's copy
    CString m_selectedName;

    // The working state; the opener copies it into the document after OK
    // while m_changed is still set.
    OCArray<dataTable> m_rows;
    CStringArray m_addedNames;
    int m_currentRow = -1;
    bool m_changed = false;
    bool m_rewindRequested = false;
    bool m_listUsed = false;

    // The list's editor: each user action changes the list, then reports
    // to the dialog in the editor's order. Rename to an empty text and
    // delete both ask the delete query first.
    void AddEntry(const CString& text);
    void RenameEntry(int index, const CString& text);
    void MoveEntry(int from, int to);
    void DeleteEntry(int index);

    // The editor's notifications.
    void OnEntryAdded(int index, const CString& text);
    void OnEntryRenamed(int index, const CString& oldText, const CString& newText);
    void OnEntryMoved(int from, int to);
    bool QueryDeleteEntry(int index, const CString& text);

    // Shows a row (the lists filled again with `refill`).
    void ShowEntry(int row, bool refill);
    // Writes a kind of the Type list into the current row.
    void ApplyKind(int kind);
    // Before a change to the current row; a run of changes to one row is
    // one step.
    void TakeUndoSnapshot();

    // Shows and enables the control groups of a kind.
    void ShowKindControls(int kind);
    // The kind's own editor: the Conditions dialog, the Formula Editor or
    // the delimited fields.
    void OnEditKind();

    // The rows the list leaves out at the top: the whole record of line
    // data without a prefix.
    int SkippedRows() const;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    struct UndoSlot {
        OCArray<dataTable> rows;
        CStringArray addedNames;
    };

    CListBox& EntryList() const;
    void FillLists();
    CString NameOf(const dataTable& row) const;
    // The working row of that name after the skipped rows, or -1.
    int FindRow(const CString& name) const;
    // The first working delimited field that lists the name, or -1.
    int FindDelimitedField(const CString& elementName) const;
    int FindDelimitedFieldNamed(const CString& name) const;
    bool IsLineData() const;
    bool IsXmlData() const;
    void RemoveDelimitedField(int field);
    void EnableUndoButtons(bool enabled);
    void ResetUndoRing();
    void OnSelectEntry();
    void FillKindList();
    void OnSelectKind();
    void OnSelectTransform();
    void OnSelectReference();
    void ShowReference();
    VariableTransforms ShownTransforms() const;
    void OnApply();
    void OnUndo();
    // The settings panel (VariableSettingsPanel.cpp).
    dataTable* CurrentRow();
    void ShowRowValues(const dataTable& row);
    void ShowExtraction(const dataTable& row);
    void ShowExtractionGroup(int mode);
    void ShowComparison(const dataTable& row);
    void OnNumberEdit(UINT id);
    void OnNumberSpin(UINT id, NMHDR& header, LRESULT& result);
    void OnTextEditChange(UINT id);
    void OnTextEditLeave();
    void OnSelectExtraction();
    void OnRemoveSpaces();
    void OnOperatorButton(UINT id);
    void OnComparisonChange();
    void WriteComparison(bool snapshot);
    bool ExtractionHasPosition() const;
    // Asks "Save changes?" and on Yes writes the working copy into the
    // document; false when nothing was written.
    bool WriteBack(bool closing);

    std::set<CString> placedDelimited_;
    std::array<UndoSlot, kUndoSlots> undo_;
    int undoWrite_ = -1;
    int undoBoundary_ = kUndoSlots - 1;
    int undoRow_ = -1;
    bool listNotifications_ = false;
    bool editNotifications_ = false;
    int currentKind_ = -1;
    CString lastReference_;  // the last reference chosen in the Variable list
    std::vector<int> kindCodes_;  // the kind of each Type list entry
    int textSelectionStart_ = -1;  // the Text edit's selection when it lost the focus
    int textSelectionEnd_ = -1;
    CString comparisonOperator_;
};

// The edited rows become the form's: the table records are read with and
// the definition the form is saved with.
void TakeEditedFieldRows(CDravikDoc& doc, const OCArray<dataTable>& rows);
