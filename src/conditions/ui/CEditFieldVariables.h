#pragma once

// "Edit Variables": every field and variable of a form in one list, edited
// in a working copy of the field rows and written back to the document on
// Apply or OK, with an undo ring of fifteen steps.
// TODO(conditions): the settings of the selected entry (its kind, texts,
// extraction and transforms) shown and edited beside the list; the row
// writing they need is in VariableSettings.h.

#include <array>

#include "conditions/ui/VariableSettings.h"
#include <set>
#include <vector>

#include "data/dataTable.h"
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
};

// The edited rows become the form's: the table records are read with and
// the definition the form is saved with.
void TakeEditedFieldRows(CDravikDoc& doc, const OCArray<dataTable>& rows);
