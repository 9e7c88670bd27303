/*
 * Turns condition and action nodes into tree labels and icons, and keeps a tree level's wording
 * and order consistent. The label builders work from node fields, whereas RelabelLevel reads the
 * words already shown in the tree, so the spelling of "If", "Else If", "And If" and "Or If" must
 * stay the same in both. Sorting rebuilds a level from copies made by CopyTreeItemSubtree, which
 * gives its items new handles. The functions keep no state between calls.
 */
#include "conditions/ui/ConditionTreeItems.h"

#include <algorithm>

#include "core/ConditionOperators.h"
#include "core/TextQuoting.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"

namespace {

// A label of 42 characters stays whole; one of 43 is cut to 42 plus three dots, 45 in all.
constexpr size_t kLongestItemLabel = 42;

bool StartsWith(std::u16string_view text, std::u16string_view head) { return text.substr(0, head.size()) == head; }

// "And If", "Or If" or "If" in place of the label's leading word.
CString ReplaceLeadingWord(const CString& label, std::u16string_view word, std::u16string_view by)
{
    // Only the length of word is used, so the caller must first check that the label starts with
    // it. Replacing "Else If" by "If" turns "Else If A" into "If A".
    return CString(by) + label.substr(word.size());
}

CString ActionAttachText(const PDFAction_condition& node)
{
    if (node.pdf_disposition == 1)
        return platform::LoadString(25847);
    if (node.pdf_disposition == 2)
        return platform::LoadString(25887);
    return {};
}

CString ActionDeleteText(const PDFAction_condition& node)
{
    return node.delete_pdf ? platform::LoadString(25848) : CString();
}

}  // namespace

int ConditionNodeImage(const condition_fields& node)
{
    if (!node.IsCondition())
        return kImageLine;
    // And If is tested first, so a node with both join flags gets the And If icon.
    if (node.condition_flags & kCondAndIf)
        return kImageAndIf;
    if (node.condition_flags & kCondOrIf)
        return kImageOrIf;
    return kImageCondition;
}

CString ShortenedItemLabel(std::u16string_view label)
{
    // An empty label becomes one space, so the result is never empty.
    if (label.empty())
        return u" ";
    if (label.size() > kLongestItemLabel)
        return CString(label.substr(0, kLongestItemLabel)) + u"...";
    return CString(label);
}

CString TopLevelConditionLabel(const condition_fields& node, int index)
{
    if (node.IsElse())
        return u"Else";
    const ConditionHead head{node.Operand1(), node.OperatorText(), node.Operand2(), node.condition_flags};
    // The index matters only as first or not first; FormatConditionLine picks the leading word
    // from that and the flags.
    return FormatConditionLine(index > 0, head).text;
}

CString NestedConditionLabel(const condition_fields& node, int index, const condition_fields* previous,
                             bool variableMode)
{
    if (node.IsElse())
        return u"Else";
    const uint32_t f = node.condition_flags;
    const bool text = (f & kCondCompareText) != 0;
    const bool leftKnown = (f & kCondOperand1Field) != 0;
    const bool rightKnown = (f & kCondOperand2Field) != 0;
    CString left = node.Operand1();
    // The field markers go on before quoting: a field Age becomes "$$Age." in variable mode.
    if (variableMode && leftKnown)
        left = platform::Format(u"$$%s.", left);
    left = QuoteTextIfNeeded(left, leftKnown, text);
    const CString op = variableMode ? OperatorCodeOf(node.OperatorText()) : node.OperatorText();
    CString right = node.Operand2();
    // Square brackets mark a comparison that ignores case, and they are added before the quoting
    // step: abc becomes "[abc]", and a field City in variable mode "[$$City.]".
    if (f & kCondIgnoreCase)
        right = variableMode && rightKnown ? platform::Format(u"[$$%s.]", right) : platform::Format(u"[%s]", right);
    right = QuoteTextIfNeeded(right, rightKnown, text);
    // A run starts at the first item or right after a condition for which HasAndOr holds. Only
    // such an item can read "And If" or "Or If"; with a join flag elsewhere it still reads "Else
    // If".
    const bool startsRun = index == 0 || (previous && previous->IsCondition() && previous->HasAndOr());
    const CString negation = (f & kCondNot) ? u"Not " : u"";
    CString label = startsRun ? platform::Format(u"If %s%s %s %s", negation, left, op, right)
                              : platform::Format(u"Else If %s%s %s %s", negation, left, op, right);
    if (startsRun && (f & kCondAndIf))
        label = ReplaceLeadingWord(label, u"If", u"And If");
    else if (startsRun && (f & kCondOrIf))
        label = ReplaceLeadingWord(label, u"If", u"Or If");
    return label;
}

CString LoadedSetVariableLabel(const var_condition& node)
{
    // The value is quoted here but not in EditedSetVariableLabel: X with 5 gives "X='5'" here and
    // "X=5" there.
    return ShortenedItemLabel(platform::Format(u"%s='%s'", platform::FieldText(node.variable_name),
                                               platform::FieldText(node.variable_value)));
}

CString EditedSetVariableLabel(std::u16string_view name, std::u16string_view value)
{
    return ShortenedItemLabel(platform::Format(u"%s=%s", name, value));
}

CString JobActionLabel(const PDFAction_condition& node)
{
    const CString attach = ActionAttachText(node);
    const CString remove = ActionDeleteText(node);
    const auto text = [](const auto& field) { return platform::FieldText(field); };
    CString label;
    switch (node.action_kind) {
    // Without the delete flag this text is empty, and the item ends up labelled with a single
    // space.
    case kJobActionNone:
        label = remove;
        break;
    case kJobActionEmail:
        label = platform::Format(u"Email:'%s'", text(node.email_to));
        if (node.email_from[0])
            label += u" From '" + text(node.email_from) + u"'";
        if (node.email_subject[0])
            label += u" Subject '" + text(node.email_subject) + u"'";
        label += attach + remove;
        break;
    case kJobActionLpr:
        // The attach text is added only for the kinds that send email; LPR and Print alone take
        // just the delete text.
        label = platform::Format(u"LPR:'%s','%s', Attached file '%s'", text(node.lpr_server), text(node.lpr_queue),
                                 text(node.lpr_file)) + remove;
        break;
    case kJobActionEmailAndLpr:
        label = platform::Format(u"Email&LPR:'%s','%s','%s'", text(node.email_to), text(node.lpr_server),
                                 text(node.lpr_queue)) + attach + remove;
        break;
    case kJobActionPrint:
        label = platform::Format(u"Print:'%s'", text(node.printer_name)) + remove;
        break;
    case kJobActionEmailAndPrint:
        label = platform::Format(u"Email&Print:'%s','%s'", text(node.email_to), text(node.printer_name)) + attach +
                remove;
        break;
    default:
        break;
    }
    // The attach and delete texts come last, so they are the first to be cut. An email address of
    // 30 characters makes 38 with its prefix and quotes, leaving room for only " Att" before the
    // dots.
    return ShortenedItemLabel(label);
}

int CompareConditionItems(const condition_fields& a, const condition_fields& b)
{
    // Else sorts last. Two Else nodes give 1 in either order, so a sort should test for a negative
    // result, which then treats them as equal.
    if (a.IsElse())
        return 1;
    if (b.IsElse())
        return -1;
    const bool aAnd = (a.condition_flags & kCondAndIf) != 0;
    const bool bAnd = (b.condition_flags & kCondAndIf) != 0;
    // And If items come before all others except that Else has already been dealt with; Or If
    // items follow, then plain conditions.
    if (aAnd != bAnd)
        return aAnd ? -1 : 1;
    const bool aOr = (a.condition_flags & kCondOrIf) != 0;
    const bool bOr = (b.condition_flags & kCondOrIf) != 0;
    if (aOr)
        return bOr ? 0 : -1;
    if (bOr)
        return 1;
    return 0;
}

// Renames the leading words along a level after its items have changed, and returns true if a
// joined child was met under target. From "If a", "If b", "Or If c", "And If d" it makes "If a",
// "Else If b", "If c", "Else If d": the first joined item takes "If" and closes the run, and later
// ones take "Else If".
bool RelabelLevel(CTreeCtrl& tree, HTREEITEM first, HTREEITEM target)
{
    bool joinedChildMet = false;
    bool runOpen = false;
    const auto relabel = [&](HTREEITEM item, bool isFirst) -> bool {
        const CString label = tree.GetItemText(item);
        if (isFirst) {
            if (StartsWith(label, u"Else If")) {
                tree.SetItemText(item, ReplaceLeadingWord(label, u"Else If", u"If"));
            } else if (StartsWith(label, u"And If") || StartsWith(label, u"Or If")) {
                // A level that opens with a joined item is left as it is; this false ends the
                // whole pass.
                return false;
            }
            // The text is read again because an "Else If" may just have become "If", which also
            // opens a run.
            runOpen = StartsWith(tree.GetItemText(item), u"If");
            return true;
        }
        if (StartsWith(label, u"If")) {
            tree.SetItemText(item, ReplaceLeadingWord(label, u"If", u"Else If"));
        } else if (StartsWith(label, u"And If") || StartsWith(label, u"Or If")) {
            const std::u16string_view word = StartsWith(label, u"And If") ? u"And If" : u"Or If";
            tree.SetItemText(item, ReplaceLeadingWord(label, word, runOpen ? u"If" : u"Else If"));
            runOpen = false;
            return true;
        }
        return true;
    };
    bool isFirst = true;
    for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
        if (!relabel(item, isFirst))
            return joinedChildMet;
        isFirst = false;
        // Children are visited only under target and only while the run is open, up to and
        // including the first joined one.
        if (item == target && runOpen) {
            for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) {
                const CString label = tree.GetItemText(child);
                // Tested before relabel, which overwrites the word being looked for.
                const bool joined = StartsWith(label, u"And If") || StartsWith(label, u"Or If");
                relabel(child, false);
                if (joined) {
                    joinedChildMet = true;
                    break;
                }
            }
        }
    }
    return joinedChildMet;
}

// Splits at bars outside quotes and drops empty pieces; the quotes stay in the text. For
// a='x|y'||b the pieces are a='x|y' and b. A quote left open runs to the end, so later bars do not
// split.
CStringArray SplitJobConditionTexts(std::u16string_view text)
{
    CStringArray pieces;
    CString piece;
    char16_t quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (quote) {
            piece.push_back(c);
            // Inside quotes a backslash takes the next character with it, so an escaped quote does
            // not close the quoted part.
            if (c == u'\\' && i + 1 < text.size())
                piece.push_back(text[++i]);
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == u'|') {
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        piece.push_back(c);
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

HTREEITEM CopyTreeItemSubtree(CTreeCtrl& tree, HTREEITEM item, HTREEITEM parent, HTREEITEM after)
{
    int image = 0;
    int selectedImage = 0;
    tree.GetItemImage(item, image, selectedImage);
    const HTREEITEM copy = tree.InsertItem(tree.GetItemText(item), image, selectedImage, parent ? parent : TVI_ROOT, after);
    // The copy carries the same item data value as the original, so both refer to the same data
    // until the original is deleted.
    tree.SetItemData(copy, tree.GetItemData(item));
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        CopyTreeItemSubtree(tree, child, copy, TVI_LAST);
    // Done after the children are copied, since an item without children cannot expand.
    if (tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED)
        tree.Expand(copy, TVE_EXPAND);
    return copy;
}

void SortTreeLevel(CTreeCtrl& tree, HTREEITEM parent, const std::function<bool(HTREEITEM, HTREEITEM)>& less)
{
    std::vector<HTREEITEM> items;
    for (HTREEITEM item = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent); item;
         item = tree.GetNextSiblingItem(item))
        items.push_back(item);
    std::vector<HTREEITEM> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), less);
    // A level already in order keeps its handles. Otherwise each item on it is replaced, even one
    // that does not move, so handles held by a caller must be fetched again.
    if (sorted == items)
        return;
    const HTREEITEM selected = tree.GetSelectedItem();
    HTREEITEM reselect = 0;
    // Copies go in front of the originals, each after the last: sorting A, B into B, A gives B, A,
    // A, B until the old pair is deleted.
    HTREEITEM after = TVI_FIRST;
    for (const HTREEITEM item : sorted) {
        // The selection is carried over only when the selected item is itself on this level.
        const HTREEITEM copy = CopyTreeItemSubtree(tree, item, parent, after);
        if (item == selected)
            reselect = copy;
        after = copy;
    }
    // The originals go only after all copies exist, because copying reads their text, data and
    // children.
    for (const HTREEITEM item : items)
        tree.DeleteItem(item);
    if (reselect)
        tree.SelectItem(reselect);
}
