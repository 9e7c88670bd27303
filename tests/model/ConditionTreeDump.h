/*
 * Turns a tree of condition nodes into a single string by recursion. Tree uses Condition for a
 * node that is a condition and otherwise the Payload overload for the node's type, then appends
 * the children between angle brackets. T and N format single text and number fields for them. No
 * state is kept between calls, so the result depends on the node alone.
 */
#pragma once

// Renders a condition tree with every field its notation carries, so that
// two trees compare as texts and a difference shows where it is.

#include <string>

#include "model/PDFAction_condition.h"
#include "model/cfe_condition.h"
#include "model/image_condition.h"
#include "model/rcd_condition_tree.h"
#include "model/text_condition.h"
#include "model/var_condition.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"

namespace dump {

// Takes the array by reference so that its length is deduced; a plain pointer does not compile. N
// is that length here, not the function below.
template <size_t N>
std::string T(const char16_t (&field)[N])
{
    return "'" + platform::Utf16ToUtf8(platform::FieldText(field)) + "'";
}
// Widening to long long keeps unsigned values positive: a uint32_t of 0xFFFFFFFF prints as
// 4294967295, not -1.
inline std::string N(long long v) { return std::to_string(v); }

// Operands A and 1 with operator = and flags 0 give If'A''=''1'/0.
inline std::string Condition(const condition_fields& n)
{
    // An Else is an Else whatever its operands hold.
    if (n.IsElse())
        return "Else";
    return "If" + T(n.operand1) + T(n.operator_text) + T(n.operand2) + "/" + N(n.condition_flags);
}

inline std::string Payload(const var_condition& n)
{
    return "Set" + T(n.variable_name) + T(n.variable_value) + T(n.bookmark_field) + N(n.bookmark_defined) + "/"
        + N(n.bookmark_style) + "/" + N(n.bookmark_color);
}
inline std::string Payload(const PDFAction_condition& n)
{
    std::string s = "Job" + N(n.action_kind) + T(n.email_to) + T(n.printer_name) + T(n.lpr_server) + T(n.lpr_queue)
        + T(n.email_from) + T(n.email_cc) + T(n.email_bcc) + T(n.email_message) + T(n.email_subject) + T(n.lpr_file)
        + T(n.print_setting_text1) + T(n.print_setting_text2) + N(n.delete_pdf) + "/" + N(n.email_option) + "/"
        + N(n.pdf_disposition);
    for (const int32_t v : n.print_settings)
        s += "/" + N(v);
    return s;
}
inline std::string Payload(const rcd_condition_tree& n)
{
    return "Font" + N(n.font_number) + "/" + N(n.format_value2) + "/" + N(n.format_value3) + "/"
        + N(n.format_value4) + "/" + N(n.format_value5) + "/" + N(n.format_value6) + "/" + N(n.format_value7) + "/"
        + N(n.format_value8) + "/" + N(n.format_value9) + "/cur" + N(n.use_current_font) + "/np"
        + N(n.do_not_print) + "/end" + N(n.end_data_area);
}
inline std::string Payload(const text_condition& n)
{
    std::string s = "Text";
    if (n.text_runs) {
        for (const text_data_record& run : *n.text_runs)
            s += "[" + platform::Utf16ToUtf8(run.text) + "/" + N(run.flags) + "]";
    }
    return s;
}
inline std::string Payload(const image_condition& n)
{
    return "Image" + T(n.image_name) + T(n.image_companion) + T(n.image_extra);
}
inline std::string Payload(const cfe_condition& n)
{
    std::string s = "Format" + N(n.element_visible) + "/" + N(n.fill_flag) + "/" + N(n.line_thickness) + "/"
        + N(n.shading) + "/" + N(n.line_style) + "/" + N(n.fill_type) + "/" + N(n.line_colour) + "/"
        + N(n.fill_colour) + "/t" + N(n.text_form_value1) + "/" + N(n.text_form_value2) + "/"
        + N(n.text_form_value3) + "/" + N(n.text_form_value4) + "/" + N(n.text_form_value5) + T(n.font_face) + "/g"
        + N(n.graph_style);
    // A null array adds nothing while an empty one adds [], so the two stay distinct in the text.
    if (n.segment_colors) {
        s += "[";
        for (const uint32_t c : *n.segment_colors)
            s += N(c) + ";";
        s += "]";
    }
    return s;
}

// A Payload overload for a new node type must be declared above this template. The node types live
// outside namespace dump, so argument-dependent lookup would not find one declared later.
template <class Node>
std::string Tree(const Node& n)
{
    std::string s = n.IsCondition() ? Condition(n) : Payload(n);
    // Each child is followed by a space, so a lone Else child gives <Else >. An empty child array
    // gives <>, a null one nothing.
    if (n.children) {
        s += "<";
        for (const Node& child : *n.children)
            s += Tree(child) + " ";
        s += ">";
    }
    return s;
}

}  // namespace dump
