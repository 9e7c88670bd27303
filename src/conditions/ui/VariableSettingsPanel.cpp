// The settings panel of Edit Variables: the control groups of the selected
// entry's kind, its values shown, each edit written at once into the
// working row after an undo snapshot, and the kind's own editor.

#include <algorithm>

#include "app/CMainFrame.h"
#include "conditions/ParseFieldCondition.h"
#include "conditions/ui/CDataCondVarDlg.h"
#include "conditions/ui/CEditFieldVariables.h"
#include "core/ConditionOperators.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "core/SeparatorTexts.h"
#include "model/TextConversion.h"
#include "model/DataFieldTable.h"
#include "dataui/DefineDelimitedFields.h"
#include "formula/ui/CDataFormulaDlg.h"
#include "model/CDravikDoc.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Workspace.h"

namespace {

using EditVariables = CEditFieldVariables;

// Calls pass this and kPanelHalfBytes plus 1 as the field size, while kPanelConditionBytes is
// passed as it stands; 1023 + 1 and 1024 are the same size.
constexpr size_t kPanelTextBytes = 1023;
constexpr size_t kPanelHalfBytes = 511;
constexpr size_t kPanelConditionBytes = 1024;

// Exactly one of the three member pointers is set in each entry, so that OnNumberEdit reads and
// writes the row field in its own width and sign. An entry with all three null would break it, as
// the last pointer is used without a test.
struct PanelNumberField {
    UINT id;
    int32_t dataTable::*wide;
    uint16_t dataTable::*narrow;
    int16_t dataTable::*signedNarrow;
};

// The row field each number edit writes; Length shares the start line and
// Offset the end line.
constexpr PanelNumberField kPanelNumberFields[] = {
    {EditVariables::kStartXEdit, &dataTable::start, nullptr, nullptr},
    {EditVariables::kStartYEdit, &dataTable::width, nullptr, nullptr},
    {EditVariables::kEndXEdit, &dataTable::increment, nullptr, nullptr},
    {EditVariables::kEndYEdit, &dataTable::current, nullptr, nullptr},
    {EditVariables::kLengthEdit, &dataTable::width, nullptr, nullptr},
    {EditVariables::kOffsetEdit, &dataTable::current, nullptr, nullptr},
    {EditVariables::kIncrementEdit, &dataTable::increment, nullptr, nullptr},
    {EditVariables::kExtractPositionEdit, nullptr, &dataTable::extractPosition, nullptr},
    {EditVariables::kExtractLengthEdit, nullptr, nullptr, &dataTable::extractLength},
    {EditVariables::kSeparatorFieldEdit, nullptr, &dataTable::extractFieldNumber, nullptr},
};

// The op text is the spelling that goes into the row: ShowComparison and OnOperatorButton copy it
// into comparisonOperator_, and WriteComparison composes the text from there.
struct PanelOperator {
    UINT id;
    const char16_t* op;
};
constexpr PanelOperator kPanelOperators[] = {
    {EditVariables::kEqualButton, u"="},       {EditVariables::kGreaterButton, u">"},
    {EditVariables::kLessButton, u"<"},        {EditVariables::kGreaterEqualButton, u">="},
    {EditVariables::kLessEqualButton, u"<="},  {EditVariables::kNotEqualButton, u"!="},
    {EditVariables::kContainsButton, u"CN"},
};

constexpr UINT kPanelPositionControls[] = {EditVariables::kStartXEdit, EditVariables::kStartYEdit,
                                           EditVariables::kEndXEdit, EditVariables::kEndYEdit};
constexpr UINT kPanelIncrementControls[] = {EditVariables::kInitialEdit, EditVariables::kIncrementEdit,
                                            EditVariables::kPrefixEdit, EditVariables::kSuffixEdit};
// Offset writes the same row field as the end line edit, which ShowKindControls leaves disabled
// for a Conditional Field.
constexpr UINT kPanelComparisonControls[] = {
    EditVariables::kOffsetEdit,        EditVariables::kIfCombo,       EditVariables::kEqualButton,
    EditVariables::kGreaterButton,     EditVariables::kLessButton,    EditVariables::kGreaterEqualButton,
    EditVariables::kLessEqualButton,   EditVariables::kNotEqualButton, EditVariables::kContainsButton,
    EditVariables::kValueEdit,         EditVariables::kIgnoreCaseCheck};

bool PanelKindIn(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Codes 1 and 5 offer no extraction by position.
bool PanelWithoutPosition(int kind) { return kind == FieldKindDataArea || kind == FieldKindAddColumn; }

}  // namespace

// Null when no entry is selected or the index lies outside the rows, so handlers test the result
// before they touch anything.
dataTable* CEditFieldVariables::CurrentRow()
{
    return m_currentRow >= 0 && m_currentRow < m_rows.GetSize() ? &m_rows[m_currentRow] : nullptr;
}

bool CEditFieldVariables::ExtractionHasPosition() const { return !PanelWithoutPosition(currentKind_); }

// Goes by the kind passed in and sets no texts. ShowRowValues fills the texts by currentKind_, so
// both must stand for the same kind. The extraction list is emptied and refilled here, so its
// selection has to be set again afterwards, which ShowExtraction does.
void CEditFieldVariables::ShowKindControls(int kind)
{
    const auto show = [&](UINT id, bool on) {
        // A spin button has its edit's id plus kSpinOffset, so one call switches the pair; an edit
        // without a spin finds no second control and the null is passed over.
        for (const UINT each : {id, id + kSpinOffset}) {
            if (CWnd* control = GetDlgItem(each)) {
                control->ShowWindow(on ? SW_SHOW : SW_HIDE);
                control->EnableWindow(on);
            }
        }
    };
    const bool positions = PanelKindIn(kind, {FieldKindDataArea, FieldKindDataBaseField, FieldKindSearchArea,
                                              FieldKindAddColumn, FieldKindConditionalField});
    for (const UINT id : kPanelPositionControls)
        show(id, positions);
    // Must follow the loop above, which has just enabled all four edits with their spins. The
    // lines stay visible but locked for a Search Area and a Conditional Field. A DataBase Field
    // locks only its end line, because OnNumberEdit copies the start line into it.
    if (positions) {
        const bool lines = !PanelKindIn(kind, {FieldKindSearchArea, FieldKindConditionalField});
        for (const UINT id : {kStartYEdit, kStartYEdit + kSpinOffset})
            GetDlgItem(id)->EnableWindow(lines);
        for (const UINT id : {kEndYEdit, kEndYEdit + kSpinOffset})
            GetDlgItem(id)->EnableWindow(lines && kind != FieldKindDataBaseField);
    }
    const bool increments = PanelKindIn(kind, {FieldKindIncrementing, FieldKindIncrementingText});
    for (const UINT id : kPanelIncrementControls)
        show(id, increments);
    show(kLengthEdit, PanelKindIn(kind, {FieldKindIncrementingText, FieldKindTextVariable}));
    const bool comparison = kind == FieldKindConditionalField;
    for (const UINT id : kPanelComparisonControls)
        show(id, comparison);
    show(kTextEdit, PanelKindIn(kind, {FieldKindConcatenated, FieldKindCalculation}));
    show(kConditionEdit, kind == FieldKindConditionalVariable);
    if (kind == FieldKindConditionalVariable)
        GetDlgItem(kConditionEdit)->EnableWindow(true);
    show(kEditButton, PanelKindIn(kind, {FieldKindDelimitedField, FieldKindCalculation, FieldKindConditionalVariable}));
    // The prefix edit needs both the Data Area kind and a document whose data state has prefix
    // set; without a document it is hidden.
    show(kLinePrefixEdit, kind == FieldKindDataArea && m_document && m_document->DataState.prefix);
    const bool references = PanelKindIn(kind, {FieldKindConcatenated, FieldKindVariable, FieldKindTextVariable});
    show(kVariableCombo, references);
    // Clears the choice left from the entry shown before.
    if (references)
        GetDlgItemAs<CComboBox>(kVariableCombo)->SetCurSel(-1);
    // The same five kinds are excluded at the end of ShowRowValues. The two lists must agree,
    // since ShowExtraction would show the group again for a kind that hides it here.
    const bool extraction = !PanelKindIn(kind, {FieldKindSearchArea, FieldKindDelimitedField, FieldKindConditionalField,
                                                FieldKindCalculation, FieldKindConditionalVariable});
    show(kExtractionList, extraction);
    auto* modes = GetDlgItemAs<CComboBox>(kExtractionList);
    modes->ResetContent();
    // In the list of three a position equals the extraction mode. In the list of two, position 1
    // stands for mode 2; ShowExtraction and OnSelectExtraction convert it in either direction.
    if (PanelWithoutPosition(kind)) {
        modes->AddString(u"No Extractions");
        modes->AddString(u"By Separator");
    } else {
        modes->AddString(u"No extractions");
        modes->AddString(u"By position");
        modes->AddString(u"By separator");
    }
    const bool transforms = PanelKindIn(kind, {FieldKindDataField, FieldKindDataBaseField, FieldKindConcatenated,
                                               FieldKindIncrementing, FieldKindIncrementingText, FieldKindVariable,
                                               FieldKindTextVariable, FieldKindCalculation});
    // These three lists are only enabled or disabled, not hidden. Incrementing text keeps
    // character removal, while the plain incrementing kind loses both case and removal.
    GetDlgItem(kBarcodeList)->EnableWindow(transforms);
    GetDlgItem(kCaseList)->EnableWindow(transforms && !PanelKindIn(kind, {FieldKindIncrementing, FieldKindIncrementingText}));
    GetDlgItem(kRemovalList)->EnableWindow(transforms && kind != FieldKindIncrementing);
    const dataTable* row = m_currentRow >= 0 && m_currentRow < m_rows.GetSize() ? &m_rows[m_currentRow] : nullptr;
    // -1 hides the whole group, for a kind without extraction as well as for no selected row.
    ShowExtractionGroup(extraction && row ? row->extractMode : -1);
}

// -1 hides everything, 0 leaves only a disabled check box, 1 shows position and length, 2 shows
// separator and field number.
void CEditFieldVariables::ShowExtractionGroup(int mode)
{
    const auto show = [&](UINT id, bool on) {
        for (const UINT each : {id, id + kSpinOffset}) {
            if (CWnd* control = GetDlgItem(each)) {
                control->ShowWindow(on ? SW_SHOW : SW_HIDE);
                control->EnableWindow(on);
            }
        }
    };
    show(kExtractPositionEdit, mode == 1);
    show(kExtractLengthEdit, mode == 1);
    show(kSeparatorEdit, mode == 2);
    show(kSeparatorFieldEdit, mode == 2);
    show(kRemoveSpacesCheck, mode >= 0);
    // Comes after show, which enables whatever it makes visible; with mode 0 there is no extracted
    // text to trim, so the box is locked again.
    GetDlgItem(kRemoveSpacesCheck)->EnableWindow(mode > 0);
}

// Expects the list as ShowKindControls filled it for currentKind_. It sets edit texts without
// turning editNotifications_ off, so that is left to the caller, as OnSelectExtraction does.
void CEditFieldVariables::ShowExtraction(const dataTable& row)
{
    const int mode = row.extractMode;
    GetDlgItemAs<CComboBox>(kExtractionList)->SetCurSel(PanelWithoutPosition(currentKind_) && mode == 2 ? 1 : mode);
    CheckDlgButton(kRemoveSpacesCheck, (row.flags & kRowTrimExtraction) ? BST_CHECKED : BST_UNCHECKED);
    // Only the edits of the current mode are filled; the others may keep old texts, but
    // ShowExtractionGroup hides them.
    if (mode == 1) {
        SetDlgItemText(kExtractPositionEdit, platform::Format(u"%d", row.extractPosition));
        SetDlgItemText(kExtractLengthEdit, platform::Format(u"%d", row.extractLength));
    } else if (mode == 2) {
        SetDlgItemText(kSeparatorEdit, FormatSeparatorText(RowText(row.extractSeparator, sizeof row.extractSeparator)));
        SetDlgItemText(kSeparatorFieldEdit, platform::Format(u"%d", row.extractFieldNumber));
    }
    ShowExtractionGroup(mode);
}

// Uses m_document without a test and relies on the one in ShowRowValues. The stored text is parsed
// back into name, operator, value and ignore case, the reverse of ComposeFieldCondition.
void CEditFieldVariables::ShowComparison(const dataTable& row)
{
    const FieldCondition read =
        ParseFieldCondition(WideFromNarrowForDocument(*m_document, RowText(row.contents, kPanelTextBytes + 1)));
    comparisonOperator_.clear();
    // The first test that accepts the operator decides. The "changed" operator has no button: its
    // 0 matches no entry of kPanelOperators, so no button is pressed and comparisonOperator_ stays
    // empty.
    const struct {
        bool (*test)(std::u16string_view);
        UINT button;
    } tests[] = {{IsGreaterOrEqualOperator, kGreaterEqualButton}, {IsEqualOperator, kEqualButton},
                 {IsGreaterThanOperator, kGreaterButton},       {IsContainsOperator, kContainsButton},
                 {IsLessOrEqualOperator, kLessEqualButton},     {IsLessThanOperator, kLessButton},
                 {IsNotEqualOperator, kNotEqualButton},         {IsChangedOperator, 0}};
    UINT pressed = 0;
    for (const auto& t : tests) {
        if (!read.op.empty() && t.test(read.op)) {
            pressed = t.button;
            break;
        }
    }
    // Goes through all the buttons so that the one pressed for the previous entry is released.
    // comparisonOperator_ takes the table's spelling, not the one read, so the next write stores
    // the table's form.
    for (const PanelOperator& op : kPanelOperators) {
        CheckDlgButton(op.id, op.id == pressed ? BST_CHECKED : BST_UNCHECKED);
        if (op.id == pressed)
            comparisonOperator_ = op.op;
    }
    auto* ifs = GetDlgItemAs<CComboBox>(kIfCombo);
    // A name that the list lacks gives -1, which leaves nothing selected.
    ifs->SetCurSel(ifs->FindStringExact(-1, read.name));
    SetDlgItemText(kValueEdit, read.value);
    CheckDlgButton(kIgnoreCaseCheck, read.ignoreCase ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kOffsetEdit, platform::Format(u"%d", row.current));
}

void CEditFieldVariables::ShowRowValues(const dataTable& row)
{
    // Without a document the texts cannot be converted, so the panel keeps what it shows.
    if (!m_document)
        return;
    const auto number = [&](UINT id, int value) { SetDlgItemText(id, platform::Format(u"%d", value)); };
    const auto text = [&](UINT id, const char* field, size_t bytes) {
        SetDlgItemText(id, WideFromNarrowForDocument(*m_document, RowText(field, bytes)));
    };
    const int kind = currentKind_;
    if (PanelKindIn(kind, {FieldKindDataArea, FieldKindDataBaseField, FieldKindSearchArea, FieldKindAddColumn,
                           FieldKindConditionalField, FieldKindConcatenated})) {
        number(kStartXEdit, row.start);
        number(kStartYEdit, row.width);
        number(kEndXEdit, row.increment);
        number(kEndYEdit, row.current);
    }
    if (kind == FieldKindDataArea)
        text(kLinePrefixEdit, row.contents, kPanelHalfBytes + 1);
    if (PanelKindIn(kind, {FieldKindConcatenated, FieldKindCalculation}))
        text(kTextEdit, row.contents, kPanelTextBytes + 1);
    if (PanelKindIn(kind, {FieldKindIncrementing, FieldKindIncrementingText})) {
        // The counter reuses the position fields: start is the initial value, increment the step,
        // and contents the prefix.
        number(kInitialEdit, row.start);
        number(kIncrementEdit, row.increment);
        text(kPrefixEdit, row.contents, kPanelHalfBytes + 1);
        text(kSuffixEdit, row.suffix, kPanelHalfBytes + 1);
    }
    if (PanelKindIn(kind, {FieldKindIncrementingText, FieldKindTextVariable}))
        number(kLengthEdit, row.width);
    if (kind == FieldKindConditionalField)
        ShowComparison(row);
    if (kind == FieldKindConditionalVariable)
        text(kConditionEdit, row.contents, kPanelConditionBytes);
    if (!PanelKindIn(kind, {FieldKindSearchArea, FieldKindDelimitedField, FieldKindConditionalField,
                            FieldKindCalculation, FieldKindConditionalVariable}))
        ShowExtraction(row);
}

// ---- edits

void CEditFieldVariables::OnNumberEdit(UINT id)
{
    // editNotifications_ is off while the panel sets texts itself; without this test, showing a
    // value could be taken for typing and written to the row.
    dataTable* row = CurrentRow();
    if (!editNotifications_ || !row)
        return;
    const CString typed = GetDlgItemText(id);
    // A text that is not a number is reported and left in the edit, while the row keeps its last
    // valid value.
    if (!IsNumericText(typed, true)) {
        ReportInvalidNumber(typed);
        return;
    }
    const int value = static_cast<int>(platform::ParseInteger(typed).value_or(0));
    // Handled apart from the table because one edit writes two fields: the counter restarts at the
    // new initial value, so current goes with start, and a rewind is requested.
    if (id == kInitialEdit) {
        if (row->start == value)
            return;
        TakeUndoSnapshot();
        row->start = row->current = value;
        m_rewindRequested = true;
        return;
    }
    for (const PanelNumberField& field : kPanelNumberFields) {
        if (field.id != id)
            continue;
        // Read through whichever pointer the entry sets. An equal value returns before the
        // snapshot, so setting a text to what the row already holds adds no undo step.
        const int old = field.wide ? row->*field.wide : field.narrow ? row->*field.narrow : row->*field.signedNarrow;
        if (old == value)
            return;
        TakeUndoSnapshot();
        if (field.wide)
            row->*field.wide = value;
        else if (field.narrow)
            row->*field.narrow = static_cast<uint16_t>(value);
        else
            row->*field.signedNarrow = static_cast<int16_t>(value);
        // A DataBase Field covers one line: its end line follows the start.
        if (id == kStartYEdit && currentKind_ == FieldKindDataBaseField) {
            // The snapshot above was taken before either write, so one undo restores both lines.
            // The flag is off while the end line's text is set, to keep that change from entering
            // this handler again, and it then gets its earlier value back rather than plain true.
            row->current = value;
            const bool notifications = editNotifications_;
            editNotifications_ = false;
            SetDlgItemText(kEndYEdit, platform::Format(u"%d", value));
            editNotifications_ = notifications;
        }
        return;
    }
}

void CEditFieldVariables::OnNumberSpin(UINT id, NMHDR& header, LRESULT& result)
{
    // A nonzero result stops the spin control from moving its own position; the number lives only
    // in the edit's text. This handler writes no row either: the new text reaches it through the
    // edit's change notification and OnNumberEdit.
    result = 1;
    const UINT editId = id - kSpinOffset;
    CWnd* edit = GetDlgItem(editId);
    if (!edit || !edit->IsWindowEnabled())
        return;
    const auto& change = static_cast<const NMUPDOWN&>(header);
    // Positions, the extraction position and the text length stay at 0 or
    // more, the extraction length and field number at 1 or more; the
    // counter's values and the offset are not bounded.
    int64_t value = platform::ParseInteger(GetDlgItemText(editId)).value_or(0) - change.iDelta;
    // The delta is subtracted, so -1 turns 5 into 6. An extraction length of 1 with a delta of 1
    // would become 0 and is raised to 1 again. A text that does not parse counts as 0 before the
    // step.
    if (editId == kExtractLengthEdit || editId == kSeparatorFieldEdit)
        value = std::max<int64_t>(value, 1);
    else if (editId != kInitialEdit && editId != kIncrementEdit && editId != kOffsetEdit)
        value = std::max<int64_t>(value, 0);
    SetDlgItemText(editId, platform::Format(u"%d", static_cast<int>(value)));
    InvalidateRect(nullptr, true);
}

void CEditFieldVariables::OnTextEditChange(UINT id)
{
    dataTable* row = CurrentRow();
    if (!editNotifications_ || !row || !m_document)
        return;
    const CString typed = GetDlgItemText(id);
    // The separator is compared and stored in its parsed form, so a different spelling that parses
    // to the same separator changes nothing and takes no snapshot.
    if (id == kSeparatorEdit) {
        const std::string stored = ParseSeparatorText(typed);
        if (RowText(row->extractSeparator, sizeof row->extractSeparator) == stored)
            return;
        TakeUndoSnapshot();
        SetRowText(row->extractSeparator, sizeof row->extractSeparator, stored);
        return;
    }
    // Any id other than the suffix and the separator lands in contents, which holds the line
    // prefix, the counter's prefix or the whole text, depending on the kind.
    char* field = id == kSuffixEdit ? row->suffix : row->contents;
    // The limits have to match those ShowRowValues reads with: the full size for the text edit,
    // half for prefixes and suffix.
    const size_t bytes = id == kTextEdit ? kPanelTextBytes : kPanelHalfBytes;
    // Converted before the comparison, so that old and new text are compared as the bytes the row
    // stores.
    const std::string narrow = NarrowFromWideForDocument(*m_document, typed);
    if (RowText(field, bytes + 1) == narrow)
        return;
    TakeUndoSnapshot();
    SetRowText(field, bytes + 1, narrow);
}

void CEditFieldVariables::OnTextEditLeave()
{
    // Keeps the last selection of the text edit after the focus has gone; start and end are equal
    // when there was only a caret.
    const auto [start, end] = GetDlgItemAs<CEdit>(kTextEdit)->GetSel();
    textSelectionStart_ = start;
    textSelectionEnd_ = end;
}

void CEditFieldVariables::OnSelectExtraction()
{
    dataTable* row = CurrentRow();
    const int position = GetDlgItemAs<CComboBox>(kExtractionList)->GetCurSel();
    if (!row || position < 0)
        return;
    // In the list of two, position 1 becomes mode 2. Position 0 is mode 0 in both lists.
    const int mode = PanelWithoutPosition(currentKind_) && position == 1 ? 2 : position;
    const bool notifications = editNotifications_;
    // ShowExtraction below sets the edits of the new mode; with the flag on, those texts would go
    // through the edit handlers as if typed.
    editNotifications_ = false;
    if (mode != row->extractMode)
        TakeUndoSnapshot();
    // Field number 0 means that no separator extraction has been set up, so a comma and field 1
    // are the start. A nonzero number keeps the separator and field from an earlier use of this
    // mode.
    if (mode == 2 && row->extractFieldNumber == 0) {
        SetRowText(row->extractSeparator, sizeof row->extractSeparator, ",");
        row->extractFieldNumber = 1;
    }
    // The same lower limit of 1 as in OnNumberSpin.
    if (mode == 1 && row->extractLength == 0)
        row->extractLength = 1;
    row->extractMode = mode;
    ShowExtraction(*row);
    editNotifications_ = notifications;
}

void CEditFieldVariables::OnRemoveSpaces()
{
    dataTable* row = CurrentRow();
    if (!row)
        return;
    TakeUndoSnapshot();
    // Flips the bit instead of reading the check box. The two agree because ShowExtraction sets
    // the box from this same bit, and as long as this runs once for each click.
    row->flags ^= kRowTrimExtraction;
}

// ---- comparison of a Conditional Field

void CEditFieldVariables::WriteComparison(bool snapshot)
{
    // Builds the whole comparison anew from the controls and comparisonOperator_, not from the
    // stored text, so the operator must be updated before the call.
    dataTable* row = CurrentRow();
    if (!row || !m_document)
        return;
    auto* ifs = GetDlgItemAs<CComboBox>(kIfCombo);
    // Nothing selected in the list counts as an empty name.
    const CString name = ifs->GetCurSel() >= 0 ? ifs->GetLBText(ifs->GetCurSel()) : CString();
    const CString text = ComposeFieldCondition(name, comparisonOperator_, GetDlgItemText(kValueEdit),
                                               IsDlgButtonChecked(kIgnoreCaseCheck) == BST_CHECKED);
    if (snapshot)
        TakeUndoSnapshot();
    SetRowText(row->contents, kPanelTextBytes + 1, NarrowFromWideForDocument(*m_document, text));
    // Set here because without a snapshot nothing else on this path marks the rows as changed.
    m_changed = true;
}

void CEditFieldVariables::OnOperatorButton(UINT id)
{
    // The kind is tested because the write replaces contents, which holds other text for other
    // kinds, such as a formula or a prefix.
    if (!editNotifications_ || currentKind_ != FieldKindConditionalField)
        return;
    // Makes the buttons exclusive. Clicking the pressed one again leaves it pressed and writes the
    // same operator.
    for (const PanelOperator& op : kPanelOperators) {
        CheckDlgButton(op.id, op.id == id ? BST_CHECKED : BST_UNCHECKED);
        if (op.id == id)
            comparisonOperator_ = op.op;
    }
    WriteComparison(false);
}

void CEditFieldVariables::OnComparisonChange()
{
    if (!editNotifications_ || currentKind_ != FieldKindConditionalField)
        return;
    // Unlike an operator click, each change that arrives here takes its own undo snapshot.
    WriteComparison(true);
}

// ---- the kind's own editor

void CEditFieldVariables::OnEditKind()
{
    // Three kinds have an editor of their own; for the others nothing happens. The two text
    // editors compare the result with the text from before and take the snapshot only for a real
    // change.
    dataTable* row = CurrentRow();
    if (!row || !m_document)
        return;
    if (currentKind_ == FieldKindConditionalVariable) {
        const CString text = WideFromNarrowForDocument(*m_document, RowText(row->contents, kPanelConditionBytes));
        CDataCondVarDlg dialog(this);
        dialog.document = m_document;
        dialog.mainFrame = GetMainFrame();
        // The dialog works on a list of texts; it gets one, and only the first is taken back.
        dialog.conditionTexts = {text};
        if (dialog.DoModal() != IDOK || dialog.conditionTexts.empty() || dialog.conditionTexts.front() == text)
            return;
        TakeUndoSnapshot();
        SetRowText(row->contents, kPanelConditionBytes, NarrowFromWideForDocument(*m_document, dialog.conditionTexts.front()));
        SetDlgItemText(kConditionEdit, dialog.conditionTexts.front());
    } else if (currentKind_ == FieldKindCalculation) {
        const CString formula = WideFromNarrowForDocument(*m_document, RowText(row->contents, kPanelTextBytes + 1));
        Workspace* ws = GetWorkspace();
        const bool batch = ws && ws->BatchCreation;
        CDataFormulaDlg dialog(this);
        dialog.m_document = m_document;
        dialog.m_formula = formula;
        const int result = dialog.DoModal();
        // Put back before the result is tested, so BatchCreation has its earlier value after
        // Cancel as well as after OK.
        if (ws)
            ws->BatchCreation = batch;
        if (result != IDOK || dialog.m_formula == formula)
            return;
        TakeUndoSnapshot();
        SetRowText(row->contents, kPanelTextBytes + 1, NarrowFromWideForDocument(*m_document, dialog.m_formula));
        const bool notifications = editNotifications_;
        // The text edit has its own change handler, which must not treat this formula as typed;
        // the row already holds it.
        editNotifications_ = false;
        SetDlgItemText(kTextEdit, dialog.m_formula);
        editNotifications_ = notifications;
    } else if (currentKind_ == FieldKindDelimitedField && m_listUsed) {
        // The editor gets the whole row table besides this row, so the lists are filled again from
        // the table and row is not used after the call.
        if (DefineDelimitedFields(*m_document, m_delimited, m_rows, *row, {})) {
            FillLists();
            m_changed = true;
        }
    }
}
