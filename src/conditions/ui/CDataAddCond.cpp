/*
 * Edits one condition: an operand, an operator and a value, a page event in place of a comparison,
 * or a final Else. The caller fills the members before the dialog opens; OnInitDialog corrects the
 * operand kind to what the document offers and fills the lists. Each handler then writes the
 * user's choice into the members, and the OK button and the two preview lines are worked out again
 * from them. A new operand kind refills the lists through FillOperandLists, and a new operand may
 * change the value kind. Handlers do nothing until initialised_ is set.
 */
#include "conditions/ui/CDataAddCond.h"

#include <algorithm>

#include "core/ConditionOperators.h"
#include "model/TextConversion.h"
#include "core/TextQuoting.h"
#include "data/DocumentRecord.h"
#include "formula/EvaluateFormula.h"
#include "data/MergeDataFields.h"
#include "model/SystemVariables.h"
#include "model/dataTable.h"
#include "core/LocaleSwitches.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CButton.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using AddCond = CDataAddCond;

// Limits how many variables ValueKindOfRow follows from one to the next, which also ends a cycle.
constexpr int kValueKindLookupDepth = 64;
constexpr size_t kActualLineCapacity = 512;

// What each operator button sets: the name it stores, whether "Variables
// are:" stays on, Ignore Case (1 on, 0 off but kept, -1 off and cleared)
// and whether OK waits for a value.
struct OperatorButtonRow {
    UINT id;
    uint32_t nameId;  // 0: "Changed"
    bool kindList;
    int ignoreCase;
    bool needsValue;
};
constexpr OperatorButtonRow kOperatorButtonRows[] = {
    {AddCond::kEqualButton, 25327, true, 1, false},        {AddCond::kGreaterButton, 25325, true, 0, true},
    {AddCond::kLessButton, 25328, true, 0, true},          {AddCond::kGreaterEqualButton, 25326, true, 0, true},
    {AddCond::kLessEqualButton, 25329, true, 0, true},     {AddCond::kNotEqualButton, 25330, true, 1, false},
    {AddCond::kContainsButton, 25156, false, 1, true},     {AddCond::kChangedButton, 0, false, -1, false},
};
// The buttons a Logical comparison cannot use.
constexpr UINT kOrderingButtons[] = {AddCond::kGreaterButton, AddCond::kGreaterEqualButton, AddCond::kLessButton,
                                     AddCond::kLessEqualButton, AddCond::kContainsButton};

// The text is recognised by the operator tests and not by comparing it with the button names, so
// each spelling those tests accept finds its button. The first test that matches decides. The
// result points into the constant table, or is null when no operator is recognised.
const OperatorButtonRow* OperatorRowOf(std::u16string_view text)
{
    using Test = bool (*)(std::u16string_view);
    struct Probe {
        Test test;
        UINT id;
    };
    const Probe probes[] = {
        {IsGreaterOrEqualOperator, AddCond::kGreaterEqualButton}, {IsEqualOperator, AddCond::kEqualButton},
        {IsGreaterThanOperator, AddCond::kGreaterButton},         {IsContainsOperator, AddCond::kContainsButton},
        {IsLessOrEqualOperator, AddCond::kLessEqualButton},       {IsLessThanOperator, AddCond::kLessButton},
        {IsNotEqualOperator, AddCond::kNotEqualButton},           {IsChangedOperator, AddCond::kChangedButton},
    };
    for (const Probe& p : probes) {
        if (p.test(text)) {
            for (const OperatorButtonRow& row : kOperatorButtonRows) {
                if (row.id == p.id)
                    return &row;
            }
        }
    }
    return nullptr;
}

// This text is what OnOperator stores in operatorText, so it must be one that OperatorRowOf
// recognises again.
CString OperatorName(const OperatorButtonRow& row)
{
    return row.nameId ? platform::LoadString(row.nameId) : CString(u"Changed");
}

// The two forms share one layout. The output form adds the "Page Overflow" kind and shows the CH
// button, which is hidden in the other. The kind texts must stay the same as in kOperandKindNames,
// because the handlers find the kind by its text.
std::vector<platform::ControlTemplate> AddConditionControls(UINT templateId)
{
    std::vector<CString> kinds{u"Field", u"User Variable", u"System Variable"};
    if (templateId == AddCond::kTemplateOutput)
        kinds.push_back(u"Page Overflow");
    const std::uint32_t changedShown = templateId == AddCond::kTemplateOutput ? 0 : ctl::Hidden;
    return {
        {ControlKind::CheckBox, AddCond::kFinalElseCheck, u"&Final Else Condition", {7, 7, 120, 17}},
        {ControlKind::RadioButton, AddCond::kIfRadio, u"If:", {7, 24, 40, 34}, ctl::Group},
        {ControlKind::RadioButton, AddCond::kIfNotRadio, u"If Not:", {7, 38, 50, 48}},
        {ControlKind::ComboBox, AddCond::kOperandKindList, u"", {55, 22, 140, 90}, ctl::DropList | ctl::Group, kinds},
        {ControlKind::ComboBox, AddCond::kOperandList, u"", {145, 22, 300, 120}, ctl::DropList},
        {ControlKind::RadioButton, AddCond::kEqualButton, u"=", {55, 44, 75, 58}, ctl::Group},
        {ControlKind::RadioButton, AddCond::kGreaterButton, u">", {77, 44, 97, 58}},
        {ControlKind::RadioButton, AddCond::kLessButton, u"<", {99, 44, 119, 58}},
        {ControlKind::RadioButton, AddCond::kGreaterEqualButton, u">=", {121, 44, 141, 58}},
        {ControlKind::RadioButton, AddCond::kLessEqualButton, u"<=", {143, 44, 163, 58}},
        {ControlKind::RadioButton, AddCond::kNotEqualButton, u"!=", {165, 44, 185, 58}},
        {ControlKind::RadioButton, AddCond::kContainsButton, u"IN", {187, 44, 207, 58}},
        {ControlKind::RadioButton, AddCond::kChangedButton, u"CH", {209, 44, 229, 58}, changedShown},
        {ControlKind::ComboBox, AddCond::kValueBox, u"", {55, 64, 230, 160}, ctl::DropDown | ctl::Group},
        {ControlKind::Static, AddCond::kRequiredNote, u"**Required field**", {235, 66, 300, 76}, ctl::Hidden},
        {ControlKind::CheckBox, AddCond::kIgnoreCaseCheck, u"I&gnore Case", {55, 82, 130, 92}},
        {ControlKind::Static, 0, u"Variables are:", {140, 82, 195, 92}},
        {ControlKind::ComboBox, AddCond::kValueKindList, u"", {198, 80, 300, 130}, ctl::DropList,
         {u"Numbers", u"Text", u"Logical"}},
        {ControlKind::RadioButton, AddCond::kNumbersRadio, u"&Numbers", {198, 96, 250, 106}, ctl::Group},
        {ControlKind::RadioButton, AddCond::kTextRadio, u"&Text", {252, 96, 300, 106}},
        {ControlKind::Static, 0, u"Preview:", {7, 112, 50, 122}},
        {ControlKind::Edit, AddCond::kPreviewEdit, u"", {55, 110, 300, 124}, ctl::ReadOnly | ctl::Group},
        {ControlKind::Static, 0, u"Actual:", {7, 128, 50, 138}},
        {ControlKind::Edit, AddCond::kActualEdit, u"", {55, 126, 300, 140}, ctl::ReadOnly},
        {ControlKind::PushButton, IDOK, u"OK", {190, 148, 240, 162}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {250, 148, 300, 162}},
    };
}

// Each template is built once, on the first call. Any id other than kTemplateOutput gets the
// conditions form.
const platform::DialogTemplate& AddConditionTemplate(UINT templateId)
{
    static const platform::DialogTemplate kConditions{AddCond::kTemplateConditions, u"Add Condition", {0, 0, 307, 169},
                                                      AddConditionControls(AddCond::kTemplateConditions)};
    static const platform::DialogTemplate kOutput{AddCond::kTemplateOutput, u"Add Condition", {0, 0, 307, 169},
                                                  AddConditionControls(AddCond::kTemplateOutput)};
    return templateId == AddCond::kTemplateOutput ? kOutput : kConditions;
}

// The position in this array is the operandKind value. List positions cannot serve for that, since
// entries may be deleted: without "Field", "User Variable" moves to position 0 of the list but is
// still index 1 here.
const char16_t* const kOperandKindNames[] = {u"Field", u"User Variable", u"System Variable", u"Page Overflow",
                                             u"Search Area"};

// Maps the kind reported by FindSystemVariable: 0 is logical, 1 and 2 are numbers, and the rest
// are text.
int KindOfSystemVariable(int systemKind)
{
    if (systemKind == 0)
        return AddCond::kLogical;
    if (systemKind == 1 || systemKind == 2)
        return AddCond::kNumbers;
    return AddCond::kText;
}

bool IsSingleLineArea(const dataTable& row) { return !row.isDataField && !row.isVariable && row.width == row.current; }

// Counts signs and decimal characters without looking at their place, so "-12.5" and "5-" both
// pass while "1.2.3" fails. An empty text passes, which callers must test for themselves, and a
// blank fails, so values may need trimming first.
bool IsNumberText(std::u16string_view text, char16_t decimal)
{
    int decimals = 0;
    int signs = 0;
    for (const char16_t c : text) {
        if (c == decimal)
            ++decimals;
        else if (c == u'+' || c == u'-')
            ++signs;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return decimals <= 1 && signs <= 1;
}

}  // namespace

CDataAddCond::CDataAddCond(UINT templateId, CWnd* parent) : CDialog(AddConditionTemplate(templateId), parent) {}

const MessageMap& CDataAddCond::ClassMessageMap()
{
    // The two ranges may take in ids that are not operator buttons; OnOperator looks the id up in
    // its table and ignores the others.
    static const MessageMap map = MessageMapOf<AddCond>(CDialog::ClassMessageMap())
                                      .Control(kOperandKindList, CBN_SELCHANGE, &AddCond::OnSelchangeOperandKind)
                                      .Control(kOperandList, CBN_SELCHANGE, &AddCond::OnSelchangeOperand)
                                      .Control(kValueBox, CBN_SELCHANGE, &AddCond::OnSelchangeValue)
                                      .Control(kValueBox, CBN_EDITCHANGE, &AddCond::OnEditchangeValue)
                                      .Control(kValueKindList, CBN_SELCHANGE, &AddCond::OnSelchangeValueKind)
                                      .CommandRange(kLessEqualButton, kChangedButton, &AddCond::OnOperator)
                                      .CommandRange(kEqualButton, kNotEqualButton, &AddCond::OnOperator)
                                      .Command(kIfRadio, &AddCond::OnNegateIf)
                                      .Command(kIfNotRadio, &AddCond::OnNegateIfNot)
                                      .Command(kFinalElseCheck, &AddCond::OnFinalElse)
                                      .Command(kIgnoreCaseCheck, &AddCond::OnIgnoreCase);
    return map;
}

// The order matters: the operand kind is settled first, then the lists are filled for it, and only
// then is initialised_ set and the enabled state of the controls worked out.
bool CDataAddCond::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* kinds = GetDlgItemAs<CComboBox>(kOperandKindList);
    SetDlgItemText(kOperandList, operandName);
    SetDlgItemText(kValueBox, valueText);
    CheckDlgButton(kFinalElseCheck, finalElse ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIgnoreCaseCheck, ignoreCase ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIfRadio, negate ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(kIfNotRadio, negate ? BST_CHECKED : BST_UNCHECKED);
    if (captionId)
        SetWindowText(platform::LoadString(captionId));
    else
        GetDlgItem(kIgnoreCaseCheck)->EnableWindow(false);
    // In these two modes the "Field" kind is not offered, and data fields are listed under "User
    // Variable" instead.
    const bool fieldsByColumn = document && PlacesFieldsByColumn(document->DataState);
    const bool noData = document && document->IsNoDataMode();
    if (operandKind == kField && (fieldsByColumn || noData))
        operandKind = kUserVariable;
    GetDlgItem(kNumbersRadio)->ShowWindow(SW_HIDE);
    GetDlgItem(kTextRadio)->ShowWindow(SW_HIDE);
    GetDlgItem(kValueKindList)->ShowWindow(SW_SHOW);
    if (document) {
        const auto& rows = document->DataState.fields.rows;
        // The caller's wish to offer search areas holds only if the document has at least one.
        if (offerSearchAreas)
            offerSearchAreas = std::any_of(rows.begin(), rows.end(), [](const dataTable& r) { return r.isSearchArea; });
        if (offerSearchAreas)
            kinds->AddString(platform::LoadString(25117));
        // An empty field table is given the system variables, so that this kind has names to list.
        if (rows.GetSize() == 0)
            document->AddSystemVariables(false);
        const bool anyNamed = std::any_of(rows.begin(), rows.end(), [](const dataTable& r) {
            return (r.isDataField || r.isVariable) && !(r.flags & kRowSystemVariable);
        });
        // With nothing but system variables and unnamed rows, the "User Variable" list would be
        // empty, so the entry goes and the kind moves on to system variables.
        if (!anyNamed) {
            kinds->DeleteString(kinds->FindStringExact(-1, u"User Variable"));
            if (operandKind == kUserVariable)
                operandKind = kSystemVariable;
        }
        if (fieldsByColumn || noData) {
            kinds->DeleteString(kinds->FindStringExact(-1, u"Field"));
            if (operandKind == kField)
                operandKind = kSystemVariable;
        }
        // A stored operand name decides the kind, whatever the caller passed. The system flag is
        // tested first, so a system row that is also a variable counts as system. A name not found
        // in the table falls to the last branch and is taken as a field, or as a user variable
        // where "Field" is not offered.
        if (!operandName.empty()) {
            const int index = document->FindDataFieldIndex(operandName);
            const dataTable* row = index >= 0 ? &rows[index] : nullptr;
            if (row && (row->flags & kRowSystemVariable))
                operandKind = kSystemVariable;
            else if (row && (row->isVariable || (fieldsByColumn && row->isDataField)))
                operandKind = kUserVariable;
            else if (row && row->isSearchArea)
                operandKind = kSearchArea;
            else
                operandKind = fieldsByColumn || noData ? kUserVariable : kField;
        }
    }
    SelectOperandKindEntry();
    FillOperandLists();
    if (const OperatorButtonRow* row = OperatorRowOf(operatorText))
        CheckDlgButton(row->id, BST_CHECKED);
    // "<Condition>" stands in operatorText while no operator has been chosen, so there is nothing
    // to accept yet.
    if (eventKind == kComparison && operatorText == u"<Condition>")
        GetDlgItem(IDOK)->EnableWindow(false);
    if (!allowFinalElse)
        GetDlgItem(kFinalElseCheck)->EnableWindow(false);
    // Must be set before OnFinalElse, which returns at once without it.
    initialised_ = true;
    if (eventKind == kComparison)
        OnFinalElse();
    // Must come after OnFinalElse, which turns the value box on again. A Changed test has no value
    // to compare, so Ignore Case has no meaning either.
    if (IsChangedText(operatorText)) {
        GetDlgItem(kValueBox)->EnableWindow(false);
        ignoreCase = 0;
        CheckDlgButton(kIgnoreCaseCheck, BST_UNCHECKED);
        GetDlgItem(kIgnoreCaseCheck)->EnableWindow(false);
    }
    // Checking a box from code sends no click, so the handler is called by hand; the box is then
    // locked so that the condition stays an Else.
    if (presetFinalElse) {
        CheckDlgButton(kFinalElseCheck, BST_CHECKED);
        OnFinalElse();
        GetDlgItem(kFinalElseCheck)->EnableWindow(false);
    }
    UpdatePreview();
    // Cleared last, because the calls above may set it and opening the dialog must not make Cancel
    // ask.
    modified = false;
    return true;
}

// With no operand yet the first list entry is selected and the kind is read from its text, since
// deleted entries may have changed which kind comes first. Page events are excepted because their
// operandName is empty even when an event is chosen.
void CDataAddCond::SelectOperandKindEntry()
{
    auto* kinds = GetDlgItemAs<CComboBox>(kOperandKindList);
    if (operandName.empty() && operandKind != kPageEvents) {
        kinds->SetCurSel(0);
        const CString first = kinds->GetCount() ? kinds->GetLBText(0) : CString();
        for (int k = 0; k < 5; ++k) {
            if (first == kOperandKindNames[k])
                operandKind = k;
        }
        return;
    }
    kinds->SetCurSel(kinds->FindStringExact(-1, kOperandKindNames[operandKind]));
}

// Rebuilds the operand and value lists for operandKind and sets the controls that depend on it. It
// runs once while the dialog opens and again whenever the user picks another kind.
void CDataAddCond::FillOperandLists()
{
    auto* operands = GetDlgItemAs<CComboBox>(kOperandList);
    auto* values = GetDlgItemAs<CComboBox>(kValueBox);
    operands->ResetContent();
    values->ResetContent();
    const bool fieldsByColumn = document && PlacesFieldsByColumn(document->DataState);
    std::vector<CString> names;
    if (document) {
        for (const dataTable& row : document->DataState.fields.rows) {
            const bool system = (row.flags & kRowSystemVariable) != 0;
            bool listed = false;
            switch (operandKind) {
            case kField:
                listed = (row.isDataField && !(row.flags & (kRowSystemVariable | kRowConditionalField))) ||
                         IsSingleLineArea(row);
                break;
            case kUserVariable:
                // Where "Field" is not offered, data fields and single-line areas are listed here
                // too, so that they can still be chosen.
                listed = !system && (row.isVariable || ((fieldsByColumn || document->IsNoDataMode()) &&
                                                        (row.isDataField || IsSingleLineArea(row))));
                break;
            case kSystemVariable:
                listed = system;
                break;
            case kSearchArea:
                listed = fieldsByColumn && row.isSearchArea;
                break;
            default:
                break;
            }
            if (listed)
                names.push_back(WideFromNarrowForDocument(*document, RowName(row)));
        }
    }
    // Variables and search areas are sorted by name; fields keep the order of the document's
    // table.
    if (operandKind == kUserVariable || operandKind == kSystemVariable || operandKind == kSearchArea)
        std::stable_sort(names.begin(), names.end());
    if (operandKind == kPageEvents) {
        if (fieldsByColumn && document->DataState.recordBreakMode != 0)
            names.push_back(platform::LoadString(25157));
        names.push_back(platform::LoadString(25454));
        names.push_back(platform::LoadString(25455));
    }
    for (const CString& name : names)
        operands->AddString(name);

    // The event name is selected from eventKind and operandName is emptied. OK goes off until an
    // event is picked, except for a page overflow, which turns it on again at the end.
    if (operandKind == kPageEvents) {
        const uint32_t eventIds[] = {25157, 25454, 25455};
        operands->SetCurSel(eventKind < kComparison ? operands->FindStringExact(-1, platform::LoadString(eventIds[eventKind]))
                                                    : -1);
        operandName.clear();
        GetDlgItem(IDOK)->EnableWindow(false);
    } else if (operandKind == kSearchArea) {
        operands->SetCurSel(operands->FindString(-1, operandName));
    } else {
        // Letter case is ignored, and if several entries match, the last one wins. A name that is
        // not in the list is dropped, because no condition can be accepted without an operand.
        int found = -1;
        for (int i = 0; i < operands->GetCount(); ++i) {
            if (platform::EqualsNoCase(operands->GetLBText(i), operandName))
                found = i;
        }
        operands->SetCurSel(found);
        if (found < 0)
            operandName.clear();
        if (operandName.empty())
            GetDlgItem(IDOK)->EnableWindow(false);
        ShowValueKind();
    }
    // Brings the value kind in line with the selected operand. While the dialog opens this is
    // skipped, so the caller's value kind stands.
    if (operandKind != kField && operandKind != kPageEvents && initialised_)
        OnSelchangeOperand();

    // Comes before the names are added, so that "true" and "false" take positions 0 and 1, where
    // RemoveLogicalChoices looks for them.
    if (valueKind == kLogical)
        AddLogicalChoices();
    else
        RemoveLogicalChoices();
    if (operandKind != kSearchArea && document) {
        for (const dataTable& row : document->DataState.fields.rows) {
            if ((row.isDataField || row.isVariable) && !(row.flags & kRowSystemVariable))
                values->AddString(WideFromNarrowForDocument(*document, RowName(row)));
        }
    }
    // Resetting the combo box also emptied its edit part, so the typed value is put back.
    values->SetWindowText(valueText);
    if (operandKind == kPageEvents)
        UpdatePreview();
    // Skipped for Logical, since it would turn on the ordering buttons that AddLogicalChoices has
    // just turned off.
    if (valueKind != kLogical)
        EnableOperatorButtons(eventKind == kComparison);
    if (operandKind == kField) {
        const bool equality = IsEqualOperator(operatorText) || IsNotEqualOperator(operatorText) ||
                              IsChangedOperator(operatorText) || IsContainsOperator(operatorText);
        if (equality)
            GetDlgItem(kIgnoreCaseCheck)->EnableWindow(eventKind == kComparison && !IsChangedOperator(operatorText));
    }
    // A page overflow compares no text, so Ignore Case is cleared. OK is enabled at the very end
    // to override the steps above that turned it off.
    if (eventKind == kPageOverflow) {
        ignoreCase = 0;
        CheckDlgButton(kIgnoreCaseCheck, BST_UNCHECKED);
    }
    GetDlgItem(kValueKindList)->EnableWindow(eventKind == kComparison);
    if (eventKind == kPageOverflow)
        GetDlgItem(IDOK)->EnableWindow(true);
}

void CDataAddCond::EnableOperatorButtons(bool on)
{
    for (const UINT id : {kEqualButton, kGreaterButton, kLessButton, kGreaterEqualButton, kLessEqualButton,
                          kNotEqualButton, kContainsButton, kValueBox})
        GetDlgItem(id)->EnableWindow(on);
    // Only a field or a user variable can be tested for a change, so this button goes by the
    // operand kind and not by the argument.
    GetDlgItem(kChangedButton)->EnableWindow(operandKind == kField || operandKind == kUserVariable);
}

// Looks for each word before inserting it, so repeated calls add nothing twice;
// OnSelchangeValueKind depends on this, as it has already inserted both. Greater, less and
// contains tests are turned off for logical values.
void CDataAddCond::AddLogicalChoices()
{
    auto* values = GetDlgItemAs<CComboBox>(kValueBox);
    if (values->FindStringExact(-1, u"true") < 0)
        values->InsertString(0, u"true");
    if (values->FindStringExact(-1, u"false") < 0)
        values->InsertString(1, u"false");
    for (const UINT id : kOrderingButtons)
        GetDlgItem(id)->EnableWindow(false);
}

// Looks at the first two entries only, so a field called "true" further down keeps its place. It
// goes from 1 to 0 because deleting entry 0 first would move "false" up to where the loop no
// longer looks.
void CDataAddCond::RemoveLogicalChoices()
{
    auto* values = GetDlgItemAs<CComboBox>(kValueBox);
    for (int i = 1; i >= 0; --i) {
        if (i < values->GetCount() && (values->GetLBText(i) == u"true" || values->GetLBText(i) == u"false"))
            values->DeleteString(i);
    }
    for (const UINT id : kOrderingButtons)
        GetDlgItem(id)->EnableWindow(true);
}

// The value kind is used directly as the list position, so the order Numbers, Text, Logical in the
// template must match the values of the constants.
void CDataAddCond::ShowValueKind() { GetDlgItemAs<CComboBox>(kValueKindList)->SetCurSel(valueKind); }

void CDataAddCond::OnSelchangeOperandKind()
{
    if (!initialised_)
        return;
    auto* kinds = GetDlgItemAs<CComboBox>(kOperandKindList);
    const CString chosen = kinds->GetCurSel() >= 0 ? kinds->GetLBText(kinds->GetCurSel()) : CString();
    for (int k = 0; k < 5; ++k) {
        if (chosen == kOperandKindNames[k])
            operandKind = k;
    }
    // Each kind starts as a comparison. The event must be recognised from operandName before
    // FillOperandLists runs, because that empties the name for page events.
    eventKind = kComparison;
    if (operandKind == kPageEvents) {
        if (operandName == platform::LoadString(25157))
            eventKind = kPageOverflow;
        else if (operandName == platform::LoadString(25454))
            eventKind = kEndOfJob;
        else if (operandName == platform::LoadString(25455))
            eventKind = kEndOfSet;
    }
    FillOperandLists();
}

bool CDataAddCond::OperatorChosen() const { return OperatorRowOf(operatorText) != nullptr; }

// Equality tests may compare with an empty value, while the ordering and contains tests need one;
// an unknown operator requires nothing.
bool CDataAddCond::ValueRequired() const
{
    const OperatorButtonRow* row = OperatorRowOf(operatorText);
    return row && row->needsValue;
}

// A comparison needs an operator, an operand and, where required, a value: "=" with an empty value
// can be accepted, ">" cannot. Page events and a final Else need none of these and override the
// result.
void CDataAddCond::UpdateOkButton()
{
    bool ok = OperatorChosen() && !operandName.empty() && !(ValueRequired() && valueText.empty());
    if (operandName == platform::LoadString(25157) || eventKind == kEndOfJob || eventKind == kEndOfSet)
        ok = true;
    if (finalElse)
        ok = true;
    GetDlgItem(IDOK)->EnableWindow(ok);
}

// Called when the user selects an operand and also by FillOperandLists after a refill. With
// nothing selected, OK goes off and the members stay as they are.
void CDataAddCond::OnSelchangeOperand()
{
    if (!initialised_)
        return;
    auto* operands = GetDlgItemAs<CComboBox>(kOperandList);
    const int index = operands->GetCurSel();
    if (index < 0) {
        GetDlgItem(IDOK)->EnableWindow(false);
        return;
    }
    const CString chosen = operands->GetLBText(index);
    if (chosen != operandName)
        modified = true;
    operandName = chosen;
    // A data field is compared as text by default, so picking one sets the kind back to Text even
    // after a numeric choice.
    if (operandKind == kField) {
        if (valueKind == kLogical)
            RemoveLogicalChoices();
        valueKind = kText;
        ShowValueKind();
    } else {
        if (valueKind != kLogical)
            EnableOperatorButtons(operandKind != kPageEvents);
        int systemKind = -1;
        // DTCOUNT and PGCOUNT count as system variables even when the lookup does not find them.
        // In that case systemKind stays -1, which the choice below turns into Numbers.
        const bool system = FindSystemVariable(operandName, &systemKind) >= 0 || operandName == u"DTCOUNT" ||
                            operandName == u"PGCOUNT";
        // If the variable's definition does not settle its kind, the kind chosen so far is kept.
        if (operandKind == kUserVariable || (operandKind == kSearchArea && !system)) {
            if (const std::optional<int> kind = GetVariableValueKind(operandName))
                valueKind = *kind;
        } else if (system) {
            valueKind = systemKind >= 0 ? KindOfSystemVariable(systemKind) : kNumbers;
        } else if (operandKind == kPageEvents) {
            if (operandName == platform::LoadString(25157))
                eventKind = kPageOverflow;
            else if (operandName == platform::LoadString(25454))
                eventKind = kEndOfJob;
            else if (operandName == platform::LoadString(25455))
                eventKind = kEndOfSet;
        }
        // Page events have no value kind. For the others Ignore Case makes sense with Text alone,
        // so it is cleared and disabled for numbers and logical values.
        if (operandKind != kPageEvents || system) {
            ShowValueKind();
            if (valueKind != kText) {
                ignoreCase = 0;
                CheckDlgButton(kIgnoreCaseCheck, BST_UNCHECKED);
            }
            GetDlgItem(kIgnoreCaseCheck)->EnableWindow(valueKind == kText);
            if (valueKind == kLogical)
                AddLogicalChoices();
            else
                RemoveLogicalChoices();
        }
    }
    UpdateOkButton();
    UpdatePreview();
}

// The text is read from the list entry, because a combo box sends this notification before it
// copies the selection into its edit part.
void CDataAddCond::OnSelchangeValue()
{
    if (!initialised_)
        return;
    auto* values = GetDlgItemAs<CComboBox>(kValueBox);
    const int index = values->GetCurSel();
    const CString chosen = index >= 0 ? values->GetLBText(index) : CString();
    if (chosen != valueText)
        modified = true;
    valueText = chosen;
    UpdateOkButton();
    UpdatePreview();
}

// Handles typed text, which is already in the edit part when this notification arrives. The note
// appears only if the value is empty and the operator cannot do without one.
void CDataAddCond::OnEditchangeValue()
{
    if (!initialised_)
        return;
    const CString typed = GetDlgItemText(kValueBox);
    if (typed != valueText)
        modified = true;
    valueText = typed;
    GetDlgItem(kRequiredNote)->ShowWindow(valueText.empty() && ValueRequired() ? SW_SHOW : SW_HIDE);
    UpdateOkButton();
    UpdatePreview();
}

void CDataAddCond::OnSelchangeValueKind()
{
    if (!initialised_)
        return;
    const int chosen = GetDlgItemAs<CComboBox>(kValueKindList)->GetCurSel();
    if (chosen == valueKind || chosen < 0)
        return;
    auto* values = GetDlgItemAs<CComboBox>(kValueBox);
    if (chosen == kLogical) {
        values->InsertString(0, u"true");
        values->InsertString(1, u"false");
    } else if (valueKind == kLogical) {
        // Goes backwards so that a deletion does not shift entries still to be looked at.
        for (int i = values->GetCount() - 1; i >= 0; --i) {
            if (values->GetLBText(i) == u"true" || values->GetLBText(i) == u"false")
                values->DeleteString(i);
        }
    }
    // The user's choice holds only if no variable on either side settles the kind differently: for
    // a variable known to be a number, Text is refused and the list is set back to the current
    // kind.
    if (IsValueKindAllowed(chosen)) {
        valueKind = chosen;
        if (valueKind != kText) {
            ignoreCase = 0;
            CheckDlgButton(kIgnoreCaseCheck, BST_UNCHECKED);
        }
        GetDlgItem(kIgnoreCaseCheck)->EnableWindow(valueKind == kText);
        if (valueKind == kLogical)
            AddLogicalChoices();
        else
            RemoveLogicalChoices();
    } else {
        ShowValueKind();
    }
    UpdatePreview();
    modified = true;
}

void CDataAddCond::OnOperator(UINT id)
{
    if (!initialised_)
        return;
    const OperatorButtonRow* row = nullptr;
    for (const OperatorButtonRow& r : kOperatorButtonRows) {
        if (r.id == id)
            row = &r;
    }
    if (!row)
        return;
    operatorText = OperatorName(*row);
    modified = true;
    const bool changed = id == kChangedButton;
    GetDlgItem(kValueBox)->EnableWindow(!changed);
    GetDlgItem(kRequiredNote)->ShowWindow(!changed && valueText.empty() ? SW_SHOW : SW_HIDE);
    // Contains and Changed switch the "Variables are:" list off. An empty selection gives -1,
    // which is raised to 0, so the kind never becomes negative.
    if (!row->kindList) {
        // The list's kind is taken before the list goes off.
        valueKind = std::max(0, GetDlgItemAs<CComboBox>(kValueKindList)->GetCurSel());
        if (valueKind != kText) {
            ignoreCase = 0;
            CheckDlgButton(kIgnoreCaseCheck, BST_UNCHECKED);
        }
    }
    GetDlgItem(kValueKindList)->EnableWindow(row->kindList);
    GetDlgItem(kIgnoreCaseCheck)->EnableWindow(row->ignoreCase > 0);
    if (row->ignoreCase < 0) {
        ignoreCase = 0;
        CheckDlgButton(kIgnoreCaseCheck, BST_UNCHECKED);
    }
    UpdateOkButton();
    UpdatePreview();
}

// Serves both the If and the If Not button; clicking the one already chosen changes nothing and
// does not mark the dialog as modified.
void CDataAddCond::SetNegate(int value)
{
    if (!initialised_ || value == negate)
        return;
    negate = value;
    modified = true;
    UpdatePreview();
}

// Takes the state from the check box, so code that wants a final Else must check the box first, as
// OnInitDialog does.
void CDataAddCond::OnFinalElse()
{
    if (!initialised_)
        return;
    const int before = finalElse;
    finalElse = IsDlgButtonChecked(kFinalElseCheck) == BST_CHECKED ? 1 : 0;
    if (before != finalElse)
        modified = true;
    const bool on = !finalElse;
    for (const UINT id : {kOperandList, kOperandKindList, kValueKindList, kIfRadio, kIfNotRadio, kChangedButton})
        GetDlgItem(id)->EnableWindow(on);
    // A logical comparison is left out because switching all the buttons on would bring back the
    // ordering tests it cannot use.
    if (valueKind != kLogical)
        EnableOperatorButtons(on);
    // An Else has no operand to show, so both lines are written here and the normal preview is
    // skipped.
    if (finalElse) {
        ignoreCase = 0;
        CheckDlgButton(kIgnoreCaseCheck, BST_UNCHECKED);
        GetDlgItem(IDOK)->EnableWindow(true);
        SetDlgItemText(kPreviewEdit, u"Else");
        SetDlgItemText(kActualEdit, u"Else");
        return;
    }
    GetDlgItem(kChangedButton)->EnableWindow(operandKind == kField || operandKind == kUserVariable);
    GetDlgItem(IDOK)->EnableWindow(OperatorChosen() && !operandName.empty());
    UpdatePreview();
}

void CDataAddCond::OnIgnoreCase()
{
    if (!initialised_)
        return;
    ignoreCase = IsDlgButtonChecked(kIgnoreCaseCheck) == BST_CHECKED ? 1 : 0;
    modified = true;
    UpdatePreview();
}

// Builds the condition line from the members and then merges the current record into it for the
// second line. Known names become "$$name." references. A text is quoted, and Ignore Case puts
// brackets around it: the value abc becomes ['abc'], while the number 10 stays 10.
void CDataAddCond::UpdatePreview()
{
    if (finalElse) {
        SetDlgItemText(kPreviewEdit, u"Else");
        return;
    }
    const bool text = valueKind == kText;
    const auto named = [&](const CString& name) { return document && !name.empty() && document->FindDataFieldIndex(name) >= 0; };
    CString left = operandName;
    if (named(operandName))
        left = text ? platform::Format(u"'$$%s.'", operandName) : platform::Format(u"$$%s.", operandName);
    CString right = valueText;
    if (named(valueText)) {
        right = text ? platform::Format(u"'$$%s.'", valueText) : platform::Format(u"$$%s.", valueText);
    } else {
        // In a logical comparison true and false stay bare words in any letter case; any other
        // literal is quoted as text.
        const bool logicalWord = platform::EqualsNoCase(valueText, u"true") || platform::EqualsNoCase(valueText, u"false");
        if (text || (valueKind == kLogical && !logicalWord))
            right = platform::Format(u"'%s'", valueText);
    }
    const CString negation = negate ? u"Not " : u"";
    CString line;
    // For a page event eventKind is the index into this array, so the ids must stay in the order
    // of the event constants below kComparison. The line has no operator or value, only an
    // optional Not and the event name in angle brackets.
    if (eventKind < kComparison) {
        const uint32_t eventIds[] = {25157, 25454, 25455};
        line = platform::Format(u"If %s<%s>", negation, platform::LoadString(eventIds[eventKind]));
    } else {
        // A Changed test shows no value, so an old valueText is hidden here although the member
        // keeps it.
        if (IsChangedText(operatorText))
            right.clear();
        else if (ignoreCase)
            right = platform::Format(u"[%s]", right);
        line = platform::Format(u"If %s%s %s %s", negation, QuoteTextIfNeeded(left, true, true), operatorText, right);
    }
    SetDlgItemText(kPreviewEdit, line);
    // Without a document or a workspace nothing can be merged, and the second line repeats the
    // first.
    CString actual = line;
    if (document) {
        if (Workspace* ws = workspace ? workspace : GetWorkspace()) {
            DocumentRecord record(*document, *ws);
            actual = MergeDataFieldsIntoText(record.Fields(), line, kActualLineCapacity, false, nullptr);
        }
    }
    SetDlgItemText(kActualEdit, actual);
}

// Works out the value kind from the row's flags; no result means that the definition leaves the
// kind open and the user may choose. The tests run in order and the first that applies decides.
// The caller must make sure that document is set and that index is a valid row.
std::optional<int> CDataAddCond::ValueKindOfRow(int index, int depth) const
{
    const auto& rows = document->DataState.fields.rows;
    const dataTable& row = rows[index];
    const uint32_t f = row.flags;
    if (f & kRowConcatenated)
        return std::nullopt;
    if (f & kRowSetByCondition)
        return kLogical;
    if ((f & kRowTextForm) && !(f & kRowFieldBased))
        return std::nullopt;
    if ((f & kRowFieldBased) && !(f & kRowTextForm)) {
        // A copy of another variable: its kind, never following a cycle.
        if (depth >= kValueKindLookupDepth)
            return std::nullopt;
        const CString source = WideFromNarrowForDocument(*document, RowText(row.sourceName, sizeof row.sourceName));
        // Following stops without a result if the source is unknown, is the row itself or is not a
        // variable. Two variables that copy each other are followed until the depth reaches 64 and
        // then give no result.
        const int next = document->FindDataFieldIndex(source);
        if (next < 0 || next == index || !rows[next].isVariable)
            return std::nullopt;
        return ValueKindOfRow(next, depth + 1);
    }
    if ((f & (kRowTextForm | kRowFieldBased)) == (kRowTextForm | kRowFieldBased))
        return std::nullopt;
    if (f & kRowCalculation) {
        // The kind of the formula's result, worked out without touching the row.
        int type = static_cast<int>((f & kRowResultTypeMask) >> kRowResultTypeShift) + 5;
        // The type stored in the flags is only the starting point: the formula is evaluated for
        // the current record, and its type replaces the stored one if it lies between 5 and 8.
        if (Workspace* ws = workspace ? workspace : GetWorkspace()) {
            DocumentRecord record(*document, *ws);
            const CString formula = WideFromNarrowForDocument(*document, RowText(row.contents, sizeof row.contents));
            const int evaluated = record.Fields().Evaluate(formula, true, nullptr).type;
            if (evaluated >= 5 && evaluated <= 8)
                type = evaluated;
        }
        // Type 8 is text, 7 is logical, and 5 and 6 are both numbers. Stored bits of 2, for
        // instance, become 7 by adding 5 and so give Logical.
        return type == 8 ? kText : type == 7 ? kLogical : kNumbers;
    }
    if (f & kRowAddColumn)
        return kNumbers;
    if (f & kRowSystemVariable) {
        int systemKind = -1;
        if (FindSystemVariable(WideFromNarrowForDocument(*document, RowName(row)), &systemKind) < 0)
            return std::nullopt;
        return KindOfSystemVariable(systemKind);
    }
    if (f & kRowConditionalVariable)
        return kLogical;
    return kNumbers;
}

// Looks among variables only and compares names exactly, including letter case. A data field, a
// literal or an unknown name therefore gives no result.
std::optional<int> CDataAddCond::GetVariableValueKind(std::u16string_view name) const
{
    if (!document || name.empty())
        return std::nullopt;
    const auto& rows = document->DataState.fields.rows;
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (rows[i].isVariable && WideFromNarrowForDocument(*document, RowName(rows[i])) == name)
            return ValueKindOfRow(i, 0);
    }
    return std::nullopt;
}

// The operand decides first; the value is asked only if the operand leaves the kind open. Two
// literals or plain fields allow each kind.
bool CDataAddCond::IsValueKindAllowed(int kind) const
{
    if (const std::optional<int> decided = GetVariableValueKind(operandName))
        return *decided == kind;
    if (!valueText.empty()) {
        if (const std::optional<int> decided = GetVariableValueKind(valueText))
            return *decided == kind;
    }
    return true;
}

// If the side names a field or variable, its value for the current record is returned; otherwise
// the side is a literal and stands for itself.
CString CDataAddCond::SideValue(const CString& side) const
{
    if (!document)
        return side;
    const int index = document->FindDataFieldIndex(side);
    Workspace* ws = workspace ? workspace : GetWorkspace();
    if (index < 0 || !ws)
        return side;
    DocumentRecord record(*document, *ws);
    return record.Fields().GetFieldValue(index);
}

// Tells whether either side, with the current record's values, is something other than a number.
// Without an operand there is nothing to test and the answer is no.
bool CDataAddCond::HasNonNumericOperand() const
{
    if (operandName.empty())
        return false;
    CString left = SideValue(operandName);
    CString right = SideValue(valueText);
    if (document) {
        const int index = document->FindDataFieldIndex(operandName);
        // Data fields may carry padding blanks that IsNumberText would reject, so a field value of
        // " 42 " is trimmed to "42". The value is trimmed along with it only if it is a literal
        // and not a name.
        if (index >= 0 && document->DataState.fields.rows[index].isDataField &&
            !document->DataState.fields.rows[index].isVariable) {
            left = platform::Trim(left);
            if (document->FindDataFieldIndex(valueText) < 0)
                right = platform::Trim(right);
        }
    }
    // The decimal character comes from the locale settings: where it is a comma, "1,5" is a number
    // and "1.5" is not.
    const char16_t decimal = DecimalCharacter();
    return !IsNumberText(left, decimal) || !IsNumberText(right, decimal);
}

// Takes the operand and the value from the controls once more, then asks before it accepts a
// comparison whose sides do not fit the chosen kind. Any answer but Yes keeps the dialog open. A
// final Else has nothing to compare and closes at once.
void CDataAddCond::OnOK()
{
    operandName = GetDlgItemAs<CComboBox>(kOperandList)->GetCurSel() >= 0
                      ? GetDlgItemAs<CComboBox>(kOperandList)->GetLBText(GetDlgItemAs<CComboBox>(kOperandList)->GetCurSel())
                      : operandName;
    valueText = GetDlgItemText(kValueBox);
    if (finalElse) {
        EndDialog(IDOK);
        return;
    }
    const bool comparison = eventKind == kComparison;
    // The empty value is tested separately because IsNumberText accepts an empty text. Contains is
    // excepted from the number check.
    if (valueKind == kNumbers && comparison && !IsContainsOperator(operatorText) &&
        (valueText.empty() || HasNonNumericOperand())) {
        if (MessageBox(platform::LoadString(18008), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    } else if (valueKind == kLogical && comparison && !platform::EqualsNoCase(valueText, u"true") &&
               !platform::EqualsNoCase(valueText, u"false") && HasNonNumericOperand()) {
        // Reached when the value is neither true nor false and at least one side is not numeric; a
        // comparison of 1 with 0 passes without a question.
        if (MessageBox(platform::LoadString(18103), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    EndDialog(IDOK);
}

// Asks only if something was modified, and any answer but Yes returns to the dialog. The members
// are not set back, so the caller must go by the dialog's result.
void CDataAddCond::OnCancel()
{
    if (modified && MessageBox(platform::LoadString(471), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    EndDialog(IDCANCEL);
}
