/*
 * Runs the dialog that edits the rule tree of a data box whose actions are formatted text. The
 * base class CRuleTreeDlg handles the tree, the conditions and the button states, and calls back
 * here to load, store, label and edit. OnTextFormatting does the main work: it fills a scratch
 * CFormDataBox, lets CDataTextCond edit its runs, and on OK puts them into a new or existing
 * text_condition. The flags justEdited and treeModified, shared with the base, carry the outcome
 * to UpdateCommands and to the question asked on Cancel.
 */
#include "conditions/ui/CRuleBasedText.h"

#include <memory>

#include "conditions/ui/CDataTextCond.h"
#include "conditions/ui/ConditionTreeItems.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/TextRunComparison.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "richtext/EditorFonts.h"
#include "view/CDravikView.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using RuleText = CRuleBasedText;

constexpr size_t kRuleTextLongestLabel = 62;
constexpr size_t kRuleTextFontNameChars = 68;

// Positions are left, top, right, bottom: Add at 7 to 57 is 50 units wide. The base class enables
// and disables its buttons by id without testing for null, so those ids have to stay in the
// template.
const platform::DialogTemplate& CRuleBasedTextTemplate()
{
    static const platform::DialogTemplate kCRuleBasedTextTemplate{RuleText::IDD, u"Rule Based Text", {0, 0, 340, 250}, {
        {ControlKind::Static, 0,
         u"Add creates first condition, or following else conditions.  Nested adds a condition at one level below "
         u"selected condition.  AND condition must have previous conditions true, while OR condition does not.  "
         u"A Text action must follow all conditions.",
         {7, 4, 330, 30}},
        {ControlKind::TreeView, RuleText::kTree, u"", {7, 32, 270, 180}},
        {ControlKind::PushButton, RuleText::kAddButton, u"&Add...", {7, 186, 57, 200}},
        {ControlKind::PushButton, RuleText::kNestedButton, u"&Nested...", {61, 186, 111, 200}},
        {ControlKind::PushButton, RuleText::kAndButton, u"AN&D...", {115, 186, 165, 200}},
        {ControlKind::PushButton, RuleText::kOrButton, u"&OR...", {169, 186, 219, 200}},
        {ControlKind::PushButton, RuleText::kMoveUpButton, u"\u2191", {223, 186, 243, 200}, ctl::Disabled},
        {ControlKind::PushButton, RuleText::kMoveDownButton, u"\u2193", {247, 186, 267, 200}, ctl::Disabled},
        {ControlKind::PushButton, RuleText::kTextFormattingButton, u"&Text Formatting...", {7, 204, 87, 218}},
        {ControlKind::PushButton, RuleText::kEditButton, u"&Edit Formatting...", {91, 204, 171, 218}},
        {ControlKind::Static, 0, u"Selected contents:", {7, 228, 75, 238}},
        {ControlKind::Edit, RuleText::kContentsEdit, u"", {78, 226, 250, 240}, ctl::ReadOnly},
        {ControlKind::CheckBox, RuleText::kEvaluatesCheck, u"Evaluates true", {259, 228, 335, 238}, ctl::Disabled},
        {ControlKind::PushButton, IDOK, u"OK", {282, 32, 335, 46}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {282, 50, 335, 64}},
    }};
    return kCRuleBasedTextTemplate;
}

// Printable means ASCII 0x21 to 0x7E. A text made of blanks or of accented letters alone returns
// false, and the label then runs on past its line end.
bool RuleTextHasPrintable(const CString& text)
{
    for (const char16_t c : text) {
        if (c > u' ' && c < 0x7F)
            return true;
    }
    return false;
}

}  // namespace

CString TextActionLabel(const OCArray<text_data_record>* runs)
{
    CString joined;
    if (runs) {
        for (const text_data_record& run : *runs) {
            joined += run.text;
            const bool lineEnd = (run.flags & text_data_record::kHardLineEnd) && !(run.flags & text_data_record::kSoftLineEnd);
            // The test reads all the text joined so far, so leading blank lines are passed over:
            // runs "", "Dear" and "Sir", each with a hard end, give "Dear".
            if (lineEnd && RuleTextHasPrintable(joined))
                break;
        }
    }
    if (joined.empty())
        return u" ";
    if (joined.size() > kRuleTextLongestLabel)
        return joined.substr(0, kRuleTextLongestLabel) + u"...";
    return joined;
}

CRuleBasedText::CRuleBasedText(CWnd* parent) : CRuleTreeDlg(CRuleBasedTextTemplate(), parent) {}

const MessageMap& CRuleBasedText::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<RuleText>(CRuleTreeDlg::ClassMessageMap())
                                      .Command(kTextFormattingButton, &RuleText::OnTextFormatting);
    return map;
}

CString CRuleBasedText::ActionLabel(const condition_fields& node) const
{
    return TextActionLabel(static_cast<const text_condition&>(node).text_runs.get());
}

void CRuleBasedText::LoadRuleObject()
{
    if (ruleObject)
        LoadRules(ruleObject->textConditions);
}

void CRuleBasedText::StoreRuleObject()
{
    if (ruleObject)
        StoreRules(ruleObject->textConditions);
}

bool CRuleBasedText::RunsDifferFromBox(const OCArray<text_data_record>& runs) const
{
    // Without a rule object there is nothing to compare with, so the runs count as different.
    return !ruleObject || !AreTextRunsEqual(document, runs, ruleObject->runs);
}

void CRuleBasedText::PresetTextDialogFont(CDataTextCond& dialog) const
{
    if (!ruleObject || ruleObject->runs.GetSize() == 0 || !document)
        return;
    const text_data_record& first = ruleObject->runs[0];
    DocumentEditorFonts fonts(*document);
    // Font numbers outside 1 to 255 are not looked up; the colour below is taken over regardless
    // of that.
    if (first.SetsFont() && first.fontNumber >= 1 && first.fontNumber <= 255) {
        const EditorFontLook look = fonts.Look(first.fontNumber);
        dialog.currentSize = static_cast<int16_t>(look.hundredths);
        dialog.currentFontName = look.face.empty() ? CString(u"Arial") : look.face.substr(0, kRuleTextFontNameChars);
        dialog.boldOn = look.bold ? 1 : 0;
        dialog.italicOn = look.italic ? 1 : 0;
    }
    if (first.SetsColour())
        dialog.currentColor = fonts.ColourValue(first.ColourSlot());
}

void CRuleBasedText::OnTextFormatting()
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    const condition_fields* selectedNode = Node(selected);
    // A condition that already has children is refused, because its action belongs further down; a
    // childless condition or an action passes.
    if (!selectedNode || (selectedNode->IsCondition() && tree.ItemHasChildren(selected)))
        return;
    std::unique_ptr<CFormDataBox> working;
    try {
        working = ruleObject ? std::make_unique<CFormDataBox>(*ruleObject) : std::make_unique<CFormDataBox>();
        if (!ruleObject && document)
            working->InitFromDefaults(document);
        // The copy brings the box's settings, while its runs are dropped so that a new action
        // starts without text.
        working->runs.RemoveAll();
    } catch (const std::bad_alloc&) {
        ReportMemory();
    }
    // After the check above this is the selection itself: an action to edit, or the childless
    // condition that is to receive one.
    const HTREEITEM target = ActionTarget();
    text_condition* existing = IsAction(target) ? TextNode(target) : nullptr;
    CDataTextCond dialog(this);
    dialog.document = document;
    dialog.view = document ? dynamic_cast<CDravikView*>(document->GetFirstView()) : nullptr;
    dialog.workspace = workspace;
    dialog.textObject = working.get();
    if (ruleObject) {
        dialog.externalFieldNumber = ruleObject->dataFieldIndex;
    }
    if (!existing) {
        PresetTextDialogFont(dialog);
        // A dialog opened to add the first rule, or to start from the object's text, offers the
        // box's own runs when the box has a field reference.
        if ((openAddFirst || startFromObjectText) && working && ruleObject && !ruleObject->fieldReference.empty()) {
            working = std::make_unique<CFormDataBox>(*ruleObject);
            working->runs = ruleObject->runs;
            // The assignment above destroyed the former box, so the dialog's pointer has to
            // follow.
            dialog.textObject = working.get();
        }
        openAddFirst = 0;
        if (dialog.DoModal() != IDOK || !working)
            return;
        text_condition* node = nullptr;
        try {
            node = static_cast<text_condition*>(NewNode());
        } catch (const std::bad_alloc&) {
            ReportMemory();
            return;
        }
        node->node_type = kNodeTextRuns;
        node->text_runs.Create() = working->runs;
        // A text equal to the box's own does not set treeModified by itself, so it raises no
        // question on Cancel.
        if (RunsDifferFromBox(working->runs)) {
            justEdited = 1;
            treeModified = 1;
        }
        InsertNewAction(target, node, TextActionLabel(node->text_runs.get()));
    } else {
        if (working && existing->text_runs)
            working->runs = *existing->text_runs;
        if (dialog.DoModal() != IDOK || !working)
            return;
        existing->text_runs.Create() = working->runs;
        if (RunsDifferFromBox(working->runs)) {
            justEdited = 1;
            treeModified = 1;
        }
        if (ruleObject && dialog.externalTextFile && dialog.externalFieldNumber != ruleObject->dataFieldIndex) {
            // The box keeps the field number alone; it holds no import switch.
            ruleObject->dataFieldIndex = static_cast<uint16_t>(dialog.externalFieldNumber);
            justEdited = 1;
            treeModified = 1;
        }
        tree.SetItemText(target, TextActionLabel(existing->text_runs.get()));
        tree.SelectItem(target);
    }
    UpdateCommands();
    InvalidateRect(nullptr, true);
}

void CRuleBasedText::EditAction()
{
    OnTextFormatting();
    // Editing an action ends this mode, so a later new action starts empty unless openAddFirst is
    // set.
    startFromObjectText = 0;
}

bool CRuleBasedText::EditAllowsFinalElse(HTREEITEM item) const
{
    // An Else has to close its level and cannot open the tree. With If A, Else If B at top level,
    // B may become Else and A may not.
    return !Tree().GetNextSiblingItem(item) && item != Tree().GetRootItem();
}

void CRuleBasedText::AfterConditionEdit(HTREEITEM, bool labelChanged)
{
    if (labelChanged)
        treeModified = 1;
    // OnEditFormatting has just set this box from the merged label; it is cleared here and stays
    // so until the next UpdateCommands.
    CheckDlgButton(kEvaluatesCheck, BST_UNCHECKED);
}

int CRuleBasedText::CompareLevelItems(const condition_fields& a, const condition_fields& b) const
{
    return CompareConditionItems(a, b);
}

void CRuleBasedText::EnableForAction(HTREEITEM)
{
    for (const UINT id : {kNestedButton, kAndButton, kOrButton, kTextFormattingButton})
        GetDlgItem(id)->EnableWindow(false);
    GetDlgItem(kAddButton)->EnableWindow(true);
}

void CRuleBasedText::AfterSelectionChange(HTREEITEM)
{
    // This runs last in UpdateCommands and overrides its choice, so Edit is enabled even without a
    // selection; OnEditFormatting then returns at its null node.
    GetDlgItem(kEditButton)->EnableWindow(true);
}
