/*
 * Runs the formula editor: its handlers change m_formula at the remembered caret and write the
 * text back to the edit control. Typed text and the selection are picked up when the edit loses
 * the focus, which happens before a clicked key's command runs, so the handlers work on current
 * text. Leaving the edit, UNDO, choosing a field or function and validating also evaluate the
 * formula again. The document and workspace have to be set before DoModal, because the field list
 * and first result are produced during initialisation.
 */
#include "formula/ui/CDataFormulaDlg.h"

#include "app/CViewFile.h"
#include "model/ProjectFolders.h"
#include "model/TextConversion.h"
#include "data/DocumentRecord.h"
#include "formula/EvaluateFormula.h"
#include "model/dataTable.h"
#include "core/LocaleSwitches.h"
#include "model/FontLookup.h"
#include "fonts/ui/CChooseFont.h"
#include "formula/FormulaFunctions.h"
#include "model/CDravikDoc.h"
#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using FormulaDialog = CDataFormulaDlg;

// Rows of line data without any of these are plain data areas, not listed.
constexpr uint32_t kFormulaListedLineRowFlags = 0x400 | 0x800 | 0x1000 | 0x4000 | 0x8000 | 0x10000 | 0x20000 | 0x80000;

// Rectangles are given as left, top, right, bottom. OK and Cancel start hidden and are shown by
// OnInitDialog, which leaves the constants label and list as they are.
std::vector<platform::ControlTemplate> FormulaEditorControls()
{
    std::vector<platform::ControlTemplate> controls{
        {ControlKind::Static, 0, u"Formula:", {7, 7, 60, 17}},
        {ControlKind::Edit, FormulaDialog::kFormulaEdit, u"", {7, 19, 253, 60}, ctl::MultiLine},
        {ControlKind::Static, 0, u"Results:", {7, 66, 60, 76}},
        {ControlKind::Edit, FormulaDialog::kResultEdit, u"", {7, 78, 253, 92}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Field Name:", {7, 100, 60, 110}},
        {ControlKind::ComboBox, FormulaDialog::kFieldList, u"", {62, 98, 170, 200}, ctl::DropDown},
        {ControlKind::Static, 0, u"Function:", {7, 118, 60, 128}},
        {ControlKind::ComboBox, FormulaDialog::kFunctionList, u"", {62, 116, 170, 220}, ctl::DropList},
        {ControlKind::PushButton, FormulaDialog::kFunctionHelp, u"Function Help...", {175, 116, 253, 130}},
        {ControlKind::PushButton, FormulaDialog::kValidate, u"Validate Formula", {175, 98, 253, 112}},
        {ControlKind::Static, FormulaDialog::kConstantsLabel, u"Constants:", {7, 136, 60, 146}, ctl::Hidden},
        {ControlKind::ComboBox, FormulaDialog::kConstantsList, u"", {62, 134, 170, 200}, ctl::DropList | ctl::Hidden},
    };
    // The keypad: digits 7-8-9 / 4-5-6 / 1-2-3 / 0 . and the operators beside them.
    const int left = 262;
    const int size = 18;
    for (int digit = 1; digit <= 9; ++digit) {
        // Counts rows from the top, so 7-8-9 come first: 7 gives row 2 - 6 / 3 = 0 and column 0,
        // while 3 gives row 2 and column 2, placed at x 302 and y 59.
        const int row = 2 - (digit - 1) / 3;
        const int column = (digit - 1) % 3;
        const int x = left + column * (size + 2);
        const int y = 19 + row * (size + 2);
        // Digit ids must stay consecutive: "9" gets 2695 + 8 = 2703, directly below kZeroKey,
        // which lets one command range cover all ten keys.
        controls.push_back({ControlKind::PushButton, FormulaDialog::kFirstDigitKey + static_cast<UINT>(digit - 1),
                            CString(1, static_cast<char16_t>(u'0' + digit)), {x, y, x + size, y + size}});
    }
    const int bottom = 19 + 3 * (size + 2);
    controls.push_back({ControlKind::PushButton, FormulaDialog::kZeroKey, u"0", {left, bottom, left + size, bottom + size}});
    controls.push_back({ControlKind::PushButton, FormulaDialog::kDecimalKey, u".",
                        {left + size + 2, bottom, left + 2 * size + 2, bottom + size}});
    // The operators form a fourth column at 262 + 3 * 20 = 322.
    const int ops = left + 3 * (size + 2);
    controls.push_back({ControlKind::PushButton, FormulaDialog::kDivideKey, u"/", {ops, 19, ops + size, 19 + size}});
    controls.push_back({ControlKind::PushButton, FormulaDialog::kTimesKey, u"x", {ops, 39, ops + size, 39 + size}});
    controls.push_back({ControlKind::PushButton, FormulaDialog::kMinusKey, u"-", {ops, 59, ops + size, 59 + size}});
    controls.push_back({ControlKind::PushButton, FormulaDialog::kPlusKey, u"+", {ops, 79, ops + size, 79 + size}});
    controls.push_back({ControlKind::PushButton, FormulaDialog::kParenthesesKey, u"(  )", {left, 104, left + 38, 118}});
    controls.push_back({ControlKind::PushButton, FormulaDialog::kUndoKey, u"UNDO", {left + 40, 104, ops + size, 118}});
    controls.push_back({ControlKind::PushButton, IDOK, u"OK", {262, 150, 302, 164}, ctl::DefaultButton | ctl::Hidden});
    controls.push_back({ControlKind::PushButton, IDCANCEL, u"Cancel", {306, 150, 346, 164}, ctl::Hidden});
    return controls;
}

// The template is built on the first call and then shared by later dialogs, so it has to stay
// constant.
const platform::DialogTemplate& CDataFormulaDlgTemplate()
{
    static const platform::DialogTemplate kCDataFormulaDlgTemplate{FormulaDialog::IDD, u"Formula Editor", {0, 0, 352, 170},
                                                            FormulaEditorControls()};
    return kCDataFormulaDlgTemplate;
}

// Keeps the list separator different from the decimal character; with a decimal comma, "1,5" could
// otherwise be read as two arguments.
char16_t FormulaListSeparator() { return DecimalCharacter() == u',' ? u'.' : u','; }

}  // namespace

CDataFormulaDlg::CDataFormulaDlg(CWnd* parent) : CDialog(CDataFormulaDlgTemplate(), parent) {}

// The command ranges rely on neighbouring ids: 2695 to 2704 for digits, 2707 to 2708 for plus and
// minus, 2709 to 2710 for times and divide. Renumbering an id in the header can therefore send a
// key to another handler.
const MessageMap& CDataFormulaDlg::ClassMessageMap()
{
    static const MessageMap map =
        MessageMapOf<FormulaDialog>(CDialog::ClassMessageMap())
            .Control(kFormulaEdit, EN_SETFOCUS, &FormulaDialog::OnFormulaFocus)
            .Control(kFormulaEdit, EN_KILLFOCUS, &FormulaDialog::OnFormulaLeave)
            .CommandRange(kFirstDigitKey, kZeroKey, &FormulaDialog::OnDigit)
            .Command(kDecimalKey, &FormulaDialog::OnDecimal)
            .CommandRange(kPlusKey, kMinusKey, &FormulaDialog::OnPlusMinus)
            .CommandRange(kTimesKey, kDivideKey, &FormulaDialog::OnTimesDivide)
            .Command(kParenthesesKey, &FormulaDialog::OnParentheses)
            .Command(kUndoKey, &FormulaDialog::OnUndo)
            .Control(kFieldList, CBN_SELCHANGE, &FormulaDialog::OnChooseField)
            .Control(kFunctionList, CBN_SELCHANGE, &FormulaDialog::OnChooseFunction)
            .Command(kValidate, &FormulaDialog::OnValidate)
            .Command(kFunctionHelp, &FormulaDialog::OnFunctionHelp);
    return map;
}

int CDataFormulaDlg::DoModal()
{
    // The formula language reports into the workspace's message list while
    // the editor is open, not in boxes.
    const bool batch = m_workspace ? m_workspace->BatchCreation : false;
    if (m_workspace)
        m_workspace->BatchCreation = true;
    const int result = CDialog::DoModal();
    // The saved value is restored instead of plain false, so a batch that was already on when the
    // editor opened stays on. The workspace must outlive the dialog for this.
    if (m_workspace)
        m_workspace->BatchCreation = batch;
    return result;
}

bool CDataFormulaDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillFieldList();
    auto* functions = GetDlgItemAs<CComboBox>(kFunctionList);
    // Functions are added in table order because OnChooseFunction uses the list position as the
    // table index. Sorting this list would make it insert a different function from the one
    // chosen.
    for (const formula_function& f : FormulaFunctions())
        functions->AddString(CString(f.name));
    // Remembered as the upper bound for that index.
    m_tableCount = functions->GetCount();
    GetDlgItem(IDOK)->ShowWindow(SW_SHOW);
    GetDlgItem(IDCANCEL)->ShowWindow(SW_SHOW);
    // A formula set by the opener shows its value at once.
    RefreshResult();
    return true;
}

void CDataFormulaDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFormulaEdit, m_formula);
    // The field is exchanged as text, since this combo box also accepts typing, but the function
    // as a list position.
    DDX_CBString(pDX, kFieldList, m_fieldName);
    DDX_CBIndex(pDX, kFunctionList, m_functionIndex);
    DDX_Text(pDX, kResultEdit, m_result);
}

void CDataFormulaDlg::FillFieldList()
{
    if (!m_document)
        return;
    auto* list = GetDlgItemAs<CComboBox>(kFieldList);
    const DataFileState& data = m_document->DataState;
    for (const dataTable& row : data.fields.rows) {
        if (row.isSearchArea)
            continue;
        // When fields are placed by column, a row is listed only if it is a variable or carries at
        // least one of the listed flags. For other data this test skips nothing.
        if (PlacesFieldsByColumn(data) && !row.isVariable && !(row.flags & kFormulaListedLineRowFlags))
            continue;
        list->AddString(WideFromNarrowForDocument(*m_document, RowName(row)));
    }
}

// Clearing first means that an empty formula, or a missing document or workspace, shows an empty
// result instead of the previous value.
void CDataFormulaDlg::RefreshResult()
{
    m_result.clear();
    if (!m_formula.empty() && m_document && m_workspace) {
        DataFrameState& frameData = m_workspace->m_DataState;
        const bool running = frameData.outputRunActive;
        frameData.outputRunActive = true;  // messages to the list, not in boxes
        DocumentRecord record(*m_document, *m_workspace);
        m_result = record.Fields().Evaluate(m_formula, false, nullptr).text;
        // Puts back the earlier state, so a refresh during an active output run does not end that
        // run.
        frameData.outputRunActive = running;
    }
    SetDlgItemText(kResultEdit, m_result);
}

// Only the text is written. The insertion position stays in caret_, and the control's own
// selection is not set here.
void CDataFormulaDlg::ShowFormula() { SetDlgItemText(kFormulaEdit, m_formula); }

void CDataFormulaDlg::EnableOperators(bool plusMinus, bool timesDivide)
{
    GetDlgItem(kPlusKey)->EnableWindow(plusMinus);
    GetDlgItem(kMinusKey)->EnableWindow(plusMinus);
    GetDlgItem(kTimesKey)->EnableWindow(timesDivide);
    GetDlgItem(kDivideKey)->EnableWindow(timesDivide);
}

// Typing by hand bypasses the key handlers and their enabling rules, so every operator key and the
// decimal key become available again.
void CDataFormulaDlg::OnFormulaFocus()
{
    m_formula = GetDlgItemText(kFormulaEdit);
    EnableOperators(true, true);
    GetDlgItem(kDecimalKey)->EnableWindow(true);
}

// Text and selection are read together because the caret offsets index into exactly this text.
// This is where caret_ receives a position from the control; the editing functions then move or
// reset it.
void CDataFormulaDlg::OnFormulaLeave()
{
    m_formula = GetDlgItemText(kFormulaEdit);
    const auto [start, end] = GetDlgItemAs<CEdit>(kFormulaEdit)->GetSel();
    caret_ = {start, end};
    RefreshResult();
}

void CDataFormulaDlg::OnDigit(UINT id)
{
    // Zero needs its own case because its id follows that of "9". For the others the distance from
    // the first key is added to '1': id 2697 gives '1' + 2 = '3'.
    const char16_t digit = id == kZeroKey ? u'0' : static_cast<char16_t>(u'1' + (id - kFirstDigitKey));
    InsertFormulaCharacter(m_formula, caret_, digit);
    ShowFormula();
    EnableOperators(true, true);
    operatorLast_ = false;
}

void CDataFormulaDlg::OnDecimal()
{
    InsertFormulaCharacter(m_formula, caret_, DecimalCharacter());
    ShowFormula();
    // Keeps the keypad from putting a second decimal character into the same number. An operator
    // key or the edit gaining the focus enables it again.
    GetDlgItem(kDecimalKey)->EnableWindow(false);
}

void CDataFormulaDlg::OnPlusMinus(UINT id)
{
    InsertFormulaCharacter(m_formula, caret_, id == kPlusKey ? u'+' : u'-');
    ShowFormula();
    // The flag is tested before it is set below, so it still tells what earlier keys left. After
    // "2*" a minus is accepted as a sign, giving "2*-", and only then are plus and minus switched
    // off until a digit or another enabling action.
    if (operatorLast_) {
        GetDlgItem(kPlusKey)->EnableWindow(false);
        GetDlgItem(kMinusKey)->EnableWindow(false);
    }
    GetDlgItem(kDecimalKey)->EnableWindow(true);
    operatorLast_ = true;
}

void CDataFormulaDlg::OnTimesDivide(UINT id)
{
    InsertFormulaCharacter(m_formula, caret_, id == kTimesKey ? u'*' : u'/');
    ShowFormula();
    // Times and divide go off after one use, while plus and minus stay as they are so that a sign
    // can follow. The key labelled "x" inserts '*'.
    GetDlgItem(kTimesKey)->EnableWindow(false);
    GetDlgItem(kDivideKey)->EnableWindow(false);
    GetDlgItem(kDecimalKey)->EnableWindow(true);
    operatorLast_ = true;
}

void CDataFormulaDlg::OnParentheses()
{
    // This also resets the caret, so the next key appends after the closing parenthesis.
    ParenthesizeFormula(m_formula, caret_);
    EnableOperators(true, true);
    ShowFormula();
}

void CDataFormulaDlg::OnUndo()
{
    // Works from the end of the formula, whatever the caret. caret_ is not adjusted; if it now
    // lies at or past the shortened end, the next character is simply appended.
    UndoFormulaEnd(m_formula, DecimalCharacter());
    ShowFormula();
    RefreshResult();
}

void CDataFormulaDlg::OnChooseField()
{
    auto* list = GetDlgItemAs<CComboBox>(kFieldList);
    const int index = list->GetCurSel();
    if (index < 0)
        return;
    // Wraps the name in the reference form that LooksLikeFieldReference recognises: "Price"
    // becomes "$$Price.".
    InsertFormulaText(m_formula, caret_, platform::Format(u"$$%s.", list->GetLBText(index)));
    EnableOperators(true, true);
    ShowFormula();
    RefreshResult();
}

void CDataFormulaDlg::OnChooseFunction()
{
    const int index = GetDlgItemAs<CComboBox>(kFunctionList)->GetCurSel();
    if (index < 0 || index >= m_tableCount)
        return;
    FormulaTemplateSettings settings;
    settings.decimal = DecimalCharacter();
    settings.listSeparator = FormulaListSeparator();
    // Passed as a callback so that the font dialog can open only when an SSIZE template is built
    // around a selection.
    settings.chooseFont = [this]() { return ChooseSsizeFont(); };
    // The list position is turned into a name and looked up again. InsertFunctionTemplate does
    // nothing for an index outside the table.
    InsertFunctionTemplate(m_formula, caret_, FindFormulaFunction(FormulaFunctionAt(index).name), settings);
    ShowFormula();
    RefreshResult();
}

void CDataFormulaDlg::OnValidate()
{
    if (!m_workspace)
        return;
    // Emptied before the evaluation, so that what remains afterwards was reported by this formula
    // alone.
    m_workspace->RunErrorLog().clear();
    RefreshResult();
    CStringArray& messages = m_workspace->RunErrorLog();
    if (messages.empty()) {
        MessageBox(u"Formula evaluated without issues", CString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CViewFile viewer(this);
    viewer.m_Mode = 3;
    viewer.m_ResultLines = messages;
    viewer.m_FileName = u"Formula";
    viewer.m_Document = m_document;
    // Has to come after the lines are handed to the viewer, because messages refers to the
    // workspace's own log.
    messages.clear();
    viewer.DoModal();
}

void CDataFormulaDlg::OnFunctionHelp()
{
    const CString path = platform::JoinPath(platform::ExecutableFolder().value_or(CString()), u"Formula.hlp");
    // Without the help file beside the program the button does nothing.
    if (FileExistsState(path) == NoSuchFile)
        return;
    CViewFile viewer(this);
    viewer.m_Mode = 4;
    viewer.m_FileName = path;
    viewer.DoModal();
}

std::optional<CString> CDataFormulaDlg::ChooseSsizeFont()
{
    if (!m_document || m_document->FontTable.fontCount == 0)
        return std::nullopt;
    if (m_document->FontTable.fontCount == 1) {
        FontNameOfNumber first;
        // A failed lookup counts as having no font, so the template keeps its empty font argument.
        if (!GetFontNameByIndex(*m_document, 1, first, false, false))
            return std::nullopt;
        return first.name;
    }
    CChooseFont dialog(this);
    dialog.m_Document = m_document;
    // Cancel returns an empty name rather than nullopt because the template builder treats the two
    // differently.
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.m_FontName;
}
