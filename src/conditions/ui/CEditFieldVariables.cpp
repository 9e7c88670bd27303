/*
 * Edits a document's table of fields and variables in a dialog that works on its own copy of the
 * rows. Opening copies the rows and fills the lists; choosing an entry finds its row by name,
 * makes it the current row and shows its values, and the control handlers then write into that
 * row. The handlers shown here take an undo snapshot before they change a row, which also marks
 * the dialog as changed. The document is written when the user agrees to save on Apply or OK. Two
 * notification flags keep the code's own updates of the controls from being taken for user input.
 */
#include "conditions/ui/CEditFieldVariables.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "core/ListHelpers.h"
#include "model/TextConversion.h"
#include "model/DataFieldTable.h"
#include "data/FieldReferenceMaintenance.h"
#include "data/FieldUse.h"
#include "files/DesignFormSettings.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "model/DataFileFormat.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using EditVariables = CEditFieldVariables;

// Counted in bytes of the narrow text, not in characters. Held as UTF-8, a name of two-byte
// letters reaches the limit after 63 of them, at 126 bytes.
constexpr size_t kEditVariablesNameBytes = 127;
// The texts with a placeholder go through FormatRuntime with one name as the argument, so each
// must keep exactly one %s.
constexpr const char16_t* kCannotRenameField = u"Cannot rename field %s";
constexpr const char16_t* kElementOfDelimitedField =
    u"Element of a Delimited Field must be deleted by editing the field '%s'";
constexpr const char16_t* kCannotDeleteField = u"Cannot delete field %s";
constexpr const char16_t* kDeleteVariable = u"Delete variable '%s'?";
constexpr const char16_t* kSaveChanges = u"Save changes?";
constexpr const char16_t* kReferenceToItself = u"Cannot reference variable '%s' to itself";
constexpr size_t kEditVariablesContentsBytes = 1023;

// A spin control has the id of its edit plus kSpinOffset, and the message map relies on that sum.
// The controls for extraction by position and by separator take up the same place in the Extract
// Field group, so just one set can be visible at a time.
const platform::DialogTemplate& EditVariablesTemplate()
{
    // The order of the fixed list texts is data. The positions in Case and Character Removal are
    // used directly as the transform's value, and the 13 Bar Code texts pair by position with
    // kEditVariablesBarcodeCodes, so a text added or moved there needs the same change in the
    // array. The Type, Extract and name combos start empty and are filled by code. Undo and Apply
    // start disabled until a snapshot enables them.
    static const platform::DialogTemplate kEditVariablesTemplate{EditVariables::IDD, u"Edit Variables", {0, 0, 480, 250}, {
        {ControlKind::Static, 0, u"Fields/Variables:", {7, 7, 140, 17}},
        {ControlKind::ListBox, EditVariables::kEntryList, u"", {7, 19, 140, 200}},
        {ControlKind::Static, 0,
         u"Click on a variable to select. Double click to rename. Icons to Add or Delete are above in top-right corner.",
         {7, 203, 140, 228}},
        {ControlKind::Static, 0, u"Variable:", {150, 21, 190, 31}},
        {ControlKind::ComboBox, EditVariables::kVariableCombo, u"", {192, 19, 323, 33}, ctl::DropList},
        {ControlKind::Static, 0, u"&If:", {150, 39, 190, 49}},
        {ControlKind::ComboBox, EditVariables::kIfCombo, u"", {192, 37, 323, 51}, ctl::DropList},
        {ControlKind::Static, 0, u"Type:", {150, 57, 190, 67}},
        {ControlKind::ComboBox, EditVariables::kKindList, u"", {192, 55, 323, 120}, ctl::DropList},
        {ControlKind::Static, 0, u"Case:", {150, 75, 190, 85}},
        {ControlKind::ComboBox, EditVariables::kCaseList, u"", {192, 73, 323, 140}, ctl::DropList,
         {u"None", u"Lower", u"Upper", u"Title"}},
        {ControlKind::Static, 0, u"Character Removal:", {150, 93, 190, 103}},
        {ControlKind::ComboBox, EditVariables::kRemovalList, u"", {192, 91, 323, 160}, ctl::DropList,
         {u"None", u"Leading & Trailing Spaces", u"Leading, Trailing & Duplicate Spaces", u"First & Last Characters",
          u"First & Last Matching Quotes"}},
        {ControlKind::Static, 0, u"Bar Code:", {150, 111, 190, 121}},
        {ControlKind::ComboBox, EditVariables::kBarcodeList, u"", {192, 109, 323, 200}, ctl::DropList,
         {u"None", u"2 Of 5 (checksum)", u"2 Of 5", u"Code39 (Full ASCII)", u"Code39 (Standard)", u"Code128 (compressed)",
          u"Code128 (uncompressed)", u"EAN8", u"EAN13", u"EAN128", u"PostNet", u"UPC A", u"2 Of 7"}},
        {ControlKind::Static, 0, u"Prefix:", {150, 129, 190, 139}},
        {ControlKind::Edit, EditVariables::kLinePrefixEdit, u"", {192, 127, 323, 141}},
        {ControlKind::Static, 0, u"Text:", {150, 147, 190, 157}},
        {ControlKind::Edit, EditVariables::kTextEdit, u"", {192, 145, 323, 175}, ctl::MultiLine},
        {ControlKind::Static, 0, u"Condition:", {150, 181, 190, 191}},
        {ControlKind::Edit, EditVariables::kConditionEdit, u"", {192, 179, 323, 193}, ctl::ReadOnly},
        {ControlKind::PushButton, EditVariables::kEditButton, u"Edit...", {273, 197, 323, 211}},
        {ControlKind::GroupBox, 0, u"Start Position", {330, 7, 400, 45}},
        {ControlKind::Edit, EditVariables::kStartXEdit, u"", {336, 19, 356, 31}},
        {ControlKind::Spin, EditVariables::kStartXEdit + EditVariables::kSpinOffset, u"", {356, 19, 364, 31}},
        {ControlKind::Edit, EditVariables::kStartYEdit, u"", {368, 19, 388, 31}},
        {ControlKind::Spin, EditVariables::kStartYEdit + EditVariables::kSpinOffset, u"", {388, 19, 396, 31}},
        {ControlKind::GroupBox, 0, u"End Position", {404, 7, 474, 45}},
        {ControlKind::Edit, EditVariables::kEndXEdit, u"", {410, 19, 430, 31}},
        {ControlKind::Spin, EditVariables::kEndXEdit + EditVariables::kSpinOffset, u"", {430, 19, 438, 31}},
        {ControlKind::Edit, EditVariables::kEndYEdit, u"", {442, 19, 462, 31}},
        {ControlKind::Spin, EditVariables::kEndYEdit + EditVariables::kSpinOffset, u"", {462, 19, 470, 31}},
        {ControlKind::Static, 0, u"Length:", {330, 51, 370, 61}},
        {ControlKind::Edit, EditVariables::kLengthEdit, u"", {372, 49, 402, 61}},
        {ControlKind::Spin, EditVariables::kLengthEdit + EditVariables::kSpinOffset, u"", {402, 49, 410, 61}},
        {ControlKind::Static, 0, u"Offset:", {414, 51, 440, 61}},
        {ControlKind::Edit, EditVariables::kOffsetEdit, u"", {442, 49, 466, 61}},
        {ControlKind::Spin, EditVariables::kOffsetEdit + EditVariables::kSpinOffset, u"", {466, 49, 474, 61}},
        {ControlKind::GroupBox, 0, u"Increment", {330, 65, 474, 113}},
        {ControlKind::Static, 0, u"Initial:", {336, 77, 366, 87}},
        {ControlKind::Edit, EditVariables::kInitialEdit, u"", {368, 75, 392, 87}},
        {ControlKind::Spin, EditVariables::kInitialEdit + EditVariables::kSpinOffset, u"", {392, 75, 400, 87}},
        {ControlKind::Static, 0, u"Increment:", {404, 77, 438, 87}},
        {ControlKind::Edit, EditVariables::kIncrementEdit, u"", {440, 75, 462, 87}},
        {ControlKind::Spin, EditVariables::kIncrementEdit + EditVariables::kSpinOffset, u"", {462, 75, 470, 87}},
        {ControlKind::Static, 0, u"Prefix:", {336, 95, 366, 105}},
        {ControlKind::Edit, EditVariables::kPrefixEdit, u"", {368, 93, 400, 105}},
        {ControlKind::Static, 0, u"Suffix:", {404, 95, 438, 105}},
        {ControlKind::Edit, EditVariables::kSuffixEdit, u"", {440, 93, 470, 105}},
        {ControlKind::GroupBox, 0, u"Extract Field", {330, 117, 474, 175}},
        {ControlKind::Static, 0, u"Type:", {336, 129, 366, 139}},
        {ControlKind::ComboBox, EditVariables::kExtractionList, u"", {368, 127, 470, 180}, ctl::DropList},
        {ControlKind::Static, 0, u"Position:", {336, 145, 366, 155}},
        {ControlKind::Edit, EditVariables::kExtractPositionEdit, u"", {368, 143, 388, 155}},
        {ControlKind::Spin, EditVariables::kExtractPositionEdit + EditVariables::kSpinOffset, u"", {388, 143, 396, 155}},
        {ControlKind::Static, 0, u"Length:", {400, 145, 430, 155}},
        {ControlKind::Edit, EditVariables::kExtractLengthEdit, u"", {432, 143, 462, 155}},
        {ControlKind::Spin, EditVariables::kExtractLengthEdit + EditVariables::kSpinOffset, u"", {462, 143, 470, 155}},
        {ControlKind::Static, 0, u"Separator character:", {336, 145, 396, 155}},
        {ControlKind::Edit, EditVariables::kSeparatorEdit, u"", {398, 143, 420, 155}},
        {ControlKind::Static, 0, u"Field:", {424, 145, 444, 155}},
        {ControlKind::Edit, EditVariables::kSeparatorFieldEdit, u"", {446, 143, 462, 155}},
        {ControlKind::Spin, EditVariables::kSeparatorFieldEdit + EditVariables::kSpinOffset, u"", {462, 143, 470, 155}},
        {ControlKind::CheckBox, EditVariables::kRemoveSpacesCheck, u"Remove Lead/Trail Spaces", {336, 159, 470, 171}},
        {ControlKind::GroupBox, 0, u"Functions", {330, 179, 474, 211}},
        {ControlKind::PushButton, EditVariables::kEqualButton, u"=", {334, 189, 352, 201}},
        {ControlKind::PushButton, EditVariables::kGreaterButton, u">", {354, 189, 372, 201}},
        {ControlKind::PushButton, EditVariables::kLessButton, u"<", {374, 189, 392, 201}},
        {ControlKind::PushButton, EditVariables::kGreaterEqualButton, u">=", {394, 189, 412, 201}},
        {ControlKind::PushButton, EditVariables::kLessEqualButton, u"<=", {414, 189, 432, 201}},
        {ControlKind::PushButton, EditVariables::kNotEqualButton, u"!=", {434, 189, 452, 201}},
        {ControlKind::PushButton, EditVariables::kContainsButton, u"IN", {454, 189, 472, 201}},
        {ControlKind::Edit, EditVariables::kValueEdit, u"", {330, 215, 420, 227}},
        {ControlKind::CheckBox, EditVariables::kIgnoreCaseCheck, u"I&gnore Case", {424, 215, 474, 227}},
        {ControlKind::PushButton, EditVariables::kUndoButton, u"Undo", {7, 231, 57, 245}, ctl::Disabled},
        {ControlKind::PushButton, IDOK, u"OK", {313, 231, 363, 245}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {368, 231, 418, 245}},
        {ControlKind::PushButton, EditVariables::kApplyButton, u"Apply", {423, 231, 473, 245}, ctl::Disabled},
    }};
    return kEditVariablesTemplate;
}

// The bar-code code of each Bar Code list position.
constexpr std::array<int, 13> kEditVariablesBarcodeCodes{0, 1, 10, 2, 11, 3, 4, 5, 6, 7, 8, 9, 12};

// Marks a row that is one element of a delimited field. Such a row is listed after the name of its
// field, cannot be deleted by itself, and new variables are inserted before the first of them.
bool EditVariablesIsElement(const dataTable& row)
{
    return (row.flags & kRowDelimitedLineField) != 0;
}

// System variables stay out of the entry list and out of "If:", but their names still count as
// taken when an entry is added or renamed.
bool EditVariablesIsSystem(const dataTable& row)
{
    return (row.flags & kRowSystemVariable) != 0;
}

}  // namespace

CEditFieldVariables::CEditFieldVariables(CWnd* parent) : CDialog(EditVariablesTemplate(), parent) {}

const MessageMap& CEditFieldVariables::ClassMessageMap()
{
    // Built once, on the first call, and chained to the map of CDialog. The range entries depend
    // on the numeric order of the control ids: renumbering a control can move it into or out of a
    // handler's range without any compile error, so check the ranges whenever an id changes.
    static const MessageMap map = MessageMapOf<EditVariables>(CDialog::ClassMessageMap())
                                      .Control(kEntryList, LBN_SELCHANGE, &EditVariables::OnSelectEntry)
                                      .Control(kKindList, CBN_SELCHANGE, &EditVariables::OnSelectKind)
                                      .Control(kVariableCombo, CBN_SELCHANGE, &EditVariables::OnSelectReference)
                                      .Control(kCaseList, CBN_SELCHANGE, &EditVariables::OnSelectTransform)
                                      .Control(kRemovalList, CBN_SELCHANGE, &EditVariables::OnSelectTransform)
                                      .Control(kBarcodeList, CBN_SELCHANGE, &EditVariables::OnSelectTransform)
                                      .Command(kApplyButton, &EditVariables::OnApply)
                                      .Command(kUndoButton, &EditVariables::OnUndo)
                                      .Command(kEditButton, &EditVariables::OnEditKind)
                                      .NotifyRange(kSpinOffset + kStartXEdit, kSpinOffset + kLengthEdit, UDN_DELTAPOS,
                                                   &EditVariables::OnNumberSpin)
                                      .Control(kExtractionList, CBN_SELCHANGE, &EditVariables::OnSelectExtraction)
                                      .Command(kRemoveSpacesCheck, &EditVariables::OnRemoveSpaces)
                                      .Control(kIfCombo, CBN_SELCHANGE, &EditVariables::OnComparisonChange)
                                      .Control(kValueEdit, EN_CHANGE, &EditVariables::OnComparisonChange)
                                      .Command(kIgnoreCaseCheck, &EditVariables::OnComparisonChange)
                                      .Control(kTextEdit, EN_KILLFOCUS, &EditVariables::OnTextEditLeave)
                                      .CommandRange(kLessEqualButton, kContainsButton, &EditVariables::OnOperatorButton)
                                      .CommandRange(kEqualButton, kNotEqualButton, &EditVariables::OnOperatorButton)
                                      .ControlRange(kStartXEdit, kEndXEdit, EN_CHANGE, &EditVariables::OnNumberEdit)
                                      .ControlRange(kStartYEdit, kStartYEdit, EN_CHANGE, &EditVariables::OnNumberEdit)
                                      .ControlRange(kEndYEdit, kOffsetEdit, EN_CHANGE, &EditVariables::OnNumberEdit)
                                      .ControlRange(kInitialEdit, kInitialEdit, EN_CHANGE, &EditVariables::OnNumberEdit)
                                      .ControlRange(kIncrementEdit, kLengthEdit, EN_CHANGE, &EditVariables::OnNumberEdit)
                                      .ControlRange(kExtractPositionEdit, kExtractLengthEdit, EN_CHANGE,
                                                    &EditVariables::OnNumberEdit)
                                      .ControlRange(kSeparatorFieldEdit, kSeparatorFieldEdit, EN_CHANGE,
                                                    &EditVariables::OnNumberEdit)
                                      .ControlRange(kSeparatorEdit, kSeparatorEdit, EN_CHANGE, &EditVariables::OnTextEditChange)
                                      .ControlRange(kPrefixEdit, kSuffixEdit, EN_CHANGE, &EditVariables::OnTextEditChange)
                                      .ControlRange(kTextEdit, kTextEdit, EN_CHANGE, &EditVariables::OnTextEditChange)
                                      .ControlRange(kLinePrefixEdit, kLinePrefixEdit, EN_CHANGE,
                                                    &EditVariables::OnTextEditChange);
    return map;
}

// The result of the lookup is dereferenced unchecked, so this may be called only while the
// dialog's window and its controls exist.
CListBox& CEditFieldVariables::EntryList() const
{
    return *GetDlgItemAs<CListBox>(kEntryList);
}

// Number of leading rows the dialog keeps out of its lists: 1 when the data places fields by
// column, DataState.prefix is not set and the table has a row, else 0. Code that turns a row index
// into a list position has to subtract it, and searches for entries start at it.
int CEditFieldVariables::SkippedRows() const
{
    if (!m_document || !IsLineData() || m_document->DataState.prefix)
        return 0;
    return m_rows.IsEmpty() ? 0 : 1;
}

// False without a document, so callers need no check of their own. Beyond the row offset it
// decides whether data fields may be renamed or deleted.
bool CEditFieldVariables::IsLineData() const
{
    return m_document && PlacesFieldsByColumn(m_document->DataState) != 0;
}

bool CEditFieldVariables::IsXmlData() const
{
    return m_document && GroupsFieldNames(m_document->DataState) != 0;
}

// Row names are narrow text whose decoding depends on the document; without one they are read as
// UTF-8. List texts are made by this method, so a comparison of a list text with a row must use it
// too, or names outside ASCII may fail to match.
CString CEditFieldVariables::NameOf(const dataTable& row) const
{
    return m_document ? WideFromNarrowForDocument(*m_document, RowName(row)) : WideFromUtf8(RowName(row));
}

// Exact, case-sensitive search that returns the first match or -1. Skipped rows are never found,
// and neither is the name of a delimited field unless a row bears the same name.
int CEditFieldVariables::FindRow(const CString& name) const
{
    for (int i = SkippedRows(); i < m_rows.GetSize(); ++i) {
        if (NameOf(m_rows[i]) == name)
            return i;
    }
    return -1;
}

// Finds the delimited field that owns an element, by the element's name. Returns an index into
// m_delimited, not a row, or -1.
int CEditFieldVariables::FindDelimitedField(const CString& elementName) const
{
    for (size_t i = 0; i < m_delimited.size(); ++i) {
        const CStringArray& elements = m_delimited[i].values;
        if (std::find(elements.begin(), elements.end(), elementName) != elements.end())
            return static_cast<int>(i);
    }
    return -1;
}

// Searches by the field's own name rather than by its elements. These names are decoded as UTF-8
// in every case, unlike row names, which go through the document's conversion in NameOf.
int CEditFieldVariables::FindDelimitedFieldNamed(const CString& name) const
{
    for (size_t i = 0; i < m_delimited.size(); ++i) {
        if (WideFromUtf8(RowText(m_delimited[i].name, sizeof m_delimited[i].name)) == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool CEditFieldVariables::OnInitDialog()
{
    CDialog::OnInitDialog();
    // From here on the edits go to this copy. The document keeps its rows until WriteBack, which
    // is why Cancel has nothing to restore.
    if (m_document)
        m_rows = m_document->DataState.fields.rows.Rows();
    FillLists();
    const int first = SkippedRows();
    int shown = -1;
    // Looks for the first row that is neither a system variable nor an element of a delimited
    // field. The search ends at the first system variable; if it finds nothing, the first row not
    // skipped is shown, without a selection being set for it here.
    for (int i = first; i < m_rows.GetSize() && shown < 0; ++i) {
        if (EditVariablesIsSystem(m_rows[i]))
            break;
        if (!EditVariablesIsElement(m_rows[i]))
            shown = i;
    }
    if (shown >= 0) {
        ShowEntry(shown, false);
        EntryList().SetCurSel(EntryList().FindStringExact(-1, NameOf(m_rows[shown])));
    } else if (first < m_rows.GetSize()) {
        ShowEntry(first, false);
    }
    GetDlgItem(kEntryList)->SetFocus();
    // Turned on last, so that filling the lists and showing the first entry do not run the
    // handlers that test these flags.
    listNotifications_ = true;
    editNotifications_ = true;
    // False tells the dialog manager that the focus has already been set, here to the entry list;
    // true would move it to the default control.
    return false;
}

// The entries: a delimited field's name before its first element, every
// row but the system variables; search areas also in "If:", fields and
// variables that are no search area in "Variable:".
void CEditFieldVariables::FillLists()
{
    CListBox& entries = EntryList();
    auto* variables = GetDlgItemAs<CComboBox>(kVariableCombo);
    auto* ifs = GetDlgItemAs<CComboBox>(kIfCombo);
    entries.ResetContent();
    variables->ResetContent();
    ifs->ResetContent();
    // Remembers which delimited fields have been listed. With elements A and B of one field, A
    // inserts the field's name and adds it to the list, while B finds it already in the set and
    // adds just itself.
    placedDelimited_.clear();
    for (int i = SkippedRows(); i < m_rows.GetSize(); ++i) {
        const dataTable& row = m_rows[i];
        const CString name = NameOf(row);
        if (EditVariablesIsElement(row)) {
            if (const int field = FindDelimitedField(name); field >= 0) {
                const auto& record = m_delimited[static_cast<size_t>(field)];
                const CString fieldName = WideFromUtf8(RowText(record.name, sizeof record.name));
                if (placedDelimited_.insert(fieldName).second)
                    entries.AddString(fieldName);
            }
        }
        if (!EditVariablesIsSystem(row)) {
            entries.AddString(name);
            if (row.isSearchArea)
                ifs->AddString(name);
        }
        if (!row.isSearchArea && (row.isDataField || row.isVariable))
            variables->AddString(name);
    }
    // The selection is found again by name, because positions shift when rows are added, removed
    // or restored by Undo. A name that is gone falls back to the first entry; an empty list gets
    // -1, no selection.
    int selected = m_selectedName.empty() ? -1 : entries.FindStringExact(-1, m_selectedName);
    if (selected < 0 && entries.GetCount() > 0)
        selected = 0;
    entries.SetCurSel(selected);
}

// Makes a row current and loads its kind, transforms, values and reference into the controls. With
// refill the lists are rebuilt first, as Undo needs after it has replaced the rows.
void CEditFieldVariables::ShowEntry(int row, bool refill)
{
    m_currentRow = row;
    if (refill)
        FillLists();
    // Filled on first use and then kept. An empty kindCodes_ is the sign that the Type list has
    // not been built yet.
    if (kindCodes_.empty())
        FillKindList();
    // The range is checked only after the row is stored and the lists are refilled. Undo after a
    // deletion passes -1: the list is rebuilt with the entries restored, and no values are shown.
    if (row < 0 || row >= m_rows.GetSize())
        return;
    // The old value is kept and put back rather than simply set to true, because this also runs
    // from OnInitDialog, where notifications are still off and must stay off until the end.
    const bool notifications = editNotifications_;
    editNotifications_ = false;
    dataTable& shown = m_rows[row];
    CString kindName;
    currentKind_ = ClassifyFieldDefinition(shown, IsLineData(), kindName);
    const auto found = std::find(kindCodes_.begin(), kindCodes_.end(), currentKind_);
    auto* kinds = GetDlgItemAs<CComboBox>(kKindList);
    // Kinds without an entry in the Type list fall back to position 0. The real kind remains in
    // currentKind_, so code must read it there and not from the combo.
    kinds->SetCurSel(found == kindCodes_.end() ? 0 : static_cast<int>(found - kindCodes_.begin()));
    // A row classified as a data field cannot be turned into another kind from here.
    kinds->EnableWindow(currentKind_ != FieldKindDataField);
    const VariableTransforms t = ReadVariableTransforms(shown);
    GetDlgItemAs<CComboBox>(kCaseList)->SetCurSel(t.caseChoice);
    GetDlgItemAs<CComboBox>(kRemovalList)->SetCurSel(t.characterRemoval);
    // The row holds a bar-code code and the combo needs a position, so the array is searched
    // backwards: code 10 is at position 2, code 2 at position 3. An unknown code shows as "None".
    const auto code = std::find(kEditVariablesBarcodeCodes.begin(), kEditVariablesBarcodeCodes.end(), t.barcodeCode);
    GetDlgItemAs<CComboBox>(kBarcodeList)
        ->SetCurSel(code == kEditVariablesBarcodeCodes.end() ? 0 : static_cast<int>(code - kEditVariablesBarcodeCodes.begin()));
    // Incrementing variables get neither case nor character removal; the text form of incrementing
    // loses just the case choice. The Bar Code list stays enabled for both.
    const bool transforms = currentKind_ != FieldKindIncrementing;
    GetDlgItem(kCaseList)->EnableWindow(transforms && currentKind_ != FieldKindIncrementingText);
    GetDlgItem(kRemovalList)->EnableWindow(transforms);
    ShowKindControls(currentKind_);
    ShowRowValues(shown);
    ShowReference();
    editNotifications_ = notifications;
    // Kinds edited in their own dialog open it at once.
    if (currentKind_ == FieldKindConditionalVariable || (currentKind_ == FieldKindDelimitedField && m_listUsed))
        OnEditKind();
}

void CEditFieldVariables::ShowReference()
{
    // Shows the variable a row refers to. Only the two variable kinds keep their reference in
    // sourceName, so for other kinds the combo is cleared instead of showing a leftover of the row
    // shown before.
    auto* references = GetDlgItemAs<CComboBox>(kVariableCombo);
    const bool referencing = currentKind_ == FieldKindVariable || currentKind_ == FieldKindTextVariable;
    if (!referencing || m_currentRow < 0 || m_currentRow >= m_rows.GetSize()) {
        references->SetCurSel(-1);
        return;
    }
    const CString name = WideFromNarrowForDocument(*m_document, RowText(m_rows[m_currentRow].sourceName,
                                                                        sizeof m_rows[m_currentRow].sourceName));
    references->SetCurSel(name.empty() ? -1 : FindComboStringNoCase(*references, name));
}

// Handles a pick in "Variable:". For a concatenated row the pick is inserted into the text as a
// reference; for other kinds it replaces the row's sourceName.
void CEditFieldVariables::OnSelectReference()
{
    auto* references = GetDlgItemAs<CComboBox>(kVariableCombo);
    const int index = references->GetCurSel();
    // Picks made by code while a row is being shown are ignored, and so is a pick without a valid
    // current row, as after a deletion, when m_currentRow is -1.
    if (!editNotifications_ || index < 0 || m_currentRow < 0 || m_currentRow >= m_rows.GetSize() || !m_document)
        return;
    const CString chosen = references->GetLBText(index);
    dataTable& row = m_rows[m_currentRow];
    const CString referenced = WideFromNarrowForDocument(*m_document, RowText(row.sourceName, sizeof row.sourceName));
    const bool referencedListed = !referenced.empty() && FindComboStringNoCase(*references, referenced) >= 0;
    // The row's own source counts if the combo lists it, otherwise the last variable picked in
    // this dialog. It is also what the combo goes back to when a self-reference is refused.
    const CString previous = referencedListed ? referenced : lastReference_;
    if (chosen == previous && !referencedListed)
        return;
    // Refused before the snapshot is taken, so the refusal leaves no undo step and does not mark
    // the dialog as changed.
    if (chosen == NameOf(row)) {
        MessageBox(platform::FormatRuntime(kReferenceToItself, chosen), CString(), MB_OK | MB_ICONEXCLAMATION);
        references->SetCurSel(previous.empty() ? -1 : FindComboStringNoCase(*references, previous));
        return;
    }
    TakeUndoSnapshot();
    if (currentKind_ == FieldKindConcatenated) {
        // At the Text edit's selection when it lost the focus, else at the end.
        CString text = GetDlgItemText(kTextEdit);
        // A reference is written as $$name. with the closing point. For the text AB with the caret
        // after A, picking City gives A$$City.B, and the caret is stored as 1 + 7 = 8, right
        // behind the point.
        const CString reference = platform::Format(u"$$%s.", chosen);
        size_t caret = text.size();
        if (textSelectionStart_ >= 0 && static_cast<size_t>(textSelectionStart_) <= text.size()) {
            // The stored selection may be older than the text, so its end is held between its
            // start and the text's length. A start that is negative or past the end is not used at
            // all, and the reference is appended.
            const size_t end = std::min(text.size(), static_cast<size_t>(std::max(textSelectionEnd_, textSelectionStart_)));
            text.replace(static_cast<size_t>(textSelectionStart_), end - static_cast<size_t>(textSelectionStart_), reference);
            caret = static_cast<size_t>(textSelectionStart_) + reference.size();
        } else {
            text += reference;
            caret = text.size();
        }
        SetRowText(row.contents, kEditVariablesContentsBytes + 1, NarrowFromWideForDocument(*m_document, text));
        // Setting the edit's text raises its change notification. The flag is off meanwhile, so
        // that this is not handled as typing by the user.
        const bool notifications = editNotifications_;
        editNotifications_ = false;
        SetDlgItemText(kTextEdit, text);
        editNotifications_ = notifications;
        // Collapses the selection to the end of the inserted reference, so a second pick without
        // returning to the edit goes behind the first instead of replacing something.
        textSelectionStart_ = textSelectionEnd_ = static_cast<int>(caret);
    } else {
        SetRowText(row.sourceName, kEditVariablesNameBytes + 1, NarrowFromWideForDocument(*m_document, chosen));
    }
    lastReference_ = chosen;
}

void CEditFieldVariables::FillKindList()
{
    auto* kinds = GetDlgItemAs<CComboBox>(kKindList);
    kinds->ResetContent();
    kindCodes_.clear();
    // Adds the text and its code together: kindCodes_ runs parallel to the list, and both
    // ShowEntry and OnSelectKind convert between position and kind through it. An entry added to
    // only one of them would shift every kind after it.
    const auto add = [&](const char16_t* text, int code) {
        kinds->AddString(text);
        kindCodes_.push_back(code);
    };
    // "Field" is left out when noDataCount is not 0, which moves the other entries up:
    // "Concatenated" is then at position 0 instead of 1. Never use fixed positions for the kinds.
    if (!m_document || m_document->DataState.noDataCount == 0)
        add(u"Field", FieldKindDataField);
    add(u"Concatenated", FieldKindConcatenated);
    add(u"Incrementing", FieldKindIncrementing);
    add(u"Variable", FieldKindVariable);
    add(u"Calculation", FieldKindCalculation);
}

// Gathers the transforms from the combos. A combo without a selection returns -1, which is raised
// to 0, the "None" entry.
VariableTransforms CEditFieldVariables::ShownTransforms() const
{
    VariableTransforms t;
    t.caseChoice = std::max(0, GetDlgItemAs<CComboBox>(kCaseList)->GetCurSel());
    t.characterRemoval = std::max(0, GetDlgItemAs<CComboBox>(kRemovalList)->GetCurSel());
    const int position = GetDlgItemAs<CComboBox>(kBarcodeList)->GetCurSel();
    // Translates the list position into the stored code, the reverse of the search in ShowEntry:
    // position 4, "Code39 (Standard)", gives 11. Position 0 and no selection both give 0.
    t.barcodeCode = position > 0 && position < static_cast<int>(kEditVariablesBarcodeCodes.size())
                        ? kEditVariablesBarcodeCodes[static_cast<size_t>(position)]
                        : 0;
    // This value has no combo among the transforms, so it is taken from the row's flag. Left at
    // its default, it could lose the row's setting when the transforms are written back.
    if (m_currentRow >= 0 && m_currentRow < m_rows.GetSize())
        t.removeSpaces = (m_rows[m_currentRow].flags & kRowTrimExtraction) != 0;
    return t;
}

// Gives the current row a new kind together with the transforms the controls show at that moment,
// not those last stored in the row.
void CEditFieldVariables::ApplyKind(int kind)
{
    if (m_currentRow < 0 || m_currentRow >= m_rows.GetSize())
        return;
    VariableTransforms t = ShownTransforms();
    ApplyVariableKind(m_rows[m_currentRow], kind, t);
}

void CEditFieldVariables::OnSelectKind()
{
    auto* kinds = GetDlgItemAs<CComboBox>(kKindList);
    int index = kinds->GetCurSel();
    if (!editNotifications_ || index < 0 || index >= static_cast<int>(kindCodes_.size()))
        return;
    // Delimited data has no plain fields to make: the next entry is taken.
    if (kindCodes_[static_cast<size_t>(index)] == FieldKindDataField && !IsLineData() && !IsXmlData() &&
        index + 1 < static_cast<int>(kindCodes_.size())) {
        // Moves the visible selection as well, so that list and kind agree: picking "Field" at
        // position 0 ends up as "Concatenated" at position 1.
        kinds->SetCurSel(++index);
    }
    const int kind = kindCodes_[static_cast<size_t>(index)];
    if (kind == currentKind_)
        return;
    // Taken while the row still has its old kind. After ApplyKind the snapshot would already hold
    // the new one, and Undo could not return to the old.
    TakeUndoSnapshot();
    currentKind_ = kind;
    ApplyKind(kind);
    if (m_currentRow >= 0 && m_currentRow < m_rows.GetSize())
        OnEditKind();
    ShowKindControls(kind);
    if ((kind == FieldKindVariable || kind == FieldKindTextVariable) && m_currentRow >= 0 && m_currentRow < m_rows.GetSize() && m_document) {
        dataTable& row = m_rows[m_currentRow];
        auto* references = GetDlgItemAs<CComboBox>(kVariableCombo);
        // The first entry is taken, but never the row itself: a variable
        // that refers to itself never ends its evaluation.
        const int first = references->GetCount() > 0 && references->GetLBText(0) == NameOf(row) ? 1 : 0;
        // The default is only for a row without a source. If the list starts with the row's own
        // name, first is 1 and a second entry is needed: with just that one entry, 1 > 1 fails and
        // the source stays empty. A source already present is kept and merely shown.
        if (row.sourceName[0] == 0 && references->GetCount() > first) {
            references->SetCurSel(first);
            SetRowText(row.sourceName, kEditVariablesNameBytes + 1,
                       NarrowFromWideForDocument(*m_document, references->GetLBText(first)));
        } else {
            ShowReference();
        }
    }
}

// Serves the Case, Character Removal and Bar Code lists alike, since each change ends up in the
// row's flags.
void CEditFieldVariables::OnSelectTransform()
{
    if (!editNotifications_ || m_currentRow < 0 || m_currentRow >= m_rows.GetSize())
        return;
    dataTable& row = m_rows[m_currentRow];
    VariableTransforms t = ShownTransforms();
    // The transforms are tried on a copy first. Picking the item that is already set leaves the
    // flags equal, and then no undo step is taken and the dialog does not count as changed.
    dataTable written = row;
    WriteVariableTransforms(written, t);
    if (written.flags == row.flags)
        return;
    TakeUndoSnapshot();
    m_rows[m_currentRow].flags = written.flags;
}

// Resolves the clicked text to a row. The position in the list cannot be used for this, because of
// the skipped row and the names of delimited fields, which have no row of their own.
void CEditFieldVariables::OnSelectEntry()
{
    if (!listNotifications_)
        return;
    CListBox& entries = EntryList();
    const int index = entries.GetCurSel();
    if (index < 0)
        return;
    const CString text = entries.GetText(index);
    int row = FindRow(text);
    if (row < 0) {
        // A delimited field shows its first element, the fields searched
        // from the last.
        for (auto it = m_delimited.rbegin(); it != m_delimited.rend() && row < 0; ++it) {
            if (WideFromUtf8(RowText(it->name, sizeof it->name)) == text && !it->values.empty())
                row = FindRow(it->values.front());
        }
    }
    if (row >= 0)
        ShowEntry(row, false);
    // Kept even if no row was found, since FillLists selects by this name the next time it
    // rebuilds the list.
    m_selectedName = text;
    // ShowEntry tests this flag to decide whether a delimited field opens its dialog. Set after
    // that call, it takes effect from the next entry shown.
    m_listUsed = true;
}

// The text enters the list before it is checked; OnEntryAdded takes it out again if the name is
// refused, so after this call the entry need not exist.
void CEditFieldVariables::AddEntry(const CString& text)
{
    const int index = EntryList().AddString(text);
    OnEntryAdded(index, text);
}

void CEditFieldVariables::RenameEntry(int index, const CString& text)
{
    CListBox& entries = EntryList();
    if (index < 0 || index >= entries.GetCount())
        return;
    const CString old = entries.GetText(index);
    // An empty new name is taken as a request to delete, with all the checks and the question that
    // deletion brings.
    if (text.empty()) {
        DeleteEntry(index);
        return;
    }
    // The list shows the new text before the rename is accepted. OnEntryRenamed gets the old text
    // as well, so that it can put it back on refusal.
    entries.DeleteString(index);
    entries.InsertString(index, text);
    OnEntryRenamed(index, old, text);
}

// The target is the position the entry has afterwards, since it is removed before it is inserted.
// Moving 0 to 2 in A, B, C leaves B, C and then gives B, C, A.
void CEditFieldVariables::MoveEntry(int from, int to)
{
    CListBox& entries = EntryList();
    if (from < 0 || from >= entries.GetCount() || to < 0 || to >= entries.GetCount() || from == to)
        return;
    const CString text = entries.GetText(from);
    entries.DeleteString(from);
    entries.InsertString(to, text);
    entries.SetCurSel(to);
    OnEntryMoved(from, to);
}

void CEditFieldVariables::DeleteEntry(int index)
{
    CListBox& entries = EntryList();
    if (index < 0 || index >= entries.GetCount())
        return;
    // The row is removed inside the query, once the user agrees; the list entry goes only after
    // that, so a refusal leaves list and rows as they were.
    if (QueryDeleteEntry(index, entries.GetText(index)))
        entries.DeleteString(index);
}

void CEditFieldVariables::OnEntryAdded(int index, const CString& text)
{
    CListBox& entries = EntryList();
    const auto refuse = [&] { entries.DeleteString(index); };
    if (!IsValidFieldName(text, IsXmlData())) {
        MessageBox(platform::LoadString(18024), CString(), MB_OK | MB_ICONEXCLAMATION);
        refuse();
        return;
    }
    // An empty name that passes the check above is dropped without a message.
    if (text.empty()) {
        refuse();
        return;
    }
    const std::string narrow = m_document ? NarrowFromWideForDocument(*m_document, text, kEditVariablesNameBytes + 1)
                                          : platform::Utf16ToUtf8(text);
    // The name is cut to its stored length before the comparison below. Two long names that differ
    // only after byte 127 would be stored the same, so they must count as duplicates here.
    const std::string name = narrow.substr(0, kEditVariablesNameBytes);
    // Starts at 0 and not at SkippedRows, so the names of the skipped row and of the system
    // variables, which the list does not show, are refused too.
    for (int i = 0; i < m_rows.GetSize(); ++i) {
        if (RowName(m_rows[i]) == name) {
            MessageBox(platform::FormatRuntime(platform::LoadString(18023), text), CString(),
                       MB_OK | MB_ICONEXCLAMATION);
            refuse();
            return;
        }
    }
    // New variables go before the system variables and the elements of
    // delimited fields at the end of the table.
    int at = m_rows.GetSize();
    for (int i = 0; i < m_rows.GetSize(); ++i) {
        if (EditVariablesIsSystem(m_rows[i]) || EditVariablesIsElement(m_rows[i])) {
            at = i;
            break;
        }
    }
    // The new row's place becomes current before the snapshot, because the snapshot compares the
    // current row with that of the last step to decide whether to start a new one. The rows are
    // copied before the insertion, so Undo removes the new variable.
    m_currentRow = at;
    TakeUndoSnapshot();
    dataTable row;
    SetRowName(row, name);
    row.isVariable = 1;
    m_rows.InsertAt(at, row);
    // Rows before the insertion point have one list entry each, apart from the skipped one. With
    // one skipped row and the first system variable at row 4, the new row is 4 and its list
    // position 3.
    const int place = at - SkippedRows();
    if (index > place) {
        // The entry is taken from where AddString put it to the place that matches its row.
        // Without the flag, a selection notification during the move could run OnSelectEntry
        // halfway through.
        listNotifications_ = false;
        entries.DeleteString(index);
        entries.InsertString(place, text);
        entries.SetCurSel(place);
        listNotifications_ = true;
    }
    m_addedNames.push_back(text);
    m_selectedName = text;
}

// Checks a rename that the list already shows and then writes it to the row. Every refusal goes
// through showOld, so that list and table keep the same name.
void CEditFieldVariables::OnEntryRenamed(int index, const CString& oldText, const CString& newText)
{
    CListBox& entries = EntryList();
    const auto showOld = [&] {
        entries.DeleteString(index);
        entries.InsertString(index, oldText);
    };
    if (!IsValidFieldName(newText, IsXmlData())) {
        MessageBox(platform::LoadString(18024), CString(), MB_OK | MB_ICONEXCLAMATION);
        showOld();
        return;
    }
    for (int i = 0; i < m_rows.GetSize(); ++i) {
        const CString name = NameOf(m_rows[i]);
        if (name == newText) {
            MessageBox(platform::FormatRuntime(platform::LoadString(18023), newText), CString(),
                       MB_OK | MB_ICONEXCLAMATION);
            showOld();
            return;
        }
        // Data fields keep their names unless the data places fields by column. The test is made
        // in the same pass as the search for duplicates, so whichever row matches first decides
        // the message.
        if (name == oldText && m_rows[i].isDataField && !IsLineData()) {
            MessageBox(platform::FormatRuntime(kCannotRenameField, oldText), CString(), MB_OK | MB_ICONSTOP);
            showOld();
            return;
        }
    }
    CString name = newText;
    // A name in use is changed only after the user confirms. Otherwise surrounding blanks and tabs
    // are cut, so "  City " becomes "City", and the list entry is replaced if that altered it.
    if (m_document && IsFieldNameInUse(*m_document, oldText)) {
        if (MessageBox(platform::LoadString(18138), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            showOld();
            return;
        }
    } else if (name != oldText) {
        const auto first = name.find_first_not_of(u" \t");
        const auto last = name.find_last_not_of(u" \t");
        name = first == CString::npos ? CString() : name.substr(first, last - first + 1);
        if (name != newText) {
            entries.DeleteString(index);
            entries.InsertString(index, name);
        }
    }
    const int found = FindRow(oldText);
    if (found >= 0)
        m_currentRow = found;
    if (m_currentRow < 0 || m_currentRow >= m_rows.GetSize())
        return;
    // Comes after all the refusals, so a rejected rename neither adds an undo step nor enables
    // Apply.
    TakeUndoSnapshot();
    const std::string narrow = m_document ? NarrowFromWideForDocument(*m_document, name, kEditVariablesNameBytes + 1)
                                          : platform::Utf16ToUtf8(name);
    SetRowName(m_rows[m_currentRow], narrow.substr(0, kEditVariablesNameBytes));
    m_selectedName = name;
}

void CEditFieldVariables::OnEntryMoved(int from, int to)
{
    // Only the list's order changes; the rows keep theirs.
    if (from != to)
        TakeUndoSnapshot();
}

// Decides whether an entry may go and, if so, removes its data as well; only the list entry is
// left to the caller. True therefore means the rows have already changed.
bool CEditFieldVariables::QueryDeleteEntry(int index, const CString& text)
{
    if (index < 0 || index >= EntryList().GetCount())
        return false;
    const int row = FindRow(text);
    // A text that names a row is treated as that row; just when there is none is it looked up as a
    // delimited field. The code below relies on exactly one of the two being valid.
    const int field = row < 0 ? FindDelimitedFieldNamed(text) : -1;
    if (row < 0 && field < 0)
        return false;
    if (m_document) {
        CStringArray names;
        if (row >= 0)
            names.push_back(text);
        else
            names = m_delimited[static_cast<size_t>(field)].values;
        // Deleting a delimited field deletes its elements, so each of them is checked. One element
        // in use is enough to refuse the whole field.
        for (const CString& name : names) {
            if (IsFieldNameInUse(*m_document, name)) {
                MessageBox(platform::LoadString(18000), CString(), MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
        }
    }
    // An element belongs to its delimited field and cannot go alone; the message names the owner,
    // or an empty name if no field lists the element.
    if (row >= 0 && EditVariablesIsElement(m_rows[row])) {
        const int owner = FindDelimitedField(text);
        const CString ownerName =
            owner >= 0 ? WideFromUtf8(RowText(m_delimited[static_cast<size_t>(owner)].name,
                                              sizeof m_delimited[static_cast<size_t>(owner)].name))
                       : CString();
        MessageBox(platform::FormatRuntime(kElementOfDelimitedField, ownerName), CString(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (row >= 0 && m_rows[row].isDataField && !IsLineData()) {
        MessageBox(platform::FormatRuntime(kCannotDeleteField, text), CString(), MB_OK | MB_ICONSTOP);
        return false;
    }
    if (MessageBox(platform::FormatRuntime(kDeleteVariable, text), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // The step is kept before the rows change, so that Undo brings them back.
    m_currentRow = row >= 0 ? row : -2 - field;
    // For a delimited field the current row is -2 - field: field 0 gives -2, field 3 gives -5.
    // This can be neither a row index nor -1, so the snapshot sees each field as a target of its
    // own.
    TakeUndoSnapshot();
    if (row >= 0) {
        // Read before RemoveAt, because afterwards the index belongs to the next row or lies past
        // the end.
        const bool extracted = m_rows[row].extractMode != 0;
        m_rows.RemoveAt(row);
        if (extracted) {
            // An extracted row may also be named in a delimited field's values. The name is
            // removed there too, or FindDelimitedField would go on finding an element that has no
            // row.
            for (delimited_record& record : m_delimited) {
                auto& elements = record.values;
                if (const auto it = std::find(elements.begin(), elements.end(), text); it != elements.end())
                    elements.erase(it);
            }
        }
    } else {
        RemoveDelimitedField(field);
    }
    // No row is current until another entry is shown; the handlers test for this and ignore edits
    // meanwhile.
    m_currentRow = -1;
    return true;
}

void CEditFieldVariables::RemoveDelimitedField(int field)
{
    // A copy, not a reference: the erase below destroys the record, and its names are still needed
    // to find the rows.
    const CStringArray elements = m_delimited[static_cast<size_t>(field)].values;
    m_delimited.erase(m_delimited.begin() + field);
    // Runs from the end, so that removing a row does not shift those still to be visited.
    // Forwards, the row after each removed one would be skipped.
    for (int i = m_rows.GetSize() - 1; i >= 0; --i) {
        if (std::find(elements.begin(), elements.end(), NameOf(m_rows[i])) != elements.end())
            m_rows.RemoveAt(i);
    }
}

// Must be called before the change, since it stores the rows as they are now. The buttons are
// enabled even when no new copy is needed.
void CEditFieldVariables::TakeUndoSnapshot()
{
    // Successive edits of the same row share one step: only the first stores a copy, so a single
    // Undo takes back the whole run. Changing to another row, or an empty ring, starts a new step.
    if (m_currentRow != undoRow_ || undoWrite_ < 0) {
        undoWrite_ = (undoWrite_ + 1) % kUndoSlots;
        // The boundary is the slot before the oldest usable step. When writing reaches it, it
        // moves on by one and the oldest step is lost, so the ring holds at most kUndoSlots - 1
        // steps.
        if (undoWrite_ == undoBoundary_)
            undoBoundary_ = (undoBoundary_ + 1) % kUndoSlots;
        undo_[static_cast<size_t>(undoWrite_)] = {m_rows, m_addedNames};
        undoRow_ = m_currentRow;
    }
    m_changed = true;
    EnableUndoButtons(true);
}

void CEditFieldVariables::OnUndo()
{
    // Nothing is left to undo: either no step was ever stored or the write position has come back
    // to the boundary.
    if (undoWrite_ < 0 || undoWrite_ == undoBoundary_) {
        EnableUndoButtons(false);
        undoWrite_ = -1;
        undoRow_ = -1;
        undoBoundary_ = 0;
        return;
    }
    const UndoSlot& slot = undo_[static_cast<size_t>(undoWrite_)];
    m_rows = slot.rows;
    m_addedNames = slot.addedNames;
    // Adding kUndoSlots - 1 steps back by one without a negative operand, whose remainder would be
    // negative in C++: from slot 0 this gives the last slot.
    undoWrite_ = (undoWrite_ + kUndoSlots - 1) % kUndoSlots;
    // Makes the next edit store a fresh step even if it concerns the same row, because the copy
    // for that row has just been used up.
    undoRow_ = -1;
    m_changed = undoWrite_ != undoBoundary_;
    EnableUndoButtons(m_changed);
    listNotifications_ = false;
    // The restored table may be shorter than the present one, so the row is limited to its last
    // index. The list is rebuilt as well, with its notifications off, so that the new selection
    // does not count as a click.
    ShowEntry(std::min(m_currentRow, m_rows.GetSize() - 1), true);
    listNotifications_ = true;
}

void CEditFieldVariables::EnableUndoButtons(bool enabled)
{
    GetDlgItem(kApplyButton)->EnableWindow(enabled);
    GetDlgItem(kUndoButton)->EnableWindow(enabled);
}

// Empties the ring. With the boundary in the last slot, the first snapshot goes to slot 0, and
// undoing it steps back to the last slot, which equals the boundary and so reads as empty.
void CEditFieldVariables::ResetUndoRing()
{
    undoWrite_ = -1;
    undoBoundary_ = kUndoSlots - 1;
    undoRow_ = -1;
    EnableUndoButtons(false);
}

// The document holds the rows twice, in its data state and in the definition of its data settings.
// Both are set here so that they cannot differ.
void TakeEditedFieldRows(CDravikDoc& doc, const OCArray<dataTable>& rows)
{
    doc.DataState.fields.rows = rows;
    doc.DataSettings.definition.fields = rows;
}

// Returns true only when the document was written. No changes, no document and the answer No all
// give false, and OnOK depends on that.
bool CEditFieldVariables::WriteBack(bool closing)
{
    if (!m_changed || !m_document)
        return false;
    if (MessageBox(kSaveChanges, CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CDravikDoc& doc = *m_document;
    // The rows go in first: the pruning, the rebinding and the reload of the record below all take
    // the document and must find the new table there.
    TakeEditedFieldRows(doc, m_rows);
    // The copy appends: the form's own descriptions go first.
    FreeDelimitedRecords(doc.DelimitedRecords);
    CopyDelimitedRecords(doc.DelimitedRecords, m_delimited);
    PruneFieldStrings(doc);
    RebindImageFields(doc);
    RebindDataBoxFields(doc, doc.GetFirstView() != nullptr);
    if (CMainFrame* frame = GetMainFrame())
        frame->BuildChangingFieldsDropDown(doc);
    // A changed Initial value starts the records again; the opener rewinds
    // the view's records then instead of reloading this one.
    if (!(closing && m_rewindRequested && doc.GetFirstView()))
        doc.LoadCurrentDataRecord(true, true);
    // The document is marked as modified and its view redrawn only after all the parts have been
    // updated, so the repaint works with the finished state.
    doc.SetModifiedFlag(true);
    if (CView* view = doc.GetFirstView())
        view->InvalidateRect(nullptr);
    return true;
}

void CEditFieldVariables::OnApply()
{
    WriteBack(false);
    m_changed = false;
    // Earlier steps are dropped after Apply, so Undo goes back no further than this point.
    ResetUndoRing();
}

void CEditFieldVariables::OnOK()
{
    // m_changed stays true after OK only if the document was really written. The answer No clears
    // it, and the dialog still closes with IDOK.
    if (m_changed && !WriteBack(true))
        m_changed = false;
    EndDialog(IDOK);
}

void CEditFieldVariables::OnCancel()
{
    // No keeps the dialog open.
    if (m_changed && MessageBox(platform::LoadString(33216), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Closing is enough to discard the edits, as they were made in the dialog's own rows; whatever
    // an earlier Apply saved stays in the document.
    EndDialog(IDCANCEL);
}
