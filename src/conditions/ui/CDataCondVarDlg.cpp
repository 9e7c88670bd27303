/*
 * Runs a modal dialog that edits a tree of conditions, with set-variable or job action lines below
 * them. On opening, the condition texts are parsed into nodes, and each tree item keeps a raw
 * pointer to its node in the item data. The nodes themselves are owned by varNodes_ or jobNodes_,
 * depending on jobMode. The button handlers read the selection, run a child dialog, store its
 * results in a node and rebuild the label, then call UpdateButtons, which decides what the new
 * selection allows. OK turns the tree back into conditionTexts, while Cancel leaves those texts as
 * they were and takes out variables recorded in newVariables.
 */
#include "conditions/ui/CDataCondVarDlg.h"

#include <algorithm>
#include <type_traits>

#include "app/CMainFrame.h"
#include "model/ConditionNotationParser.h"
#include "model/ConditionNotationWriter.h"
#include "conditions/ui/CDataAddCond.h"
#include "conditions/ui/CDataAssignVar.h"
#include "conditions/ui/ConditionTreeItems.h"
#include "core/ConditionOperators.h"
#include "model/TextConversion.h"
#include "core/TextQuoting.h"
#include "data/DocumentRecord.h"
#include "formula/EvaluateFormula.h"
#include "data/MergeDataFields.h"
#include "job/ParsePDFActionCondition.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "platform/ui/CButton.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using CondVar = CDataCondVarDlg;

// Limit passed to the field merge when the selected label is shown with its values.
constexpr size_t kContentsCapacity = 512;
// Bounds the climb from the selection to its top-level item in MoveTopLevelItem.
constexpr int kTopLevelSearchDepth = 64;

// The static is built on the first call and then shared by later dialogs. Rectangles are left,
// top, right, bottom: the Add button at {7, 166, 57, 180} is 50 wide and 14 high. The action
// button starts hidden and disabled; OnInitDialog shows it in job mode.
const platform::DialogTemplate& CDataCondVarDlgTemplate()
{
    static const platform::DialogTemplate kCDataCondVarDlgTemplate{CondVar::IDD, u"Conditions", {0, 0, 330, 230}, {
        {ControlKind::Static, 0, u"Set Conditions", {7, 5, 120, 15}},
        {ControlKind::TreeView, CondVar::kTree, u"", {7, 17, 260, 160}},
        {ControlKind::PushButton, CondVar::kAddButton, u"&Add...", {7, 166, 57, 180}},
        {ControlKind::PushButton, CondVar::kNestedButton, u"&Nested...", {61, 166, 111, 180}},
        {ControlKind::PushButton, CondVar::kAndButton, u"AN&D...", {115, 166, 165, 180}},
        {ControlKind::PushButton, CondVar::kOrButton, u"&OR...", {169, 166, 219, 180}},
        {ControlKind::PushButton, CondVar::kMoveUpButton, u"\u2191", {223, 166, 240, 180}},
        {ControlKind::PushButton, CondVar::kMoveDownButton, u"\u2193", {243, 166, 260, 180}},
        {ControlKind::PushButton, CondVar::kEditButton, u"&Edit...", {7, 184, 57, 198}},
        {ControlKind::PushButton, CondVar::kActionButton, u"A&ction...", {61, 184, 111, 198}, ctl::Hidden | ctl::Disabled},
        {ControlKind::PushButton, CondVar::kSetVariableButton, u"&Set Variable...", {115, 184, 180, 198}},
        {ControlKind::PushButton, CondVar::kDeleteButton, u"Delete", {184, 184, 234, 198}},
        {ControlKind::Static, 0, u"Selected contents:", {7, 206, 75, 216}},
        {ControlKind::Edit, CondVar::kContentsEdit, u"", {78, 204, 240, 218}, ctl::ReadOnly},
        {ControlKind::CheckBox, CondVar::kEvaluatesCheck, u"Evaluates true", {244, 206, 323, 216}, ctl::Disabled},
        {ControlKind::PushButton, IDOK, u"OK", {270, 17, 323, 31}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {270, 35, 323, 49}},
    }};
    return kCDataCondVarDlgTemplate;
}

// Compares just the leading characters, whatever follows them. A text shorter than the word, the
// empty one included, gives false.
bool StartsWithWord(const CString& text, std::u16string_view word) { return text.compare(0, word.size(), word) == 0; }

// The Not goes behind the whole prefix, so "And If" becomes "And If Not". EditedConditionLabel
// relies on this when it recognises a joined condition by the start of its old label.
CString NegatedPrefix(const CString& prefix, int negate) { return negate ? prefix + u" Not" : prefix; }

}  // namespace

// Asked when the tree is to close with a condition that leads to nothing:
// true unless the user wants to stay and correct it.
bool AskStayToCorrect(CWnd& owner)
{
    return owner.MessageBox(platform::LoadString(469), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES;
}

CDataCondVarDlg::CDataCondVarDlg(CWnd* parent) : CDialog(CDataCondVarDlgTemplate(), parent) {}

const MessageMap& CDataCondVarDlg::ClassMessageMap()
{
    // Several controls share a handler's work: a double click goes through OnEditCondition like
    // the Edit button, and the Delete key through OnDeleteCondition like the Delete button. The
    // class map is chained to the one of CDialog.
    static const MessageMap map = MessageMapOf<CondVar>(CDialog::ClassMessageMap())
                                      .Command(kAddButton, &CondVar::OnAddCondition)
                                      .Command(kNestedButton, &CondVar::OnNestedCondition)
                                      .Command(kAndButton, &CondVar::OnAndCondition)
                                      .Command(kOrButton, &CondVar::OnOrCondition)
                                      .Command(kEditButton, &CondVar::OnEditCondition)
                                      .Command(kSetVariableButton, &CondVar::OnSetVariable)
                                      .Command(kDeleteButton, &CondVar::OnDeleteCondition)
                                      .Command(kMoveUpButton, &CondVar::OnMoveUp)
                                      .Command(kMoveDownButton, &CondVar::OnMoveDown)
                                      .Notify(kTree, TVN_SELCHANGED, &CondVar::OnTreeSelChanged)
                                      .Notify(kTree, TVN_KEYDOWN, &CondVar::OnTreeKeyDown)
                                      .Notify(kTree, NM_DBLCLK, &CondVar::OnTreeDblClk);
    return map;
}

// The control is dereferenced without a check, so this may be called only while the dialog window
// and its tree exist.
CTreeCtrl& CDataCondVarDlg::Tree() const { return *GetDlgItemAs<CTreeCtrl>(kTree); }

// The item data must hold a condition_fields pointer, exactly the type InsertNodeItem stores,
// because the cast back is unchecked. A null item gives a null node, so callers can pass the
// result of a sibling or child lookup straight in and test once.
condition_fields* CDataCondVarDlg::Node(HTREEITEM item) const
{
    return item ? reinterpret_cast<condition_fields*>(Tree().GetItemData(item)) : nullptr;
}

// The downcast relies on one rule: a dialog holds nodes of a single type, chosen by jobMode. In
// job mode the result is null even for a valid item, and OnSetVariable depends on callers testing
// for that.
var_condition* CDataCondVarDlg::VarNode(HTREEITEM item) const
{
    return jobMode ? nullptr : static_cast<var_condition*>(Node(item));
}

PDFAction_condition* CDataCondVarDlg::JobNode(HTREEITEM item) const
{
    return jobMode ? static_cast<PDFAction_condition*>(Node(item)) : nullptr;
}

// Each node is allocated on its own so that its address stays fixed when the container grows; tree
// items keep that address. Deleting a tree item does not free the node, so a node pointer read
// before the deletion can still be used after it.
condition_fields* CDataCondVarDlg::NewConditionNode()
{
    if (jobMode) {
        jobNodes_.push_back(std::make_unique<PDFAction_condition>());
        return jobNodes_.back().get();
    }
    varNodes_.push_back(std::make_unique<var_condition>());
    return varNodes_.back().get();
}

// The same image serves the normal and the selected state. It is more than decoration:
// UpdateButtons reads it back to tell a plain condition from a joined one, so the image has to
// match the kind of node.
HTREEITEM CDataCondVarDlg::InsertNodeItem(const CString& label, int image, condition_fields* node, HTREEITEM parent,
                                          HTREEITEM after)
{
    const HTREEITEM item = Tree().InsertItem(label, image, image, parent, after);
    Tree().SetItemData(item, ItemDataOf(node));
    return item;
}

// Decides whether a text counts as a data field, both for the operand flags and for quoting in
// labels. Without a document, or for an empty name, nothing is known.
bool CDataCondVarDlg::Known(const CString& name) const
{
    return document && !name.empty() && document->FindDataFieldIndex(name) >= 0;
}

// Adds one item for the node and then calls itself for the children, so the tree takes the nesting
// of the parsed nodes. Children that are neither conditions nor a usable line of the current mode
// are skipped together with what they hold, and so do not reach the texts written on OK.
template <class NodeT>
void CDataCondVarDlg::AddConditionItems(const NodeT& node, const CString& label, HTREEITEM parent)
{
    condition_fields* copy;
    // The tree must not point into the parsed arrays, which end with LoadTexts, so the node is
    // stored in the dialog first. The choice is made at compile time because each container takes
    // its own node type.
    if constexpr (std::is_same_v<NodeT, var_condition>)
        copy = StoreItemNode(varNodes_, node);
    else
        copy = StoreItemNode(jobNodes_, node);
    const HTREEITEM item = InsertNodeItem(label, ConditionNodeImage(node), copy, parent, TVI_LAST);
    if (!node.children)
        return;
    const OCArray<NodeT>& children = *node.children;
    for (int i = 0; i < children.GetSize(); ++i) {
        const NodeT& child = children[i];
        CString childLabel;
        if (child.IsCondition()) {
            childLabel = NestedConditionLabel(child, i, i > 0 ? &children[i - 1] : nullptr, !jobMode);
        } else if constexpr (std::is_same_v<NodeT, var_condition>) {
            // A set-variable line with an empty name sets nothing and gets no item.
            if (child.node_type != kNodeSetVariable || !child.variable_name[0])
                continue;
            childLabel = LoadedSetVariableLabel(child);
        } else {
            if (child.node_type != kNodeJobAction)
                continue;
            childLabel = JobActionLabel(child);
        }
        AddConditionItems(child, childLabel, item);
    }
}

// Parses conditionTexts and fills the tree, the reverse of WriteTexts. In job mode one text may be
// split into several pieces with a node each; otherwise one text gives one node. Texts that fail
// to parse are left out.
void CDataCondVarDlg::LoadTexts()
{
    OrvexDoc_struct* record = document;
    if (jobMode) {
        OCArray<PDFAction_condition> nodes;
        for (const CString& text : conditionTexts) {
            for (const CString& piece : SplitJobConditionTexts(platform::TrimRight(text, u" "))) {
                PDFAction_condition node;
                if (ParsePDFActionCondition(record, piece, node))
                    nodes.Add(node);
            }
        }
        // All nodes are collected before any item is made, so the index given to the label counts
        // parsed nodes, not texts. With three texts of which the second fails, the third gets
        // index 1.
        for (int i = 0; i < nodes.GetSize(); ++i) {
            if (nodes[i].IsCondition())
                AddConditionItems(nodes[i], TopLevelConditionLabel(nodes[i], i), TVI_ROOT);
        }
        return;
    }
    OCArray<var_condition> nodes;
    for (const CString& text : conditionTexts) {
        const CString trimmed = platform::TrimRight(text, u" ");
        var_condition node;
        if (!trimmed.empty() && ParseVarConditionText(record, trimmed, node))
            nodes.Add(node);
    }
    for (int i = 0; i < nodes.GetSize(); ++i) {
        if (nodes[i].IsCondition())
            AddConditionItems(nodes[i], TopLevelConditionLabel(nodes[i], i), TVI_ROOT);
    }
    // Where variables cannot be set, the tree takes a single added condition: one loaded node is
    // enough to switch Add off. OnAddCondition applies the same rule after adding.
    if (!allowSetVariable && nodes.GetSize() > 0)
        addAllowed = 0;
}

bool CDataCondVarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must come before the Add button is set, since loading may clear addAllowed.
    LoadTexts();
    GetDlgItem(kAddButton)->EnableWindow(addAllowed != 0);
    // These buttons act on a selected item, and none has been chosen yet. UpdateButtons takes over
    // from the first selection on.
    for (const UINT id : {kNestedButton, kSetVariableButton, kEditButton, kAndButton, kOrButton})
        GetDlgItem(id)->EnableWindow(false);
    GetDlgItem(kSetVariableButton)->ShowWindow(allowSetVariable ? SW_SHOW : SW_HIDE);
    if (jobMode)
        GetDlgItem(kActionButton)->ShowWindow(SW_SHOW);
    // Opens the add dialog while this one is still initialising, so the tree has to be loaded and
    // the buttons set by now.
    if (openAddFirst)
        OnAddCondition();
    return true;
}

// A final Else can be offered when the level has a condition and no Else yet. If and Else If give
// true; If and Else give false, as does an empty level or one that holds just lines.
bool CDataCondVarDlg::LevelOffersFinalElse(HTREEITEM first) const
{
    bool condition = false;
    for (HTREEITEM item = first; item; item = Tree().GetNextSiblingItem(item)) {
        const condition_fields* node = Node(item);
        if (!node || !node->IsCondition())
            continue;
        if (node->IsElse())
            return false;
        condition = true;
    }
    return condition;
}

// Fills in what all uses of the child dialog share. Callers set the caption, the old values and
// allowFinalElse beforehand, and create their node only after true is returned, so cancelling
// leaves the tree as it was.
bool CDataCondVarDlg::RunConditionDialog(CDataAddCond& dialog)
{
    dialog.document = document;
    dialog.workspace = workspace;
    dialog.offerSearchAreas = document && PlacesFieldsByColumn(document->DataState) ? 1 : 0;
    return dialog.DoModal() == IDOK;
}

// Translates the dialog's answers into operands and flags. The two low bits of valueKind are
// separate: 1 sets the text flag, 2 the logical flag, 3 both. joinBits go into the flags
// unchanged, which is how a joined condition stays joined when it is edited.
void CDataCondVarDlg::TakeConditionResults(condition_fields& node, const CDataAddCond& dialog, uint32_t joinBits) const
{
    uint32_t flags = joinBits;
    if (dialog.valueKind & 1)
        flags |= kCondCompareText;
    if (dialog.valueKind & 2)
        flags |= kCondCompareLogical;
    if (dialog.ignoreCase)
        flags |= kCondIgnoreCase;
    if (Known(dialog.operandName))
        flags |= kCondOperand1Field;
    if (Known(dialog.valueText))
        flags |= kCondOperand2Field;
    if (dialog.negate)
        flags |= kCondNot;
    node.SetCondition(dialog.operandName, dialog.operatorText, dialog.valueText, flags);
    const uint32_t cleared = kCondCompareText | kCondIgnoreCase | kCondOperand1Field | kCondOperand2Field;
    // An Else has no operands, so the condition stored above is replaced by empty texts, and the
    // flags that describe operands are removed. The join, logical and Not flags are kept. This
    // test comes first and so wins over an event.
    if (dialog.finalElse) {
        node.SetCondition(u"", u"", u"", flags & ~cleared);
    } else if (joinBits && dialog.eventKind != CDataAddCond::kComparison) {
        // Indexed by eventKind, so its values other than kComparison must be 0 to 2. The order has
        // to match the string numbers in JoinedConditionLabel, or the label would name a different
        // event from the one stored.
        const char16_t* const events[] = {u"OV", u"End Job", u"End Set"};
        node.SetCondition(u"", events[dialog.eventKind], u"", flags & ~cleared);
    }
}

// The brackets that mark ignored case are put on before quoting, so the quoting decision sees the
// text as it will stand in the label: abc is passed on as [abc]. An Else returns early because it
// has nothing to compare.
CString CDataCondVarDlg::AddedConditionLabel(const CDataAddCond& dialog, const CString& prefix) const
{
    if (dialog.finalElse)
        return u"Else";
    CString value = dialog.ignoreCase ? platform::Format(u"[%s]", dialog.valueText) : dialog.valueText;
    value = QuoteTextIfNeeded(value, Known(dialog.valueText), true);
    return platform::Format(u"%s %s %s %s", NegatedPrefix(prefix, dialog.negate),
                            QuoteTextIfNeeded(dialog.operandName, Known(dialog.operandName), true),
                            dialog.operatorText, value);
}

// Builds the text for a new And or Or condition. Events show a loaded name in place of operands,
// and a "changed" operator shows no value. An Or on City = Oslo with case ignored reads "Or If
// City = [Oslo]".
CString CDataCondVarDlg::JoinedConditionLabel(const CDataAddCond& dialog, uint32_t join) const
{
    const CString prefix = NegatedPrefix(join == kJoinAnd ? CString(u"And If") : CString(u"Or If"), dialog.negate);
    if (dialog.eventKind != CDataAddCond::kComparison) {
        const uint32_t events[] = {25157, 25454, 25455};
        return prefix + u" " + platform::LoadString(events[dialog.eventKind]);
    }
    if (IsChangedText(dialog.operatorText))
        return platform::Format(u"%s %s %s", prefix, dialog.operandName, dialog.operatorText);
    if (dialog.ignoreCase)
        return platform::Format(u"%s %s %s [%s]", prefix, dialog.operandName, dialog.operatorText, dialog.valueText);
    return platform::Format(u"%s %s %s %s", prefix, dialog.operandName, dialog.operatorText, dialog.valueText);
}

// Needs the item's old label, so it must run before SetItemText. And and Or are recognised from
// that label; for other conditions the position decides, with If for the first of a level and Else
// If after it. Known fields are written in the marked form: Total becomes $$Total., and as a value
// with case ignored [$$Total.].
CString CDataCondVarDlg::EditedConditionLabel(const CDataAddCond& dialog, HTREEITEM item) const
{
    if (dialog.finalElse)
        return u"Else";
    const CString old = Tree().GetItemText(item);
    CString prefix = Tree().GetPrevSiblingItem(item) ? u"Else If" : u"If";
    if (StartsWithWord(old, u"And If"))
        prefix = u"And If";
    else if (StartsWithWord(old, u"Or If"))
        prefix = u"Or If";
    prefix = NegatedPrefix(prefix, dialog.negate);
    const bool nameKnown = Known(dialog.operandName);
    const bool valueKnown = Known(dialog.valueText);
    const CString name = QuoteTextIfNeeded(nameKnown ? platform::Format(u"$$%s.", dialog.operandName)
                                                     : dialog.operandName,
                                           nameKnown, true);
    CString value = dialog.valueText;
    if (dialog.ignoreCase)
        value = valueKnown ? platform::Format(u"[$$%s.]", value) : platform::Format(u"[%s]", value);
    else if (valueKnown)
        value = platform::Format(u"$$%s.", value);
    value = QuoteTextIfNeeded(value, valueKnown, true);
    if (IsChangedText(dialog.operatorText))
        return platform::Format(u"%s %s %s", prefix, name, dialog.operatorText);
    return platform::Format(u"%s %s %s %s", prefix, name, dialog.operatorText, value);
}

// Items are compared through their nodes, not their labels. An item without a node is never placed
// before another by this comparison.
void CDataCondVarDlg::SortLevel(HTREEITEM parent)
{
    SortTreeLevel(Tree(), parent, [this](HTREEITEM a, HTREEITEM b) {
        const condition_fields* na = Node(a);
        const condition_fields* nb = Node(b);
        return na && nb && CompareConditionItems(*na, *nb) < 0;
    });
}

HTREEITEM CDataCondVarDlg::CopyItemSubtree(HTREEITEM item, HTREEITEM parent, HTREEITEM after)
{
    return CopyTreeItemSubtree(Tree(), item, parent, after);
}

// Adds a condition to the level of the selection, or to the top level when nothing is selected.
// The new item goes in behind the selection, and SortLevel then settles its final place.
void CDataCondVarDlg::OnAddCondition()
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    const HTREEITEM parent = selected ? tree.GetParentItem(selected) : TVI_ROOT;
    // A top-level item has a null parent, while inserting and sorting name that level TVI_ROOT.
    // The reverse mapping is needed for reading: the first item of TVI_ROOT comes from
    // GetRootItem, not GetChildItem.
    const HTREEITEM level = parent ? parent : TVI_ROOT;
    CDataAddCond dialog(conditionDialogId, this);
    dialog.allowFinalElse = LevelOffersFinalElse(level == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(level));
    if (!RunConditionDialog(dialog))
        return;
    condition_fields* node = NewConditionNode();
    TakeConditionResults(*node, dialog, 0);
    const CString label = AddedConditionLabel(dialog, selected ? CString(u"Else If") : CString(u"If"));
    const HTREEITEM item = InsertNodeItem(label, kImageCondition, node, level, selected ? selected : TVI_LAST);
    addAllowed = jobMode ? 1 : allowSetVariable;
    SortLevel(level);
    if (selected)
        tree.Expand(selected, TVE_EXPAND);
    // After the sort the item is looked up again by its node pointer, which identifies it whatever
    // handle it now has.
    HTREEITEM shown = item;
    for (HTREEITEM i = level == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(level); i; i = tree.GetNextSiblingItem(i)) {
        if (Node(i) == node)
            shown = i;
    }
    tree.SelectItem(shown);
    treeModified = 1;
    UpdateButtons();
}

// Puts a new If between the selection and all it held. If A holds x and y, nesting B gives A,
// below it B, and below B x and y in their old order.
void CDataCondVarDlg::OnNestedCondition()
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    if (!selected)
        return;
    CDataAddCond dialog(conditionDialogId, this);
    dialog.allowFinalElse = LevelOffersFinalElse(tree.GetChildItem(selected));
    if (!RunConditionDialog(dialog))
        return;
    condition_fields* node = NewConditionNode();
    TakeConditionResults(*node, dialog, 0);
    // The children are listed before the new item joins them. Otherwise the walk would meet the
    // new item too, and deleting while walking would lose the next sibling.
    std::vector<HTREEITEM> former;
    for (HTREEITEM child = tree.GetChildItem(selected); child; child = tree.GetNextSiblingItem(child))
        former.push_back(child);
    const HTREEITEM item = InsertNodeItem(AddedConditionLabel(dialog, u"If"), kImageCondition, node, selected, TVI_FIRST);
    for (const HTREEITEM child : former) {
        CopyItemSubtree(child, item, TVI_LAST);
        tree.DeleteItem(child);
    }
    tree.Expand(item, TVE_EXPAND);
    tree.SelectItem(item);
    treeModified = 1;
    UpdateButtons();
}

// Adds an And or Or condition. Below a plain condition it becomes a child; next to an already
// joined one it becomes the following sibling, so a run of joined conditions stays on one level.
void CDataCondVarDlg::AddJoinedCondition(uint32_t join)
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    if (!selected)
        return;
    CDataAddCond dialog(conditionDialogId, this);
    dialog.captionId = join == kJoinAnd ? 25001 : 25002;
    if (!RunConditionDialog(dialog))
        return;
    condition_fields* node = NewConditionNode();
    TakeConditionResults(*node, dialog, join);
    const condition_fields* selectedNode = Node(selected);
    const bool selectedJoined = selectedNode && selectedNode->HasAndOr();
    HTREEITEM parent = selectedJoined ? tree.GetParentItem(selected) : selected;
    if (!parent)
        parent = TVI_ROOT;
    HTREEITEM after = selectedJoined ? selected : TVI_FIRST;
    const HTREEITEM levelFirst = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent);
    const condition_fields* firstNode = Node(levelFirst);
    // With a line first on the level, the new condition goes last. This matters for the move
    // below: for If A holding line L, L must still be the first child when it is fetched again.
    // The result is If A, below it And If B, and below that L.
    if (firstNode && !firstNode->IsCondition())
        after = TVI_LAST;
    // A line right under the selection moves under the new condition.
    const HTREEITEM firstChild = tree.GetChildItem(selected);
    const condition_fields* childNode = Node(firstChild);
    const bool moveLine = childNode && !childNode->IsCondition();
    const HTREEITEM item = InsertNodeItem(JoinedConditionLabel(dialog, join), join == kJoinAnd ? kImageAndIf : kImageOrIf,
                                          node, parent, after);
    // The line belongs under the last joined condition of the run. If And If B holds L and And If
    // C is added behind it, L ends up under C. The copy is made before the original is deleted.
    if (moveLine) {
        const HTREEITEM line = tree.GetChildItem(selected);
        CopyItemSubtree(line, item, TVI_FIRST);
        tree.DeleteItem(line);
    }
    tree.SelectItem(item);
    tree.Expand(item, TVE_EXPAND);
    treeModified = 1;
    UpdateButtons();
}

// Serves conditions and set-variable lines alike, handing the lines to OnSetVariable. Other nodes,
// such as job actions, are left alone.
void CDataCondVarDlg::OnEditCondition()
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    condition_fields* node = Node(selected);
    if (!node)
        return;
    if (node->node_type == kNodeSetVariable) {
        OnSetVariable();
        return;
    }
    if (!node->IsCondition())
        return;
    CDataAddCond dialog(conditionDialogId, this);
    const uint32_t f = node->condition_flags;
    dialog.captionId = (f & kCondAndIf) ? 25004 : (f & kCondOrIf) ? 25005 : 25003;
    if (node->IsElse()) {
        dialog.finalElse = 1;
        dialog.allowFinalElse = 1;
    } else {
        dialog.operandName = node->Operand1();
        dialog.operatorText = node->OperatorText();
        dialog.valueText = node->Operand2();
        // Packs the flags back into the bits that TakeConditionResults unpacks; the two must stay
        // in step.
        dialog.valueKind = ((f & kCondCompareText) ? 1 : 0) | ((f & kCondCompareLogical) ? 2 : 0);
        dialog.ignoreCase = (f & kCondIgnoreCase) ? 1 : 0;
        dialog.negate = (f & kCondNot) ? 1 : 0;
        // Turning a condition into the final Else is offered for the last item of its level,
        // except for the first item of the whole tree.
        dialog.allowFinalElse = !tree.GetNextSiblingItem(selected) && selected != tree.GetRootItem() ? 1 : 0;
    }
    if (!RunConditionDialog(dialog))
        return;
    // The old join bits are passed back in because the flags are built anew; without them an And
    // If would lose its join.
    TakeConditionResults(*node, dialog, f & (kCondAndIf | kCondOrIf));
    const CString label = EditedConditionLabel(dialog, selected);
    if (label != tree.GetItemText(selected)) {
        tree.SetItemText(selected, label);
        treeModified = 1;
    }
    tree.SelectItem(selected);
    UpdateButtons();
}

// Tells which flag a new variable's row gets. A value with spaces at either end is refused before
// evaluation, as is an empty one, and without a document or workspace there is nothing to evaluate
// against, so the answer is false.
bool CDataCondVarDlg::ValueLooksLikeFormula(const CString& value) const
{
    // A calculation is a value the formula language reads as a number.
    if (!document || value.empty() || value != platform::Trim(value))
        return false;
    Workspace* ws = workspace ? workspace : GetWorkspace();
    if (!ws)
        return false;
    DocumentRecord record(*document, *ws);
    bool errorSeen = false;
    const FormulaResult result = record.Fields().Evaluate(value, true, &errorSeen);
    return !errorSeen && (result.type == 5 || result.type == 6) && !result.text.empty();
}

// Edits the selected line, or adds one below a selected condition that has no children yet. The
// variable is created in the document at once, not on OK, and this is why additions are noted in
// newVariables for OnCancel.
void CDataCondVarDlg::OnSetVariable()
{
    if (jobMode)
        return;
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    var_condition* node = VarNode(selected);
    if (!node || (node->IsCondition() && tree.ItemHasChildren(selected)))
        return;
    const bool editing = node->node_type == kNodeSetVariable;
    CDataAssignVar dialog(this);
    dialog.document = document;
    dialog.workspace = workspace;
    if (editing) {
        dialog.variableName = platform::FieldText(node->variable_name);
        dialog.valueText = platform::FieldText(node->variable_value);
        dialog.defineBookmark = node->bookmark_defined;
        dialog.bookmarkField = platform::FieldText(node->bookmark_field);
        dialog.bookmarkStyle = node->bookmark_style;
        dialog.bookmarkColor = node->bookmark_color;
    }
    if (dialog.DoModal() != IDOK)
        return;
    // Row names are stored narrow in the document's encoding, so they are widened before being
    // compared with the dialog's text.
    const auto inNewVariables = [&](const CString& name) {
        for (const dataTable& row : newVariables) {
            if (document && WideFromNarrowForDocument(*document, RowName(row)) == name)
                return true;
        }
        return false;
    };
    if (document && document->FindDataFieldIndex(dialog.variableName) < 0 &&
        !(!editing && inNewVariables(dialog.variableName))) {
        dataTable row;
        SetRowName(row, NarrowFromWideForDocument(*document, dialog.variableName));
        row.isVariable = 1;
        row.increment = 1;
        row.flags = ValueLooksLikeFormula(dialog.valueText) ? kRowCalculation : kRowConcatenated;
        if (!editing)
            newVariables.Add(row);
        if (mainFrame)
            mainFrame->AddLDataName(*document, row);
        else
            document->DataState.fields.rows.Add(row);
    }
    // A value that equals a field name could mean the text or the field's content, so the user is
    // asked. Yes turns Total into $$Total.; a value already in that form, at least four characters
    // such as $$A., is not asked about.
    CString value = dialog.valueText;
    if (document && !value.empty() && !(value.size() > 3 && value.compare(0, 2, u"$$") == 0 && value.back() == u'.') &&
        document->FindDataFieldIndex(value) >= 0 &&
        MessageBox(platform::FormatRuntime(platform::LoadString(15259), value), CString(), MB_YESNO | MB_ICONQUESTION) ==
            IDYES)
        value = platform::Format(u"$$%s.", value);
    // Editing writes into the node the item already points to; a new line gets a node of its own,
    // stored before an item refers to it.
    var_condition* target = node;
    if (!editing) {
        varNodes_.push_back(std::make_unique<var_condition>());
        target = varNodes_.back().get();
        target->node_type = kNodeSetVariable;
    }
    platform::CopyToField(target->variable_name, dialog.variableName);
    platform::CopyToField(target->variable_value, value);
    platform::CopyToField(target->bookmark_field, dialog.bookmarkField);
    target->bookmark_defined = dialog.defineBookmark;
    target->bookmark_style = dialog.bookmarkStyle;
    target->bookmark_color = dialog.bookmarkColor;
    const CString label = EditedSetVariableLabel(dialog.variableName, value);
    if (editing) {
        if (label != tree.GetItemText(selected)) {
            tree.SetItemText(selected, label);
            treeModified = 1;
        }
        tree.SelectItem(selected);
        UpdateButtons();
        return;
    }
    // A line added from a joined condition goes under the last of the run. With And If B selected,
    // followed by Or If C and Else, it lands under C.
    HTREEITEM holder = selected;
    if (node->HasAndOr()) {
        // The last of the run of joined conditions before the final Else.
        for (HTREEITEM next = tree.GetNextSiblingItem(holder); next; next = tree.GetNextSiblingItem(next)) {
            const condition_fields* n = Node(next);
            if (!n || n->IsElse())
                break;
            holder = next;
        }
    }
    InsertNodeItem(label, kImageLine, target, holder, TVI_LAST);
    tree.Expand(holder, TVE_EXPAND);
    // UpdateButtons offers a new line only where the items concerned have no children, so the
    // first child of the holder is the line just added.
    tree.SelectItem(tree.GetChildItem(holder));
    treeModified = 1;
    UpdateButtons();
}

void CDataCondVarDlg::DeleteItemAndSelect(HTREEITEM item, HTREEITEM select)
{
    CTreeCtrl& tree = Tree();
    tree.DeleteItem(item);
    if (select) {
        tree.SelectItem(select);
        tree.Expand(select, TVE_EXPAND);
    }
}

// What goes along with the item depends on its kind. A line goes alone, the first condition of a
// chain takes the rest of its level, a later Else If takes its own subtree, and a joined condition
// tries to leave its first child behind.
void CDataCondVarDlg::OnDeleteCondition()
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    if (!selected)
        return;
    if (MessageBox(platform::LoadString(15043), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const condition_fields* node = Node(selected);
    const HTREEITEM parent = tree.GetParentItem(selected);
    const HTREEITEM levelFirst = parent ? tree.GetChildItem(parent) : tree.GetRootItem();
    const HTREEITEM previous = tree.GetPrevSiblingItem(selected);
    const HTREEITEM next = tree.GetNextSiblingItem(selected);
    if (!node || !node->IsCondition()) {
        DeleteItemAndSelect(selected, parent);
    } else if (!node->HasAndOr()) {
        if (selected == levelFirst) {
            // The If of a chain takes its Else If and Else items along.
            std::vector<HTREEITEM> chain;
            for (HTREEITEM i = selected; i; i = tree.GetNextSiblingItem(i))
                chain.push_back(i);
            for (const HTREEITEM i : chain)
                tree.DeleteItem(i);
            if (parent) {
                tree.SelectItem(parent);
                tree.Expand(parent, TVE_EXPAND);
            }
        } else {
            tree.DeleteItem(selected);
            // The remaining items may need new prefixes. levelFirst is still valid here, since
            // this branch runs only when another item was deleted.
            RelabelLevel(tree, levelFirst);
            tree.SelectItem(previous);
        }
    } else {
        const condition_fields* nextNode = Node(next);
        const HTREEITEM firstChild = tree.GetChildItem(selected);
        // A joined condition without children that stands right before the Else takes the Else and
        // all later siblings with it.
        if (!firstChild && nextNode && nextNode->IsElse()) {
            std::vector<HTREEITEM> rest;
            for (HTREEITEM i = selected; i; i = tree.GetNextSiblingItem(i))
                rest.push_back(i);
            for (const HTREEITEM i : rest)
                tree.DeleteItem(i);
        } else {
            // Its first child (with what it holds) stays, below the previous
            // sibling or, for the last item of its level, below the parent.
            if (firstChild && previous)
                CopyItemSubtree(firstChild, previous, TVI_LAST);
            else if (firstChild && !next)
                CopyItemSubtree(firstChild, parent ? parent : TVI_ROOT, TVI_LAST);
            // With the first condition gone, an Else right behind it would have no condition
            // before it, so it is removed as well.
            if (!previous && nextNode && nextNode->IsElse())
                tree.DeleteItem(next);
            tree.DeleteItem(selected);
        }
        const HTREEITEM select = previous ? previous : parent;
        if (select) {
            tree.SelectItem(select);
            tree.Expand(select, TVE_EXPAND);
        }
    }
    // An empty tree can take a first condition again, even where LoadTexts or OnAddCondition had
    // switched Add off.
    if (tree.GetCount() == 0) {
        addAllowed = 1;
        tree.SelectItem(0);
    }
    treeModified = 1;
    UpdateButtons();
}

// Moves the top-level condition that holds the selection one place, up for a negative step and
// down otherwise. An Else does not move, and nothing moves down past it.
void CDataCondVarDlg::MoveTopLevelItem(int step)
{
    CTreeCtrl& tree = Tree();
    HTREEITEM top = tree.GetSelectedItem();
    for (int depth = 0; top && tree.GetParentItem(top) && depth < kTopLevelSearchDepth; ++depth)
        top = tree.GetParentItem(top);
    const condition_fields* node = Node(top);
    if (!top || !node || node->IsElse())
        return;
    HTREEITEM after = 0;
    if (step < 0) {
        const HTREEITEM previous = tree.GetPrevSiblingItem(top);
        if (!previous)
            return;
        // The tree inserts behind a given item, so moving up needs the one before the previous. In
        // A, B, C, moving C up inserts it behind A; moving B up finds nothing before A and uses
        // TVI_FIRST.
        const HTREEITEM before = tree.GetPrevSiblingItem(previous);
        after = before ? before : TVI_FIRST;
    } else {
        const HTREEITEM next = tree.GetNextSiblingItem(top);
        const condition_fields* nextNode = Node(next);
        if (!next || (nextNode && nextNode->IsElse()))
            return;
        after = next;
    }
    const HTREEITEM copy = CopyItemSubtree(top, TVI_ROOT, after);
    tree.SetItemImage(copy, kImageCondition, kImageCondition);
    tree.DeleteItem(top);
    tree.SelectItem(copy);
    treeModified = 1;
    // Relabelling follows the deletion of the original, because the prefix depends on the position
    // and the old item would otherwise still be counted.
    RelabelLevel(tree, tree.GetRootItem());
    UpdateButtons();
}

void CDataCondVarDlg::OnTreeSelChanged(NMHDR&, LRESULT& result)
{
    UpdateButtons();
    result = 0;
}

void CDataCondVarDlg::OnTreeKeyDown(NMHDR& header, LRESULT& result)
{
    const auto& key = static_cast<const NMTVKEYDOWN&>(header);
    if (Tree().GetSelectedItem() && key.wVKey == VK_DELETE)
        OnDeleteCondition();
    result = 0;
}

void CDataCondVarDlg::OnTreeDblClk(NMHDR&, LRESULT& result)
{
    OnEditCondition();
    result = 0;
}

// Shows the label with the current record's values merged in and evaluates that same merged text.
// The label is therefore input as well as display, and a change to its wording can change the
// check box. Without a document or workspace the plain label is shown and the check box stays as
// it is.
void CDataCondVarDlg::ShowSelectedContents(HTREEITEM item)
{
    const CString label = Tree().GetItemText(item);
    if (label.empty())
        return;
    const condition_fields* node = Node(item);
    Workspace* ws = workspace ? workspace : GetWorkspace();
    if (!document || !ws) {
        SetDlgItemText(kContentsEdit, label);
        return;
    }
    DocumentRecord record(*document, *ws);
    const CString merged = MergeDataFieldsIntoText(record.Fields(), label, kContentsCapacity, false, nullptr);
    SetDlgItemText(kContentsEdit, merged);
    const bool isTrue = node && node->IsCondition() && record.Conditions().EvaluateConditionText(merged);
    CheckDlgButton(kEvaluatesCheck, isTrue ? BST_CHECKED : BST_UNCHECKED);
}

// Sets the buttons from the selection and refreshes the contents line. Handlers that change the
// tree call it last, when the new selection is in place.
void CDataCondVarDlg::UpdateButtons()
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM s = tree.GetSelectedItem();
    const UINT lineButton = jobMode ? kActionButton : kSetVariableButton;
    if (!s) {
        GetDlgItem(kAddButton)->EnableWindow(addAllowed != 0);
        for (const UINT id : {kNestedButton, kOrButton, kEditButton, kAndButton, kSetVariableButton, kMoveUpButton,
                              kMoveDownButton})
            GetDlgItem(id)->EnableWindow(false);
        return;
    }
    const condition_fields* d = Node(s);
    int image = 0;
    int selectedImage = 0;
    tree.GetItemImage(s, image, selectedImage);
    const bool isCondition = d && d->IsCondition();
    // Where the top-level condition that holds the selection stands.
    HTREEITEM top = s;
    while (tree.GetParentItem(top))
        top = tree.GetParentItem(top);
    // k is the index of the top-level item that holds the selection and n that of the last one.
    // With A, B, Else selected at B, k is 1 and n is 2: up is allowed, but down is not, because k
    // + 1 is the Else.
    int k = 0;
    int n = -1;
    bool finalElse = false;
    for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i)) {
        ++n;
        if (i == top)
            k = n;
        const condition_fields* node = Node(i);
        if (node && node->IsElse() && !tree.GetNextSiblingItem(i))
            finalElse = true;
    }
    const bool topSelected = isCondition && top == s;
    GetDlgItem(kMoveUpButton)->EnableWindow(topSelected && k >= 1 && !(finalElse && k == n));
    GetDlgItem(kMoveDownButton)->EnableWindow(topSelected && k < n && !(finalElse && k + 1 == n));
    ShowSelectedContents(s);
    bool add = false, nested = false, andOr = false, line = false;
    if (image == kImageCondition) {
        nested = true;
        andOr = d && !d->IsElse();
        line = !tree.ItemHasChildren(s);
        // Add is withheld when the selection or an earlier sibling carries the And flag. An Else
        // allows no further condition, but can still take a line if it has no children.
        bool joinedBefore = false;
        for (HTREEITEM i = s; i; i = tree.GetPrevSiblingItem(i)) {
            const condition_fields* node = Node(i);
            if (node && (node->condition_flags & kCondAndIf))
                joinedBefore = true;
        }
        add = !joinedBefore && addAllowed;
        if (d && d->IsElse())
            add = nested = andOr = false;
    } else if (image == kImageOrIf || image == kImageAndIf) {
        andOr = true;
        line = true;
        // A line for a run of joined conditions goes under its last member, so the selected item
        // and those after it, up to the Else, must all be without children.
        for (HTREEITEM i = s; i; i = tree.GetNextSiblingItem(i)) {
            const condition_fields* node = Node(i);
            if (i != s && node && node->IsElse())
                break;
            if (tree.ItemHasChildren(i))
                line = false;
        }
    }
    // A selected line cannot hold another line; it can still be edited.
    if (d && !d->IsCondition())
        line = false;
    GetDlgItem(kAddButton)->EnableWindow(add);
    GetDlgItem(kNestedButton)->EnableWindow(nested);
    GetDlgItem(kAndButton)->EnableWindow(andOr);
    GetDlgItem(kOrButton)->EnableWindow(andOr);
    GetDlgItem(lineButton)->EnableWindow(line);
    GetDlgItem(kEditButton)->EnableWindow(d != nullptr);
}

// Uses the same test as OnOK, but lets the user close anyway. The node type given to the test has
// to follow jobMode, since it decides how item data is read.
bool CDataCondVarDlg::CanCloseConditionTree()
{
    const bool every = jobMode ? EveryConditionHasAction<PDFAction_condition>(Tree())
                               : EveryConditionHasAction<var_condition>(Tree());
    return every || AskStayToCorrect(*this);
}

// Replaces conditionTexts with one text for each node built from the top level, in tree order. A
// job text that LoadTexts split into several nodes therefore comes back as several texts.
void CDataCondVarDlg::WriteTexts()
{
    conditionTexts.clear();
    if (jobMode) {
        OCArray<PDFAction_condition> nodes;
        TreeToConditions(Tree(), TVI_ROOT, nodes);
        for (const PDFAction_condition& node : nodes)
            conditionTexts.push_back(WriteJobConditionString(node));
        return;
    }
    OCArray<var_condition> nodes;
    TreeToConditions(Tree(), TVI_ROOT, nodes);
    for (const var_condition& node : nodes)
        conditionTexts.push_back(WriteVarConditionString(node, OperandForm::Dollar, false));
}

void CDataCondVarDlg::OnOK()
{
    // Without set-variable lines a plain condition has nothing it could lead to, so the test is
    // skipped. Otherwise a condition without an action keeps the dialog open.
    const bool check = jobMode || allowSetVariable;
    if (check) {
        const bool every = jobMode ? EveryConditionHasAction<PDFAction_condition>(Tree())
                                   : EveryConditionHasAction<var_condition>(Tree());
        if (!every) {
            MessageBox(platform::LoadString(15098), CString(), MB_OK | MB_ICONSTOP);
            return;
        }
    }
    // The texts must be written before the dialog ends, as this is where the caller's result is
    // produced.
    WriteTexts();
    if (mainFrame && document)
        mainFrame->BuildChangingFieldsDropDown(*document);
    EndDialog(IDOK);
}

// Asks before dropping changes, and any answer but Yes keeps the dialog open. conditionTexts needs
// no restoring because the editing handlers work on the tree and its nodes.
void CDataCondVarDlg::OnCancel()
{
    if (treeModified && MessageBox(platform::LoadString(471), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (mainFrame && document) {
        for (const dataTable& row : newVariables) {
            // Looked up afresh for each name, so no index is carried across a removal. A name that
            // is no longer in the document is passed over.
            const int index = document->FindDataFieldIndexA(RowName(row));
            if (index >= 0)
                mainFrame->RemoveDataName(*document, index);
        }
    }
    EndDialog(IDCANCEL);
}
