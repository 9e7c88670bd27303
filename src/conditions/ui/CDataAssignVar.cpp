/*
 * Runs a modal dialog that takes a variable name and a value, previews that value merged with the
 * current record, and can attach a conditional bookmark with a field, colour and style. The
 * members are both input and output: OnInitDialog loads the controls from them and the handlers
 * write choices straight back. Typing in the two combo boxes is read after a short timer delay,
 * while a list pick or loss of focus is taken at once. A pending flag per box marks text not yet
 * read, and closing by OK or Cancel first collects such text and stops the timers.
 */
#include "conditions/ui/CDataAssignVar.h"

#include "colours/ui/CMYKPopupColorWell.h"

#include "model/TextConversion.h"
#include "data/DocumentRecord.h"
#include "data/MergeDataFields.h"
#include "model/dataTable.h"
#include "formula/ui/CDataFormulaDlg.h"
#include "model/CDravikDoc.h"
#include "model/DataFileFormat.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "richtext/ui/ColourWell.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using AssignVar = CDataAssignVar;

// Limits the merged preview text alone; valueText itself is not cut to this size.
constexpr size_t kAssignActualCapacity = 512;
// These controls are shown and enabled as one group by the bookmark check box, so a control added
// to that group must be listed here too.
constexpr UINT kBookmarkControls[] = {AssignVar::kBookmarkGroup, AssignVar::kFieldLabel, AssignVar::kFieldList, AssignVar::kColorLabel,
                                      AssignVar::kColorButton,   AssignVar::kStyleLabel, AssignVar::kStyleList};

const platform::DialogTemplate& CDataAssignVarTemplate()
{
    // The order of the style entries matters because the list index is what bookmarkStyle stores:
    // 0 is Regular, 1 Italic, 2 Bold and 3 Bold-Italic. OK starts disabled and is enabled once
    // there is a name.
    static const platform::DialogTemplate kCDataAssignVarTemplate{AssignVar::IDD, u"Set Variable To A Value", {0, 0, 280, 200}, {
        {ControlKind::Static, 0, u"&Name:", {7, 9, 40, 19}},
        {ControlKind::ComboBox, AssignVar::kNameBox, u"", {45, 7, 220, 100}, ctl::DropDown | ctl::Sorted},
        {ControlKind::Static, 0, u"&Value:", {7, 27, 40, 37}},
        {ControlKind::ComboBox, AssignVar::kValueBox, u"", {45, 25, 220, 120}, ctl::DropDown},
        {ControlKind::PushButton, AssignVar::kEditFormula, u"Edit...", {225, 25, 273, 39}},
        {ControlKind::Static, 0, u"Actual:", {7, 45, 40, 55}},
        {ControlKind::Edit, AssignVar::kActualEdit, u"", {45, 43, 273, 57}, ctl::Disabled},
        {ControlKind::Static, 0,
         u"If Name is not currently defined, it will automatically be created on close of dialog.  Name field must "
         u"have something declared. Value can also be a field/variable when surrounded by $$ and <period>.",
         {7, 62, 273, 90}},
        {ControlKind::CheckBox, AssignVar::kDefineBookmark, u"&Define Bookmark", {7, 96, 120, 106}},
        {ControlKind::GroupBox, AssignVar::kBookmarkGroup, u"Conditional Bookmark", {7, 110, 273, 172}},
        {ControlKind::Static, AssignVar::kFieldLabel, u"&Field:", {14, 124, 50, 134}},
        {ControlKind::ComboBox, AssignVar::kFieldList, u"", {55, 122, 200, 200}, ctl::DropList},
        {ControlKind::Static, AssignVar::kColorLabel, u"&Color:", {14, 140, 50, 150}},
        {ControlKind::PushButton, AssignVar::kColorButton, u"", {55, 138, 100, 152}, ctl::OwnerDraw},
        {ControlKind::Static, AssignVar::kStyleLabel, u"&Style:", {14, 156, 50, 166}},
        {ControlKind::ComboBox, AssignVar::kStyleList, u"", {55, 154, 200, 220}, ctl::DropList,
         {u"Regular", u"Italic", u"Bold", u"Bold-Italic"}},
        {ControlKind::PushButton, IDOK, u"OK", {160, 179, 210, 193}, ctl::DefaultButton | ctl::Disabled},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {220, 179, 273, 193}},
    }};
    return kCDataAssignVarTemplate;
}

}  // namespace

CDataAssignVar::CDataAssignVar(CWnd* parent) : CDialog(CDataAssignVarTemplate(), parent) {}

const MessageMap& CDataAssignVar::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<AssignVar>(CDialog::ClassMessageMap())
                                      .Control(kNameBox, CBN_SELCHANGE, &AssignVar::OnSelectName)
                                      .Control(kNameBox, CBN_EDITCHANGE, &AssignVar::OnTypeName)
                                      .Control(kNameBox, CBN_KILLFOCUS, &AssignVar::OnLeaveName)
                                      .Control(kValueBox, CBN_SELCHANGE, &AssignVar::OnSelectValue)
                                      .Control(kValueBox, CBN_EDITCHANGE, &AssignVar::OnTypeValue)
                                      .Control(kValueBox, CBN_KILLFOCUS, &AssignVar::OnLeaveValue)
                                      .Command(kEditFormula, &AssignVar::OnEditFormula)
                                      .Command(kDefineBookmark, &AssignVar::OnDefineBookmark)
                                      .Command(kColorButton, &AssignVar::OnColorButton)
                                      .Control(kFieldList, CBN_SELCHANGE, &AssignVar::OnSelectBookmarkField)
                                      .Control(kStyleList, CBN_SELCHANGE, &AssignVar::OnSelectStyle)
                                      .Message(kColorChosenMessage, &AssignVar::OnColorChosen);
    return map;
}

// Fills the lists before restoring the earlier choices, since a bookmark field can be selected
// only after its row has been added. Handlers that test initialised_ ignore notifications until
// the last step sets it.
bool CDataAssignVar::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(kDefineBookmark, defineBookmark ? BST_CHECKED : BST_UNCHECKED);
    colourButton_.SubclassDlgItem(kColorButton, this);
    colourButton_.SetColor(bookmarkColor);
    colourWell_ = MakeCmykColourWell(this, kColorButton, bookmarkColor);
    ShowBookmarkControls();
    auto* names = GetDlgItemAs<CComboBox>(kNameBox);
    auto* values = GetDlgItemAs<CComboBox>(kValueBox);
    auto* fields = GetDlgItemAs<CComboBox>(kFieldList);
    if (document) {
        const DataFileState& data = document->DataState;
        const bool skipFirst = LeadsWithEntireRecordRow(data);
        const auto& rows = data.fields.rows;
        // When the data leads with an entire-record row, row 0 is left out of all three lists.
        for (int i = skipFirst ? 1 : 0; i < rows.GetSize(); ++i) {
            const dataTable& row = rows[i];
            const CString name = WideFromNarrowForDocument(*document, RowName(row));
            if (row.isDataField || row.isVariable) {
                fields->AddString(name);
                values->AddString(name);
            }
            // Only variables that are neither data fields nor system variables are offered as
            // names to assign. A system variable therefore appears among the values and bookmark
            // fields but not here.
            if (row.isVariable && !row.isDataField && !(row.flags & kRowSystemVariable))
                names->AddString(name);
        }
    }
    GetDlgItemAs<CComboBox>(kStyleList)->SetCurSel(bookmarkStyle);
    // A field that is no longer in the list gives -1, which leaves the list without a selection.
    if (defineBookmark)
        fields->SetCurSel(fields->FindStringExact(-1, bookmarkField));
    // The name is set as text and not as a selection, so one that isn't in the list yet is still
    // shown.
    if (!variableName.empty())
        names->SetWindowText(variableName);
    if (!valueText.empty()) {
        values->SetWindowText(valueText);
        UpdateActualValue();
    }
    UpdateFormulaButton();
    UpdateOkButton();
    initialised_ = true;
    return true;
}

void CDataAssignVar::ShowBookmarkControls()
{
    // Hiding alone would not stop a control's access key from working, so the group is disabled as
    // well.
    for (const UINT id : kBookmarkControls) {
        GetDlgItem(id)->ShowWindow(defineBookmark ? SW_SHOW : SW_HIDE);
        GetDlgItem(id)->EnableWindow(defineBookmark != 0);
    }
}

// Formula editing is offered for names whose row carries the calculation flag. A name the document
// doesn't have leaves the button in its present state.
void CDataAssignVar::UpdateFormulaButton()
{
    if (!document)
        return;
    const int index = document->FindDataFieldIndex(variableName);
    if (index >= 0)
        GetDlgItem(kEditFormula)->EnableWindow((document->DataState.fields.rows[index].flags & kRowCalculation) != 0);
}

void CDataAssignVar::UpdateOkButton() { GetDlgItem(IDOK)->EnableWindow(!variableName.empty()); }

// Shows what valueText becomes for the current record, using the main workspace when the caller
// set none. Without a document or any workspace the raw text is shown unmerged.
void CDataAssignVar::UpdateActualValue()
{
    CString actual = valueText;
    Workspace* ws = workspace ? workspace : GetWorkspace();
    if (document && ws) {
        DocumentRecord record(*document, *ws);
        actual = MergeDataFieldsIntoText(record.Fields(), valueText, kAssignActualCapacity, false, nullptr);
    }
    SetDlgItemText(kActualEdit, actual);
}

void CDataAssignVar::OnSelectName()
{
    if (!initialised_)
        return;
    // Drops a waiting typed edit, which would otherwise be read later and replace this pick.
    KillTimer(kNameTimer);
    namePending_ = false;
    auto* names = GetDlgItemAs<CComboBox>(kNameBox);
    if (names->GetCurSel() < 0) {
        GetDlgItem(kEditFormula)->EnableWindow(true);
        return;
    }
    // Read from the list because the edit part of a combo box does not hold the new choice yet
    // when the selection notification arrives.
    variableName = names->GetLBText(names->GetCurSel());
    UpdateFormulaButton();
    UpdateActualValue();
    UpdateOkButton();
}

void CDataAssignVar::OnTypeName()
{
    if (!initialised_)
        return;
    namePending_ = true;
    // Setting a timer that is already running restarts it, so the name is read once typing pauses
    // and not after each key.
    SetTimer(kNameTimer, kTypingDelay);
}

// Takes the name from the box; reached on loss of focus, from the timer and from ReadPending.
// Clearing the flag first makes a timer tick still to come skip the read.
void CDataAssignVar::OnLeaveName()
{
    if (!initialised_)
        return;
    namePending_ = false;
    variableName = GetDlgItemText(kNameBox);
    UpdateFormulaButton();
    UpdateActualValue();
    UpdateOkButton();
}

void CDataAssignVar::OnSelectValue()
{
    if (!initialised_)
        return;
    KillTimer(kValueTimer);
    valuePending_ = false;
    auto* values = GetDlgItemAs<CComboBox>(kValueBox);
    const int index = values->GetCurSel();
    const CString name = index >= 0 ? values->GetLBText(index) : CString();
    // Puts the picked name in the form the merge recognises: picking Total gives "$$Total.", and
    // the preview then shows its value for the record. No selection gives an empty value.
    valueText = name.empty() ? CString() : platform::Format(u"$$%s.", name);
    UpdateActualValue();
}

void CDataAssignVar::OnTypeValue()
{
    if (!initialised_)
        return;
    valuePending_ = true;
    SetTimer(kValueTimer, kTypingDelay);
}

void CDataAssignVar::OnLeaveValue()
{
    if (!initialised_)
        return;
    valuePending_ = false;
    valueText = GetDlgItemText(kValueBox);
    UpdateActualValue();
}

void CDataAssignVar::OnTimer(UINT_PTR id)
{
    // Windows timers repeat, so stopping it first makes each delay fire once.
    KillTimer(id);
    if (id == kNameTimer && namePending_)
        OnLeaveName();
    else if (id == kValueTimer && valuePending_)
        OnLeaveValue();
    else
        CDialog::OnTimer(id);
}

// Collects typed text whose delay has not run out, then stops both timers so that neither fires
// while the dialog closes.
void CDataAssignVar::ReadPending()
{
    if (namePending_)
        OnLeaveName();
    if (valuePending_)
        OnLeaveValue();
    KillTimer(kNameTimer);
    KillTimer(kValueTimer);
}

void CDataAssignVar::OnEditFormula()
{
    CDataFormulaDlg editor(this);
    editor.m_document = document;
    editor.m_workspace = workspace ? workspace : GetWorkspace();
    editor.m_formula = valueText;
    // Cancelling the editor or returning the same formula leaves the value, box and preview
    // untouched.
    if (editor.DoModal() != IDOK || editor.m_formula == valueText)
        return;
    valueText = editor.m_formula;
    SetDlgItemText(kValueBox, valueText);
    UpdateActualValue();
}

void CDataAssignVar::OnDefineBookmark()
{
    // Unchecking hides the bookmark controls but keeps the chosen field, colour and style, so
    // checking again brings them back.
    defineBookmark = IsDlgButtonChecked(kDefineBookmark) == BST_CHECKED ? 1 : 0;
    ShowBookmarkControls();
}

void CDataAssignVar::OnSelectBookmarkField()
{
    auto* fields = GetDlgItemAs<CComboBox>(kFieldList);
    if (fields->GetCurSel() >= 0)
        bookmarkField = fields->GetLBText(fields->GetCurSel());
}

// No selection is reported as -1 and is stored as 0, the Regular style.
void CDataAssignVar::OnSelectStyle() { bookmarkStyle = std::max(0, GetDlgItemAs<CComboBox>(kStyleList)->GetCurSel()); }

void CDataAssignVar::OnColorButton()
{
    if (!initialised_)
        return;
    if (colourWell_) {
        colourWell_->ShowColorDialog();
    } else if (const std::optional<uint32_t> colour = PickWellColour(this, bookmarkColor)) {
        // Without a colour well, the picked colour is sent as the message OnColorChosen handles,
        // so the member and the button are updated in one place. Cancelling the picker yields no
        // colour and sends nothing.
        SendMessage(kColorChosenMessage, MAKEWPARAM(4, kColorButton), static_cast<LPARAM>(*colour));
    }
}

// Keeps the member, the button's face and the colour well, if there is one, on the same colour.
LRESULT CDataAssignVar::OnColorChosen(WPARAM, LPARAM color)
{
    if (!initialised_)
        return 0;
    bookmarkColor = static_cast<uint32_t>(color);
    colourButton_.SetColor(bookmarkColor);
    if (colourWell_)
        colourWell_->TakeChosenColour(bookmarkColor);
    return 0;
}

void CDataAssignVar::OnOK()
{
    // Tests the text in the box and not variableName, which can lag behind while typing is still
    // pending. An empty name shows an error and keeps the dialog open.
    const CString name = GetDlgItemText(kNameBox);
    if (name.empty()) {
        MessageBox(platform::LoadString(15190), CString(), MB_OK | MB_ICONERROR);
        return;
    }
    // Must come before the final reads below, so that no delayed read is left to run after them.
    ReadPending();
    variableName = name;
    valueText = GetDlgItemText(kValueBox);
    auto* fields = GetDlgItemAs<CComboBox>(kFieldList);
    if (fields->GetCurSel() >= 0)
        bookmarkField = fields->GetLBText(fields->GetCurSel());
    bookmarkStyle = std::max(0, GetDlgItemAs<CComboBox>(kStyleList)->GetCurSel());
    EndDialog(IDOK);
}

// Choices already written to the members are not rolled back, so a caller has to go by the
// IDCANCEL result and not by unchanged members.
void CDataAssignVar::OnCancel()
{
    ReadPending();
    EndDialog(IDCANCEL);
}
