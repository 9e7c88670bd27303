/*
 * Turns a condition tree back into its text notation. WriteJobConditionNode walks the tree depth
 * first: a condition becomes a brace group, an action a parenthesised group, the children follow
 * their parent and a full stop closes the node. The head functions build each group from the
 * node's fixed-size fields, with the flags deciding which parts are written and whether they are
 * quoted. Form names in actions pass through JobRenameLists on the way.
 * FormatJobConditionStatement starts the walk for one top-level node.
 */
#include "job/WriteJobConditionNode.h"

#include "core/ConditionOperators.h"
#include "core/FileNames.h"
#include "job/JobNameLists.h"
#include "job/ParseJobConditionText.h"
#include "platform/text/Format.h"

namespace {

// T or t marks a text comparison, F or f the rest; lower case carries the logical flag.
CString JobConditionLetter(uint32_t flags)
{
    const bool logical = (flags & kCondCompareLogical) != 0;
    if (flags & kCondCompareText)
        return logical ? u"t" : u"T";
    return logical ? u"f" : u"F";
}

// The values are positional, so a later flag forces zeros for the earlier ones: and-if alone gives
// ",1", or-if alone ",0,1" and not alone ",0,0,1".
CString JobConditionConnectives(uint32_t flags)
{
    CString out;
    if (!(flags & (kCondAndIf | kCondOrIf | kCondNot)))
        return out;
    out += (flags & kCondAndIf) ? u",1" : u",0";
    if (flags & (kCondOrIf | kCondNot))
        out += (flags & kCondOrIf) ? u",1" : u",0";
    if (flags & kCondNot)
        out += u",1";
    return out;
}

// A raw operand never holds what would end it or open quotes.
CString JobRawOrQuoted(std::u16string_view text)
{
    const bool plain = text.find_first_of(u",}") == std::u16string_view::npos
        && (text.empty() || (text.front() != u'\'' && text.front() != u'"'));
    return plain ? CString(text) : QuoteConditionText(text, true);
}

// Returns the group without its closing brace, because the caller still adds the connectives. The
// special operators are tested first since they have fixed or empty operands.
CString JobConditionHeadText(const job_condition& node)
{
    const uint32_t flags = node.test.flags;
    const CString op = platform::FieldText(node.test.operator_text);
    const CString name = platform::FieldText(node.test.operand1);
    const CString letter = JobConditionLetter(flags);
    if (IsChangedOperator(op))
        return u"{" + JobRawOrQuoted(name) + u",CH,''," + letter;
    if (IsPageOverflowOperator(op))
        return u"{'',OV,'',F";
    if (IsEndJobOperator(op))
        return u"{'',EJ,'',F";
    if (IsEndSetOperator(op))
        return u"{'',ES,'',F";
    const CString left = (flags & kCondOperand1Field) ? JobRawOrQuoted(name) : QuoteConditionText(name, true);
    CString right = platform::FieldText(node.test.operand2);
    // The brackets go on before quoting, so they end up inside the quotes: abc becomes [abc] and
    // is then quoted.
    if (flags & kCondIgnoreCase)
        right = u"[" + right + u"]";
    right = (flags & kCondOperand2Field) ? JobRawOrQuoted(right) : QuoteConditionText(right, true);
    return u"{" + left + u"," + OperatorCodeOf(op) + u"," + right + u"," + letter;
}

// Goes through uint16_t so that a negative value is written as its 16-bit pattern: -1 becomes
// 65535, not a 32-bit number.
CString JobUnsigned16(int16_t value) { return platform::Format(u"%u", static_cast<uint32_t>(static_cast<uint16_t>(value))); }

template <size_t N>
CString JobFieldText(const char16_t (&field)[N])
{
    return platform::FieldText(field);
}

// The longest form is tested first, as a shorter one would drop texts: ten places, then six, five,
// two or none.
CString JobActionExtraTexts(const job_condition& node)
{
    const auto& a = node.action;
    const uint32_t flags = a.actionFlags;
    const CString first5 = u"," + JobFieldText(a.extraText1) + u"," + JobFieldText(a.extraText2) + u","
        + QuoteConditionName(JobFieldText(a.extraText3)) + u"," + JobFieldText(a.extraText4) + u"," + JobFieldText(a.extraText5);
    const CString extra9 = JobFieldText(a.extraText9);
    const CString extra10 = JobFieldText(a.extraText10);
    // Text in the ninth or tenth field forces the long form even without the flag, so it is not
    // lost.
    if ((flags & 0x800) || !extra9.empty() || !extra10.empty()) {
        CString out = first5 + u"," + QuoteConditionText(JobFieldText(a.extraText6), true) + u"," + JobFieldText(a.extraText7) + u","
            + QuoteConditionText(JobFieldText(a.extraText8), true);
        // An empty ninth text still writes both commas, which keeps the tenth in its own place.
        out += extra9.empty() ? CString(u",,") : u"," + QuoteConditionName(extra9) + u",";
        if (!extra10.empty())
            out += QuoteConditionText(extra10, true);
        return out;
    }
    if (flags & 0x400)
        return first5 + u"," + QuoteConditionText(JobFieldText(a.extraText6), true);
    if (flags & 0x80)
        return first5;
    if (flags & 0x40)
        return u"," + JobFieldText(a.extraText1) + u"," + JobFieldText(a.extraText2);
    return CString();
}

CString JobActionHeadText(const job_condition& node, const JobRenameLists& renames)
{
    const auto& a = node.action;
    const CString stored = JobFieldText(a.formName);
    // An abort keeps its text whole, while other actions are cut to the file-name part before the
    // rename lookup. Old names in the lists must therefore match that part.
    const CString name = a.formAction == kJobAbort ? stored : CString(WholeFileNamePart(stored));
    CString out = platform::Format(u"(%u,", a.actionFlags) + QuoteConditionName(renames.Renamed(name))
        + u"," + JobUnsigned16(a.actionNumber1) + platform::Format(u",%u,", static_cast<uint32_t>(a.formAction))
        + JobFieldText(a.actionText) + u"," + JobUnsigned16(a.actionNumber2);
    // The third number is joined to the second by a colon only when it is not zero: 2 and 3 give
    // "2:3", 2 and 0 give "2".
    if (a.actionNumber3 != 0)
        out += u":" + JobUnsigned16(a.actionNumber3);
    out += u"," + JobUnsigned16(a.actionNumber4);
    return out + JobActionExtraTexts(node) + u")";
}

}  // namespace

// Old and new names are paired by index. A missing list, an unknown name or a new list that is too
// short leaves the name as it was.
CString JobRenameLists::Renamed(std::u16string_view name) const
{
    if (!oldNames || !newNames)
        return CString(name);
    const int i = FindStringInArrayNoCase(*oldNames, name);
    if (i < 0 || static_cast<size_t>(i) >= newNames->size())
        return CString(name);
    return CString(WholeFileNamePart((*newNames)[static_cast<size_t>(i)]));
}

// A condition holding one action comes out as "{...}(...)..", one stop for each node. If its only
// child is a childless condition the result is "{...}{...}...", the additional stop closing the
// empty child.
void WriteJobConditionNode(const job_condition& node, CString& text, bool opensChild, bool first,
                           const JobRenameLists& renames)
{
    // Any node that continues a group is marked, so that it reads back into
    // the same group.
    if (!first && (node.IsCondition() || node.IsAction()))
        text += u"+";
    if (node.IsCondition()) {
        text += JobConditionHeadText(node) + JobConditionConnectives(node.test.flags) + u"}";
    } else if (node.IsAction()) {
        text += JobActionHeadText(node, renames);
    }
    if (node.children) {
        const OCArray<job_condition>& children = *node.children;
        for (int i = 0; i < children.GetSize(); ++i) {
            const job_condition& child = children[i];
            // The reader opens an empty first child under a condition that
            // fills an empty place: a first child that has none of its own
            // closes it, else what follows would read as its children.
            const bool childOpens = opensChild && i == 0 && child.IsCondition();
            // Children are passed as first, so the plus sign appears only between top-level nodes.
            WriteJobConditionNode(child, text, childOpens, true, renames);
            if (childOpens && !child.children)
                text += u".";
        }
    }
    text += u".";
}

CString FormatJobConditionStatement(const job_condition& node, bool first, const JobRenameLists& renames)
{
    CString text;
    WriteJobConditionNode(node, text, node.IsCondition(), first, renames);
    return text;
}
