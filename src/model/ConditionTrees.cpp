/*
 * Compares condition trees and keeps the document's paired lists of rule image names. SameTrees is
 * the one recursive walk behind the three tree comparisons; each of them hands it the payload test
 * for its own node type. Siblings are matched by index, so equal nodes in another order make the
 * trees differ. FindOrAddImageName ties a name to its second name by a shared index, and the
 * second list may be the shorter one.
 */
#include "model/ConditionTrees.h"

#include <algorithm>
#include <cstring>

#include "model/OrvexDoc_struct.h"
#include "platform/text/StringCompare.h"

namespace {

// Flag bits left out when TextRunsEqual masks the flags: runs that differ there only in break
// marker, script bits or the upper 16 bits still match.
constexpr uint32_t kRunNotCompared = text_data_record::kBreakMarker | text_data_record::kSuperscript
    | text_data_record::kSubscript | 0xFFFF0000u;

template <class Node, class SamePayload>
bool SameTrees(const OCArray<Node>& a, const OCArray<Node>& b, const SamePayload& samePayload)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i) {
        const Node& x = a[i];
        const Node& y = b[i];
        if (x.node_type != y.node_type)
            return false;
        // The node types are already known to be equal here, so a payload test needs to look at
        // the type of one side only.
        if (x.IsCondition() ? !SameConditionFields(x, y) : !samePayload(x, y))
            return false;
        // A node without a child array differs from one whose array is empty. Past this check both
        // sides have children or neither has, so the recursion may dereference both.
        if (static_cast<bool>(x.children) != static_cast<bool>(y.children))
            return false;
        if (x.children && !SameTrees(*x.children, *y.children, samePayload))
            return false;
    }
    return true;
}

bool SameTextPayload(const text_condition& a, const text_condition& b)
{
    if (a.node_type != kNodeTextRuns || !a.text_runs || !b.text_runs)
        return true;
    const OCArray<text_data_record>& x = *a.text_runs;
    const OCArray<text_data_record>& y = *b.text_runs;
    if (x.GetSize() != y.GetSize())
        return false;
    for (int i = 0; i < x.GetSize(); ++i)
        if (!TextRunsEqual(x[i], y[i]))
            return false;
    return true;
}

// Runs for each node that is not a condition, whatever its type, so fields a node has no use for
// must match too.
bool SameRcdPayload(const rcd_condition_tree& a, const rcd_condition_tree& b)
{
    return a.font_number == b.font_number && a.format_value2 == b.format_value2 && a.format_value8 == b.format_value8
        && a.format_value9 == b.format_value9 && a.format_value3 == b.format_value3
        && a.format_value4 == b.format_value4 && a.format_value5 == b.format_value5
        && a.use_current_font == b.use_current_font && a.do_not_print == b.do_not_print
        && a.end_data_area == b.end_data_area && a.format_value6 == b.format_value6
        && a.format_value7 == b.format_value7;
}

}  // namespace

bool TextRunsEqual(const text_data_record& a, const text_data_record& b)
{
    // A font number counts only when both runs set a font; a leftover number in runs that set none
    // is ignored. Colour slots are treated alike.
    if (a.SetsFont() != b.SetsFont() || (a.SetsFont() && a.fontNumber != b.fontNumber))
        return false;
    if (a.SetsColour() != b.SetsColour() || (a.SetsColour() && a.ColourSlot() != b.ColourSlot()))
        return false;
    // Font and colour were settled above, so their bits drop out of the mask as well.
    const uint32_t compared = ~(kRunNotCompared | text_data_record::kSetsFont | text_data_record::kSetsColour);
    return (a.flags & compared) == (b.flags & compared) && a.length == b.length && a.lengthPlus1 == b.lengthPlus1
        && std::equal(std::begin(a.attributes), std::end(a.attributes), std::begin(b.attributes)) && a.text == b.text;
}

bool TextConditionArraysEqual(const OCArray<text_condition>& a, const OCArray<text_condition>& b)
{
    return SameTrees(a, b, SameTextPayload);
}

bool AreImageConditionsEqual(const OCArray<image_condition>& a, const OCArray<image_condition>& b)
{
    // An image choice: shown and printed names without case, the page exactly.
    const auto sameChoice = [](const image_condition& x, const image_condition& y) {
        if (x.node_type != kNodeImage)
            return true;
        return platform::EqualsNoCase(platform::FieldText(x.image_name), platform::FieldText(y.image_name)) &&
               platform::EqualsNoCase(platform::FieldText(x.image_companion), platform::FieldText(y.image_companion)) &&
               platform::FieldText(x.image_extra) == platform::FieldText(y.image_extra);
    };
    return SameTrees(a, b, sameChoice);
}

bool RcdConditionArraysEqual(const OCArray<rcd_condition_tree>& a, const OCArray<rcd_condition_tree>& b)
{
    return SameTrees(a, b, SameRcdPayload);
}

int FindOrAddImageName(OrvexDoc_struct& doc, std::u16string_view name, std::u16string_view second)
{
    CStringArray& names = doc.RuleImageLists[0];
    CStringArray& seconds = doc.RuleImageLists[1];
    for (size_t i = 0; i < names.size(); ++i) {
        if (!platform::EqualsNoCase(names[i], name))
            continue;
        // An index past the end of the second list stands for an empty second name. With names A,
        // B and the single second name X, looking up "b" with an empty second gives 1.
        if (i >= seconds.size() ? second.empty() : platform::EqualsNoCase(seconds[i], second))
            return static_cast<int>(i);
    }
    const size_t index = names.size();
    names.emplace_back(name);
    if (!second.empty()) {
        // Empty second names are not appended, so the list may lag behind. With 3 names and 1
        // second name, a new pair pads the seconds to 3 and puts its own at index 3.
        if (seconds.size() < index)
            seconds.resize(index);
        seconds.emplace_back(second);
    }
    return static_cast<int>(index);
}

void ExtractFieldName(CString& text)
{
    if (text.size() <= 3)
        return;
    // Cuts two units in front and one behind without checking what they are: "$$name." has 7
    // units, and 4 are kept from position 2. The caller must know the text is a reference.
    text = text.substr(2, text.size() - 3);
}
