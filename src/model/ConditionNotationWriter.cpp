/*
 * Renders condition trees as notation strings. Every top-level string writer follows the same
 * path: TopLevelItem writes the root as a condition item or a payload, then a children writer
 * walks the subtree through the shared WriteConditionChildren template and appends to the same
 * string. The trees differ in the item style and the payload function they hand down, and both
 * image and text payloads ask a caller's indexOf for a table index. Since indexOf may add a
 * missing entry, the order in which nodes are written can decide the indexes. The literal, name
 * and action-text helpers escape by different rules and cannot replace one another.
 */
#include "model/ConditionNotationWriter.h"

#include "core/ConditionOperators.h"
#include "core/TextQuoting.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "core/MilliDotsToDots.h"

namespace {

using platform::FieldText;
using platform::Format;

// 4 to 130 units: "$$", a name and ".".
bool IsFieldReference(std::u16string_view text)
{
    // The length test comes first, so back() is never called on an empty text.
    return text.size() >= 4 && text.size() <= 130 && text.substr(0, 2) == u"$$" && text.back() == u'.';
}

// A field name as the reader takes it back from a bare operand: '\' before
// the units that would end it or escape, and before a leading quote or '['
// that would open a literal or the ignore-case mark.
CString EscapeFieldName(std::u16string_view name)
{
    CString out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        // A quote or '[' matters only as the first unit: "[a,b" becomes "\[a\,b", while "a[b"
        // stays as it is.
        const bool opens = i == 0 && (c == u'\'' || c == u'"' || c == u'[');
        if (opens || c == u',' || c == u'}' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

// An empty name stays empty: "$$." would read back as a name of its own.
CString DollarForm(const CString& name)
{
    if (name.empty())
        return name;
    // A name already in dollar form is not wrapped twice: "Total" and "$$Total." both give
    // "$$Total.". Escaping runs after the wrapping, so the first unit is then '$', and a quote or
    // '[' that began the name needs no backslash.
    return EscapeFieldName(IsFieldReference(name) ? name : u"$$" + name + u".");
}

CString FieldOperand(const CString& name, const ConditionItemStyle& style)
{
    return style.operands == OperandForm::Dollar ? DollarForm(name) : EscapeFieldName(name);
}

// The field flag alone decides between name and literal; without it the text is quoted even if it
// looks like a field name.
CString FormatOperand1(const condition_fields& node, const ConditionItemStyle& style)
{
    const CString text = node.Operand1();
    if ((node.condition_flags & kCondOperand1Field) == 0)
        return QuoteConditionLiteral(text, style.semicolons);
    return FieldOperand(text, style);
}

// Ignore case is marked by square brackets, placed outside a field name but inside the quotes of a
// literal: [Name] against '[abc]'.
CString FormatOperand2(const condition_fields& node, const ConditionItemStyle& style)
{
    const bool ignoreCase = (node.condition_flags & kCondIgnoreCase) != 0;
    CString text = node.Operand2();
    if ((node.condition_flags & kCondOperand2Field) != 0) {
        text = FieldOperand(text, style);
        return ignoreCase ? u"[" + text + u"]" : text;
    }
    if (ignoreCase)
        return QuoteConditionLiteral(u"[" + text + u"]", style.semicolons);
    // A leading '[' would read back as the ignore-case mark.
    CString quoted = QuoteConditionLiteral(text, style.semicolons);
    // The backslash goes in after quoting, at position 1 just behind the opening quote. Added
    // before, it would itself be doubled by QuoteConditionLiteral. So the text [a is written as
    // '\[a'.
    if (!text.empty() && text.front() == u'[')
        quoted.insert(1, 1, u'\\');
    return quoted;
}

constexpr char16_t kKindLetters[] = {u'F', u'T', u'f', u't'};  // by text bit + 2 * logical bit

// The three options are positional, so a later one forces the earlier ones out as 0, and trailing
// unset ones are dropped. "And" alone gives ",1", "or" alone ",0,1", "not" alone ",0,0,1", and no
// option gives nothing.
CString JoinOptions(uint32_t flags)
{
    const bool andIf = (flags & kCondAndIf) != 0;
    const bool orIf = (flags & kCondOrIf) != 0;
    const bool negated = (flags & kCondNot) != 0;
    CString out;
    if (andIf || orIf || negated)
        out += andIf ? u",1" : u",0";
    if (orIf || negated)
        out += orIf ? u",1" : u",0";
    if (negated)
        out += u",1";
    return out;
}

// Negative values are written as their unsigned 32-bit pattern: -1 becomes 4294967295.
CString Unsigned(int32_t value)
{
    return Format(u"%u", static_cast<uint32_t>(value));
}

// Wraps a fixed-size field in apostrophes. Double quotes are never chosen here, so
// EscapeActionText has to deal with both quote kinds inside the text.
template <size_t N>
CString Quoted(const char16_t (&field)[N])
{
    return u"'" + EscapeActionText(FieldText(field)) + u"'";
}

// The order of the fields is part of the notation: the message stands before the subject, and the
// two numbers sit between the texts.
CString EmailPart(const PDFAction_condition& n)
{
    return Quoted(n.email_to) + u"," + Unsigned(n.pdf_disposition) + u"," + Quoted(n.email_from) + u","
        + Quoted(n.email_cc) + u"," + Quoted(n.email_bcc) + u"," + Quoted(n.email_message) + u","
        + Quoted(n.email_subject) + u"," + Unsigned(n.email_option);
}

CString LprPart(const PDFAction_condition& n)
{
    return Quoted(n.lpr_server) + u"," + Quoted(n.lpr_queue) + u"," + Quoted(n.lpr_file);
}

// The fifth and sixth settings are lengths, written in printer dots.
CString PrintPart(const PDFAction_condition& n)
{
    CString out = Quoted(n.printer_name);
    // All ten settings are written even when zero, because the two texts behind them are found by
    // position.
    for (int i = 0; i < 10; ++i) {
        const int32_t value = (i == 4 || i == 5) ? MilliDotsToDots(n.print_settings[i]) : n.print_settings[i];
        out += u"," + Unsigned(value);
    }
    return out + u"," + Quoted(n.print_setting_text1) + u"," + Quoted(n.print_setting_text2);
}

// The payload functions are reached for nodes that are not conditions. A node type other than the
// tree's own payload type gives an empty item, so such a child leaves only its closing mark and
// its own children in the string.
CString VarPayload(const var_condition& node)
{
    return node.node_type == kNodeSetVariable ? FormatSetVariableItem(node) : CString();
}

CString JobPayload(const PDFAction_condition& node)
{
    return node.node_type == kNodeJobAction ? FormatJobActionItem(node) : CString();
}

CString ElementPayload(const cfe_condition& node)
{
    return node.node_type == kNodeElementFormat ? FormatElementFormatItem(node) : CString();
}

CString FontFormatPayload(const rcd_condition_tree& node)
{
    return node.node_type == kNodeFontFormat ? FormatFontFormatItem(node) : CString();
}

std::function<CString(const image_condition&)> ImagePayload(
    const std::function<int(const image_condition&)>& indexOf)
{
    // The lambda holds a reference to indexOf, so the returned function must not outlive it. The
    // callers in this file use it only within one call.
    return [&indexOf](const image_condition& node) {
        return node.node_type == kNodeImage ? FormatImageItem(node, indexOf(node)) : CString();
    };
}

std::function<CString(const text_condition&)> TextPayload(const std::function<int(const text_condition&)>& indexOf)
{
    return [&indexOf](const text_condition& node) {
        // The runs are tested before indexOf is called, so a node without runs does not add an
        // entry to the table.
        return node.node_type == kNodeTextRuns && node.text_runs ? FormatTextRunsItem(indexOf(node)) : CString();
    };
}

// The top-level item of an owner's string: never the "{}" form. A payload
// read at the top level is written back as its item.
template <class Node>
CString TopLevelItem(const Node& top, const ConditionItemStyle& style,
                     const std::function<CString(const Node&)>& payloadOf)
{
    return top.IsCondition() ? FormatConditionItem(top, style) : payloadOf(top);
}

// The reader opens an empty first child under a top-level condition.
template <class Node>
bool OpensChild(const Node& parent, int depth)
{
    // Only the start of the walk is decided here; from there WriteConditionChildren passes the
    // state down along first children that are conditions. A caller starting at a depth above 0
    // therefore gets no extra closing marks.
    return depth == 0 && parent.IsCondition();
}

}  // namespace

CString QuoteConditionLiteral(std::u16string_view text, bool semicolons)
{
    CString doubled;
    doubled.reserve(text.size());
    for (const char16_t c : text) {
        if (c == u'\\')
            doubled += u'\\';
        doubled += c;
    }
    // The limit leaves room for a backslash before every unit and for both quotes, so nothing is
    // cut. For C:\data the 7 units double to 8 and the limit is 19.
    return QuoteText(doubled, 2 * doubled.size() + 3, semicolons);
}

namespace {

// A payload text read without escapes (a variable name, an image's extra
// text): one the reader would end early or take as quoted goes in quotes it
// does not hold.
CString UnescapedPayloadText(const CString& name)
{
    // A comma or ')' anywhere, or a quote at the front, makes the text unfit to stand bare: a,b is
    // written as 'a,b', and it's,b goes into double quotes because it holds an apostrophe.
    const bool plain = name.find_first_of(u",)") == CString::npos
        && (name.empty() || (name.front() != u'\'' && name.front() != u'"'));
    if (plain)
        return name;
    if (name.find(u'\'') == CString::npos)
        return u"'" + name + u"'";
    if (name.find(u'"') == CString::npos)
        return u"\"" + name + u"\"";
    return name;
}

}  // namespace

// With the code "=", a field Total compared with the literal 5 as neither text nor logical gives
// {Total,=,'5',F}; with the "and" option it ends in F,1}.
CString FormatConditionItem(const condition_fields& node, const ConditionItemStyle& style)
{
    CString op = node.OperatorText();
    if (style.operatorForm == OperatorForm::ShortCode) {
        const CString code = OperatorCodeOf(op);
        if (!code.empty())
            op = code;
    }
    const uint32_t flags = node.condition_flags;
    // The two bits form an index from 0 to 3: logical without text is 0 + 2 and picks 'f', both
    // together pick 't'.
    const char16_t kind = kKindLetters[((flags & kCondCompareText) ? 1 : 0) + ((flags & kCondCompareLogical) ? 2 : 0)];
    return u"{" + FormatOperand1(node, style) + u"," + op + u"," + FormatOperand2(node, style) + u"," + kind
        + JoinOptions(flags) + u"}";
}


CString FormatSetVariableItem(const var_condition& node)
{
    // The value is always quoted, while the name is quoted only when it has to be. The three
    // bookmark fields come together or not at all, with the style in decimal and the colour in
    // hexadecimal: 255 is written as ff.
    CString out = u"(" + UnescapedPayloadText(FieldText(node.variable_name)) + u"," + QuoteConditionLiteral(FieldText(node.variable_value), true);
    // A style or colour read without a bookmark field is kept too.
    if (node.bookmark_defined || node.bookmark_style != 0 || node.bookmark_color != 0)
        out += u"," + QuoteConditionLiteral(FieldText(node.bookmark_field), true)
            + Format(u",%u,%x", static_cast<uint32_t>(node.bookmark_style), node.bookmark_color);
    return out + u")";
}

CString FormatJobActionItem(const PDFAction_condition& n)
{
    // The delete setting closes the item for every known kind, behind whatever parts that kind
    // has: kind 0 with a setting of 1 gives (0,1). In the combined kinds the email part comes
    // first.
    const CString tail = u"," + Unsigned(n.delete_pdf) + u")";
    switch (n.action_kind) {
    case kJobActionNone:
        return u"(0" + tail;
    case kJobActionEmail:
        return u"(1," + EmailPart(n) + tail;
    case kJobActionLpr:
        return u"(2," + LprPart(n) + tail;
    case kJobActionEmailAndLpr:
        return u"(3," + EmailPart(n) + u"," + LprPart(n) + tail;
    case kJobActionPrint:
        return u"(4," + PrintPart(n) + tail;
    case kJobActionEmailAndPrint:
        return u"(5," + EmailPart(n) + u"," + PrintPart(n) + tail;
    default:
        // A kind of a later version: the reader takes it with nothing after
        // the number, and so it is kept.
        return u"(" + Unsigned(n.action_kind) + u")";
    }
}

CString FormatFontFormatItem(const rcd_condition_tree& n)
{
    // One number carries three flags and the font, so the order of the tests is a precedence: "do
    // not print" wins over the current font, which wins over the end of the data area. The font
    // number is written only when none of them is set.
    const int first = n.do_not_print ? 0 : n.use_current_font ? -1 : n.end_data_area ? -2 : n.font_number;
    return Format(u"(%d,", first) + Unsigned(n.format_value2) + u"," + Unsigned(n.format_value3) + u","
        + Unsigned(n.format_value4) + u"," + Unsigned(n.format_value5) + u"," + Unsigned(n.format_value6) + u","
        + Unsigned(n.format_value7) + u"," + Unsigned(n.format_value8) + u"," + Unsigned(n.format_value9) + u")";
}

CString FormatImageItem(const image_condition& node, int index)
{
    const CString extra = FieldText(node.image_extra);
    // The extra text is the fourth field, so two empty fields hold the places before it: index 3
    // with the text abc gives (3,,,abc), without a text just (3).
    return Format(u"(%d", index) + (extra.empty() ? CString() : u",,," + UnescapedPayloadText(extra)) + u")";
}

namespace {

// The colour list keeps its style, shown or not, as long as the style says
// what the reader makes of it (hidden from 3 on).
bool HasColourListForm(const cfe_condition& n)
{
    // Style 1 qualifies only while the element is visible, style 3 only while it is hidden. On a
    // mismatch the list is not written and the item takes one of the other forms.
    return n.segment_colors && (n.element_visible != 0) == (n.graph_style < 3);
}

// A text form read with a first value of 0 still holds its font face and
// the values after it.
bool HasTextForm(const cfe_condition& n)
{
    return n.text_form_value1 != 0 || n.font_face[0] != u'\0' || n.text_form_value2 != 0 || n.text_form_value3 != 0
        || n.text_form_value4 != 0 || n.text_form_value5 != 0;
}

}  // namespace

CString FormatTextRunsItem(int index)
{
    return Format(u"(%d)", index);
}

// The first form that fits is taken, and the order matters: a colour list may belong to a hidden
// element, so it is tested before visibility, and the text form is tested before the line form,
// which is the fallback.
CString FormatElementFormatItem(const cfe_condition& n)
{
    CString out;
    bool secondGroup = true;
    if (HasColourListForm(n)) {
        // The minus is part of the format text, so style 0 comes out as -0 and stays distinct from
        // the plain 0 of a line style. Style 1 with the single colour FF0000 gives (-1,FF0000).
        out = Format(u"(-%u", static_cast<uint32_t>(n.graph_style));
        for (const uint32_t colour : *n.segment_colors)
            out += Format(u",%06X", colour);
        secondGroup = false;
    } else if (!n.element_visible) {
        out = u"(3";
    } else if (HasTextForm(n)) {
        out = u"('" + FieldText(n.font_face) + u"',"
            + Format(u"%d,%u,%d", n.text_form_value1, static_cast<uint32_t>(n.text_form_value2),
                     static_cast<int32_t>(n.text_form_value3));
        // Both values are written when either is set, so that the fifth keeps its position behind
        // a fourth of 0.
        if (n.text_form_value4 != 0 || n.text_form_value5 != 0)
            out += Format(u",%u,%u", static_cast<uint32_t>(n.text_form_value4),
                          static_cast<uint32_t>(n.text_form_value5));
        secondGroup = false;
    } else {
        // Thickness and shading as their 16 bits: the reader takes no sign.
        out = Format(u"(%d,%u,%u", n.line_style, static_cast<uint32_t>(static_cast<uint16_t>(n.line_thickness)),
                     static_cast<uint32_t>(n.line_colour));
    }
    // The fill group follows the hidden form and the line form only. Type 2 with shading 50 gives
    // (3,2,50) for a hidden element, and the same two fields come after the colour in the line
    // form.
    if (secondGroup) {
        // A shading without a fill type is kept too: the reader takes it.
        if (n.fill_type != 0 || n.shading != 0) {
            out += Format(u",%d,%u", n.fill_type, static_cast<uint32_t>(static_cast<uint16_t>(n.shading)));
            if (n.fill_flag)
                out += Format(u",%u", static_cast<uint32_t>(n.fill_colour));
        } else if (n.fill_flag) {
            // Two empty fields stand for fill type and shading, keeping the colour in third place
            // of the group.
            out += Format(u",,,%u", static_cast<uint32_t>(n.fill_colour));
        }
    }
    return out + u")";
}

CString EscapeActionText(std::u16string_view text)
{
    // Backslashes right before a quote, the closing one included, are
    // doubled: the reader then tells a text ending in a backslash from an
    // escaped quote. Elsewhere (a shared printer's "\\host") they stay single.
    CString out;
    out.reserve(text.size() + 2);
    size_t backslashes = 0;
    for (const char16_t c : text) {
        if (c == u'\'' || c == u'"') {
            // The run of backslashes is already in the output, so adding as many again doubles it,
            // and one more escapes the quote: \' becomes \\\'.
            out.append(backslashes + 1, u'\\');
            backslashes = 0;
        } else {
            backslashes = c == u'\\' ? backslashes + 1 : 0;
        }
        out += c;
    }
    // A text ending in one backslash gets a second, as the caller's closing quote comes next.
    out.append(backslashes, u'\\');
    return out;
}

void WriteVarConditionChildren(OrvexDoc_struct*, const var_condition& parent, CString& out, int& counter, int depth)
{
    // Names inside the tree are in dollar form whatever form the top-level item uses.
    WriteConditionChildren<var_condition>(parent, OpensChild(parent, depth), out, counter, depth,
                                          kVarChildItemStyle, VarPayload);
}

void WriteJobConditionChildren(OrvexDoc_struct*, const PDFAction_condition& parent, CString& out, int& counter,
                               int depth)
{
    WriteConditionChildren<PDFAction_condition>(parent, OpensChild(parent, depth), out, counter, depth,
                                                kChildItemStyle, JobPayload);
}

void WriteElementConditionChildren(const cfe_condition& parent, CString& out, int& counter, int depth)
{
    WriteConditionChildren<cfe_condition>(parent, OpensChild(parent, depth), out, counter, depth,
                                          kChildItemStyle, ElementPayload);
}

void WriteFontFormatConditionChildren(const rcd_condition_tree& parent, CString& out, int& counter, int depth)
{
    WriteConditionChildren<rcd_condition_tree>(parent, OpensChild(parent, depth), out, counter, depth,
                                               kChildItemStyle, FontFormatPayload);
}

void WriteImageConditionChildren(const image_condition& parent,
                                 const std::function<int(const image_condition&)>& indexOf, CString& out,
                                 int& counter, int depth)
{
    WriteConditionChildren<image_condition>(parent, OpensChild(parent, depth), out, counter, depth,
                                            kChildItemStyle, ImagePayload(indexOf));
}

void WriteTextConditionChildren(const text_condition& parent,
                                const std::function<int(const text_condition&)>& indexOf, CString& out,
                                int& counter, int depth)
{
    WriteConditionChildren<text_condition>(parent, OpensChild(parent, depth), out, counter, depth,
                                           kChildItemStyle, TextPayload(indexOf));
}

// Only the top-level item follows `operands`. A continued, childless condition on Total gives
// +{Total,=,'5',F}. with the last mark closing the top-level node.
CString WriteVarConditionString(const var_condition& top, OperandForm operands, bool continuation)
{
    CString out = continuation ? u"+" : u"";
    out += TopLevelItem<var_condition>(top, {operands, OperatorForm::ShortCode, true}, VarPayload);
    int counter = 0;
    WriteVarConditionChildren(nullptr, top, out, counter, 0);
    out.append(static_cast<size_t>(counter), u'.');
    return out + u".";
}

CString WriteJobConditionString(const PDFAction_condition& top)
{
    CString out = TopLevelItem<PDFAction_condition>(top, {OperandForm::Bare, OperatorForm::ShortCode, true},
                                                    JobPayload);
    int counter = 0;
    WriteJobConditionChildren(nullptr, top, out, counter, 0);
    return out + u".";
}

CString WriteElementConditionString(const cfe_condition& top)
{
    // The top-level item keeps the stored operator and leaves ';' unescaped, while the children
    // take kChildItemStyle with short codes and escaped ';'. A change to one style does not reach
    // the other.
    CString out = TopLevelItem<cfe_condition>(top, {OperandForm::Bare, OperatorForm::AsStored, false},
                                              ElementPayload);
    // This mark closes the empty child the reader opens under the condition. With children
    // present, the first of them fills that slot and brings its own mark.
    if (top.IsCondition() && top.children.Count() == 0)
        out += u'.';
    int counter = 0;
    WriteElementConditionChildren(top, out, counter, 0);
    out.append(static_cast<size_t>(counter), u'.');
    return out;
}

CString WriteFontFormatConditionString(const rcd_condition_tree& top)
{
    CString out = TopLevelItem<rcd_condition_tree>(top, {OperandForm::Bare, OperatorForm::AsStored, false},
                                                   FontFormatPayload);
    int counter = 0;
    WriteFontFormatConditionChildren(top, out, counter, 0);
    out.append(static_cast<size_t>(counter), u'.');
    return out;
}

CString WriteTextConditionString(const text_condition& top,
                                 const std::function<int(const text_condition&)>& indexOf)
{
    CString out = TopLevelItem<text_condition>(top, {OperandForm::Bare, OperatorForm::AsStored, false},
                                               TextPayload(indexOf));
    int counter = 0;
    WriteTextConditionChildren(top, indexOf, out, counter, 0);
    out.append(static_cast<size_t>(counter), u'.');
    return out;
}

CString WriteImageConditionString(const image_condition& top,
                                  const std::function<int(const image_condition&)>& indexOf)
{
    // Unlike the other data-box strings, the top-level operator is a short code here, as in the
    // children; ';' still stays unescaped at the top.
    CString out = TopLevelItem<image_condition>(top, {OperandForm::Bare, OperatorForm::ShortCode, false},
                                                ImagePayload(indexOf));
    int counter = 0;
    WriteImageConditionChildren(top, indexOf, out, counter, 0);
    out.append(static_cast<size_t>(counter), u'.');
    return out;
}

void WriteDocumentVarConditions(const OrvexDoc_struct& doc, CStringArray& strings)
{
    for (const VarConditionTree& tree : doc.VarConditionTrees) {
        // The missing "+" on a tree's first string is what separates the trees: trees of two nodes
        // and one node give a plain string, one with "+", then a plain one. An empty tree adds no
        // string.
        for (int j = 0; j < tree.GetSize(); ++j)
            strings.push_back(WriteVarConditionString(tree[j], OperandForm::Bare, j > 0));
    }
}
