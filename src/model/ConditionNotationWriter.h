#pragma once

// Writers of the text notation of condition trees: one string per top-level
// node, holding its item, its payload and its whole subtree.
//
//   condition  "{" operand1 "," operator "," operand2 "," kind [",and"[",or"[",not"]]] "}"
//   Else       "{}"              payload   "(" fields ")"
//   "."        closes a child (and the top-level node)
//   "+"        at the start: a further top-level node of the same variable tree
//
// Literals are quoted with their backslashes doubled, so that paths such as
// "C:\data" read back unchanged; field names are written bare with '\'
// before ',', '}', '\' and a leading quote or '['. An operator the program
// does not know is written as stored, so that the reader refuses it rather
// than taking the condition for an Else.
//
// The reader opens an empty first child under a condition that fills an
// empty slot: the top-level node, and the first child of a node that opened
// one. Such a condition without children is closed by one more "."; anywhere
// else that mark would close its parent early. The counter of deferred marks
// stays in the interfaces for the owners' writers, which flush it.

#include <functional>
#include <string_view>
#include <vector>

#include "model/PDFAction_condition.h"
#include "model/cfe_condition.h"
#include "model/image_condition.h"
#include "model/rcd_condition_tree.h"
#include "model/text_condition.h"
#include "model/var_condition.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

enum class OperandForm {
    Bare,    // a field or variable as its name
    Dollar,  // as "$$name." (ignore case: "[$$name.]")
};

enum class OperatorForm {
    ShortCode,  // "=", "CN", ...; empty for an unknown operator
    AsStored,
};

struct ConditionItemStyle {
    OperandForm operands = OperandForm::Bare;
    OperatorForm operatorForm = OperatorForm::ShortCode;
    bool semicolons = true;  // escape ';' in quoted literals
};

// The style of the condition items inside every tree's children.
inline constexpr ConditionItemStyle kChildItemStyle{OperandForm::Bare, OperatorForm::ShortCode, true};
inline constexpr ConditionItemStyle kVarChildItemStyle{OperandForm::Dollar, OperatorForm::ShortCode, true};

// A literal in quotes: apostrophes, or double quotes when it holds an
// apostrophe; '\' before the chosen quote, before '\' and (with the option)
// before ';'. Never cut.
CString QuoteConditionLiteral(std::u16string_view text, bool semicolons);

// The condition item of a kind-1 node (never the "{}" form).
CString FormatConditionItem(const condition_fields& node, const ConditionItemStyle& style);

// Payload items.
CString FormatSetVariableItem(const var_condition& node);
// Nothing for an unknown action kind.
CString FormatJobActionItem(const PDFAction_condition& node);
CString FormatFontFormatItem(const rcd_condition_tree& node);
CString FormatImageItem(const image_condition& node, int index);
CString FormatElementFormatItem(const cfe_condition& node);
CString FormatTextRunsItem(int index);

// Copies a job-action text for its quotes: '\' before every apostrophe and
// double quote, and a run of backslashes before a quote or at the end doubled.
CString EscapeActionText(std::u16string_view text);

// Writes the children of `parent` (depth 0 for the children of a top-level
// node): each child's item ("{}" for an Else, the payload from `payloadOf`
// for a payload node), its own children, ".", and the closing mark after a
// first child condition without children where the reader opened an empty
// child under it (`parentOpensChild`: the reader opened one under `parent`).
template <class Node>
void WriteConditionChildren(const Node& parent, bool parentOpensChild, CString& out, int& counter, int depth,
                            const ConditionItemStyle& style,
                            const std::function<CString(const Node&)>& payloadOf)
{
    if (!parent.children)
        return;
    const OCArray<Node>& children = *parent.children;
    for (int i = 0; i < children.GetSize(); ++i) {
        const Node& child = children[i];
        const bool opensChild = parentOpensChild && i == 0 && child.IsCondition();
        if (child.IsElse())
            out += u"{}";
        else if (child.IsCondition())
            out += FormatConditionItem(child, style);
        else
            out += payloadOf(child);
        WriteConditionChildren(child, opensChild, out, counter, depth + 1, style, payloadOf);
        out += u'.';
        if (opensChild && child.children.Count() == 0)
            out += u'.';
    }
}

// Children writers of the trees whose payload needs no document table. The
// document is not used; it stays for the callers that pass it. A parent at
// depth 0 is a top-level node.
void WriteVarConditionChildren(OrvexDoc_struct* doc, const var_condition& parent, CString& out, int& counter,
                               int depth);
void WriteJobConditionChildren(OrvexDoc_struct* doc, const PDFAction_condition& parent, CString& out,
                               int& counter, int depth);
void WriteElementConditionChildren(const cfe_condition& parent, CString& out, int& counter, int depth);
void WriteFontFormatConditionChildren(const rcd_condition_tree& parent, CString& out, int& counter, int depth);
// `indexOf` gives the index of a node's image in the document's lists of
// rule image names (adding it when missing).
void WriteImageConditionChildren(const image_condition& parent,
                                 const std::function<int(const image_condition&)>& indexOf, CString& out,
                                 int& counter, int depth);
// `indexOf` gives the index of a node's runs in the document's table of
// data-box texts (adding them when missing); nodes without runs write no item.
void WriteTextConditionChildren(const text_condition& parent,
                                const std::function<int(const text_condition&)>& indexOf, CString& out,
                                int& counter, int depth);

// Top-level strings as their owners write them.
// Variable trees: in the document (bare operands, `continuation` for the
// second and later top-level nodes of a tree: leading "+") or in the
// Conditions dialog (dollar form).
CString WriteVarConditionString(const var_condition& top, OperandForm operands, bool continuation);
// Job trees in the Conditions dialog.
CString WriteJobConditionString(const PDFAction_condition& top);
// Element formats of form objects.
CString WriteElementConditionString(const cfe_condition& top);
// Font and format of a data box (operator as stored).
CString WriteFontFormatConditionString(const rcd_condition_tree& top);
// Conditional text of a data box (operator as stored, no closing mark).
CString WriteTextConditionString(const text_condition& top,
                                 const std::function<int(const text_condition&)>& indexOf);
// Rule-based images.
CString WriteImageConditionString(const image_condition& top,
                                  const std::function<int(const image_condition&)>& indexOf);

// The document's variable-condition trees, appended to `strings`: one
// string per top-level node of every tree, in order.
void WriteDocumentVarConditions(const OrvexDoc_struct& doc, CStringArray& strings);
