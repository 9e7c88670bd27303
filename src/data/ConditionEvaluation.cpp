/*
 * Tests conditions against the current data record and finds the node of a condition tree whose
 * branch applies. Tree walks and condition lines both end in TestCondition, which answers from the
 * page flags, from a change since the previous record, or by resolving two operands and comparing
 * them. TreeWalk carries the truth of an If chain down the nested lists and gives back an index
 * together with the list it belongs to. Records come through fields_ and the run's state through
 * state_, while told_ holds the flags that keep messages from repeating.
 */
#include "data/ConditionEvaluation.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "workspace/RunMessageKeeper.h"
#include "model/cfe_condition.h"
#include "model/image_condition.h"
#include "model/rcd_condition_tree.h"
#include "model/text_condition.h"
#include "core/ConditionOperators.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "data/DataRecordReader.h"
#include "model/FieldReferences.h"
#include "data/FieldTransforms.h"
#include "data/RecordFields.h"
#include "model/SystemVariables.h"
#include "model/dataTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "model/DataFileFormat.h"

namespace {

// The limit for the value of a named field. Literals and the further values of a search area are
// not cut to it.
constexpr size_t kMaxOperandValue = 4099;

CString TrimBlanks(std::u16string_view v) { return platform::Trim(v, u" "); }
CString TrimTrailingBlanks(std::u16string_view v) { return platform::TrimRight(v, u" "); }

enum class CompareMode { Inferred, Text, Upper };

}  // namespace

// Maps a comparison to its complement, so "not less than" is tested as ">=". An operator outside
// the six comparisons comes back unchanged, which is why TestCondition treats a negated "contains"
// separately.
CString NegateConditionOperator(std::u16string_view op)
{
    if (IsEqualOperator(op))
        return u"!=";
    if (IsNotEqualOperator(op))
        return u"=";
    if (IsGreaterThanOperator(op))
        return u"<=";
    if (IsLessThanOperator(op))
        return u">=";
    if (IsGreaterOrEqualOperator(op))
        return u"<";
    if (IsLessOrEqualOperator(op))
        return u">";
    return CString(op);
}

// Gives nothing at the first record, without a data file, or when the state says there is no
// previous record; Changed then sees no change.
std::optional<RecordValues> PreviousRecordValues(RecordFields& fields, const ConditionFrameState& state)
{
    DataFileState& doc = fields.Doc();
    if (fields.currentRecord < 1 || state.noPreviousRecord || !doc.dataFile)
        return std::nullopt;
    return ReadDataRecord(fields.Frame(), doc, fields.currentRecord - 1, RecordCaching::Bypass);
}

// The order of the early answers matters. A restart at the first record counts as changed, then a
// suppressed run counts as unchanged, and a literal cannot change; these three respect negate. A
// name that is no field gives false with or without negate.
bool ConditionEvaluator::Changed(std::u16string_view left, bool leftIsName, bool negate)
{
    if (fields_.currentRecord <= 0 && state_.recordRestart)
        return !negate;
    if (fields_.Frame().outputRunActive && state_.changedSuppressed)
        return negate;
    if (!leftIsName)
        return negate;
    DataFileState& doc = fields_.Doc();
    const int row = doc.fields.FindDataFieldIndex(left);
    if (row < 0)
        return false;
    // A previous record handed in by the caller is used even when it is null, and then nothing is
    // read. Otherwise the pointer refers into the local `read`, which has to live until the
    // comparison is done.
    const std::optional<RecordValues> read = previousHanded_ ? std::nullopt : PreviousRecordValues(fields_, state_);
    const RecordValues* previous = previousHanded_ ? previous_ : read ? &*read : nullptr;
    bool changed = false;
    if (previous != nullptr) {
        std::optional<CString> before;
        // With fields placed by column the record's values are not indexed by field row, so the
        // field's definition is evaluated over the previous record. Otherwise the row number is
        // the index, and a record too short for it leaves the field unchanged.
        if (PlacesFieldsByColumn(doc)) {
            CStringArray values;
            fields_.EvaluateOver(*previous, [&] {
                fields_.EvaluateFieldDefinition(values, doc.fields.rows[row], 0, false, true);
            });
            if (!values.empty())
                before = values.front();
        } else if (row < static_cast<int>(previous->size())) {
            before = (*previous)[static_cast<size_t>(row)];
        }
        if (before)
            changed = platform::Trim(*before) != fields_.GetFieldValue(row);
    }
    return negate ? !changed : changed;
}

// Turns an operand into the value to compare: the text itself for a literal, else the field's
// value for the current record. `row` tells a found field from plain text. forceTrim is only ever
// set here, so what the left operand sets also acts on the right one.
ConditionEvaluator::Operand ConditionEvaluator::Resolve(std::u16string_view text, bool isName, bool trimLineFields,
                                                        bool& forceTrim)
{
    Operand out;
    out.value = CString(text);
    if (!isName)
        return out;
    DataFileState& doc = fields_.Doc();
    const int row = doc.fields.FindDataFieldIndex(text);
    if (row < 0) {
        // An unknown name is not an error for the test: its own text stays as the value, and its
        // row stays that of a literal.
        if (FirstTellingOnThread(told_.undefinedNameReported)) {
            const CString name(text);
            ReportDataMessage(fields_.Frame(), 18123, name);
        }
        return out;
    }
    out.row = row;
    const dataTable& r = doc.fields.rows[row];
    const RecordValues& current = fields_.Values();
    if (!PlacesFieldsByColumn(doc)) {
        out.value = row < static_cast<int>(current.size()) ? current[static_cast<size_t>(row)] : fields_.GetFieldValue(row);
    } else {
        bool fromList = false;
        // The sources are tried in order: a run variable's value, then the evaluated definition,
        // then the calculation or the plain field value. A run variable holding a field reference
        // is compared by the name in that reference, not by that field's value.
        if (const auto rv = fields_.Variables().FindRunVariable(r)) {
            out.value = fields_.Variables().ValueAt(*rv);
            CString name;
            if (FieldReferenceLength(out.value) > 0 && ParseFieldReference(out.value, name))
                out.value = name;
            fromList = true;
        } else if (!r.isVariable || (r.flags & 0x899C00u)) {
            CStringArray values;
            fields_.EvaluateFieldDefinition(values, r, 0, trimLineFields, true);
            if (!r.isVariable && r.isDataField)
                forceTrim = true;
            if (!values.empty()) {
                // The first value is the operand; for a search area the rest are kept so that
                // TestCondition can try them one by one.
                out.value = values.front();
                if (r.isSearchArea)
                    out.more.assign(values.begin() + 1, values.end());
                fromList = true;
            }
        }
        if (!fromList) {
            if (r.flags & kRowCalculation) {
                // The calculation works on a copy, so the row in the field table stays as it is.
                // One that fails yields a single blank instead of the field's name.
                dataTable copy = r;
                if (!fields_.EvaluateOperandText(text, copy, row, out.value))
                    out.value = u" ";
            } else {
                out.value = fields_.GetFieldValue(row);
            }
        }
    }
    if (out.value.size() > kMaxOperandValue)
        out.value.resize(kMaxOperandValue);
    StripFieldText(RowRemovalMode(r.flags), out.value);
    if (PlacesFieldsByColumn(doc)) {
        if (r.isDataField && !r.isVariable && (trimLineFields || forceTrim))
            out.value = TrimBlanks(out.value);
        if (r.isSearchArea)
            out.value = TrimTrailingBlanks(out.value);
    }
    return out;
}

// Compares two values already resolved. An operator that is not recognized gives false.
bool ConditionEvaluator::Compare(const CString& a, const CString& b, std::u16string_view op, bool numeric) const
{
    if (IsContainsOperator(op))
        return a.find(b) != CString::npos;
    int c = 0;
    // Numbers are compared by value when both sides are numbers, otherwise by character order: 10
    // is greater than 9 as a number, but "10" sorts before "9" as text.
    if (numeric && !AreNotBothNumbers(a, b)) {
        const double x = LeadingNumber(RemoveThousandsSeparators(a));
        const double y = LeadingNumber(RemoveThousandsSeparators(b));
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        c = a.compare(b);
    }
    if (IsEqualOperator(op))
        return c == 0;
    if (IsNotEqualOperator(op))
        return c != 0;
    if (IsLessThanOperator(op))
        return c < 0;
    if (IsLessOrEqualOperator(op))
        return c <= 0;
    if (IsGreaterThanOperator(op))
        return c > 0;
    if (IsGreaterOrEqualOperator(op))
        return c >= 0;
    return false;
}

// Decides one condition. An empty left operand means a page condition, the changed operator looks
// at the previous record, and the others resolve both sides, settle how to compare them and then
// try each value.
bool ConditionEvaluator::TestCondition(std::u16string_view left, bool leftIsName, std::u16string_view opText,
                                       std::u16string_view right, bool rightIsName, bool asText, bool negate,
                                       bool upperCase, bool ignoreCaseAsText, bool trimLineFields)
{
    CString op(opText.substr(0, std::min<size_t>(opText.size(), kOperatorChars - 1)));
    if (left.empty()) {
        uint32_t bit = 0;
        if (IsPageOverflowOperator(op))
            bit = 0x2;
        else if (IsEndJobOperator(op))
            bit = 0x4;
        else if (IsEndSetOperator(op))
            bit = 0x8;
        // Nothing to test counts as true, and negate has no say in it.
        if (bit == 0)
            return true;
        return ((state_.pageFlags & bit) != 0) != negate;
    }
    // Handled before the operands are resolved, since it needs the previous record and makes no
    // use of the right side.
    if (IsChangedOperator(op))
        return Changed(left, leftIsName, negate);

    bool forceTrim = false;
    Operand a = Resolve(left, leftIsName, trimLineFields, forceTrim);
    Operand b = Resolve(right, rightIsName, trimLineFields, forceTrim);
    // The right operand may have set forceTrim after the left one was resolved, so the left is
    // trimmed again here. A literal on the right is trimmed too, or its blanks would spoil the
    // match with a trimmed field.
    if (forceTrim && PlacesFieldsByColumn(fields_.Doc())) {
        a.value = TrimBlanks(a.value);
        if (b.row < 0)
            b.value = TrimBlanks(b.value);
    }

    const bool contains = IsContainsOperator(op);
    // From here on `op` is the operator really tested, and the warning below shows it in this
    // form.
    if (negate && !contains)
        op = NegateConditionOperator(op);

    // Upper folds case and may still compare numbers, Text does neither, and Inferred compares
    // numbers or exact text by what the values are. ignoreCaseAsText counts only together with
    // asText. With upperCase alone, "abc" equals "ABC" and 10 is still greater than 9.
    CompareMode mode = CompareMode::Inferred;
    bool numeric = true;
    if (upperCase) {
        mode = CompareMode::Upper;
        numeric = !asText;
    } else if (ignoreCaseAsText && asText) {
        mode = CompareMode::Upper;
        numeric = false;
    } else if (asText) {
        mode = CompareMode::Text;
        numeric = false;
    } else if (!a.value.empty() && !b.value.empty() && left != right &&
               !(IsDecimalNumberText(a.value, true) && IsDecimalNumberText(b.value, true))) {
        // The left field decides the type, and the right one only when the left is not a field. A
        // type found here also keeps the warning below from being shown.
        const int decider = a.row >= 0 ? a.row : b.row;
        bool decided = false;
        if (decider >= 0) {
            const dataTable& r = fields_.Doc().fields.rows[decider];
            const int kind = (r.flags & kRowSystemVariable) ? GetRowValueKind(r)
                             : (r.flags & kRowCalculation)  ? RowResultType(r.flags)
                                                            : -1;
            if (kind == 3) {
                mode = CompareMode::Text;
                numeric = false;
                decided = true;
            } else if (kind == 2 && !(r.flags & kRowSystemVariable)) {
                mode = CompareMode::Upper;
                decided = true;
            } else if (kind == 0 && (r.flags & kRowSystemVariable)) {
                mode = CompareMode::Upper;
                decided = true;
            }
        }
        // The warning does not stop the test, which goes on with the inferred comparison. Each
        // field is shown as its name with the value in brackets, a literal as its text alone.
        bool& armed = told_.numericWarningArmed;
        if (!decided && armed && !fields_.switches.quietAdvance
            && !ToldOnceOnThread(&armed, [](const CString&) { return true; })) {
            auto shown = [](const Operand& o, std::u16string_view text) {
                return o.row >= 0 ? platform::Format(u"%s (%s)", CString(text), o.value) : CString(text);
            };
            const CString l = shown(a, left);
            const CString r = shown(b, right);
            const CString code = OperatorCodeOf(op);
            TellOnceOnThread({&armed, {}, [&armed] { armed = false; }});
            ReportDataMessage(fields_.Frame(), 18094, l, code, r);
        }
    }

    auto test = [&](CString x, CString y) {
        if (mode == CompareMode::Upper) {
            x = platform::ToUpper(x);
            y = platform::ToUpper(y);
        }
        return Compare(x, y, op, numeric && mode != CompareMode::Text);
    };
    bool result = test(a.value, b.value);
    // One passing value is enough. The further values of either side are tried against the first
    // value of the other, not against each other. With "!=", the values A and B against A pass
    // through B.
    for (size_t i = 0; !result && i < a.more.size(); ++i)
        result = test(TrimTrailingBlanks(a.more[i]), b.value);
    for (size_t i = 0; !result && i < b.more.size(); ++i)
        result = test(a.value, TrimTrailingBlanks(b.more[i]));
    // "Contains" is inverted after all values were tried, so its negation holds only when none of
    // them contains the text.
    return contains && negate ? !result : result;
}

// Unpacks a node's flags into TestCondition's switches. alwaysText has the same effect as the
// node's own text flag, so it also brings the ignore-case flag into force.
bool ConditionEvaluator::TestNode(const condition_fields& node, bool trimLineFields, bool alwaysText)
{
    const uint32_t f = node.condition_flags;
    return TestCondition(node.Operand1(), f & kCondOperand1Field, node.OperatorText(), node.Operand2(),
                         f & kCondOperand2Field, alwaysText || (f & kCondCompareText), f & kCondNot,
                         f & kCondCompareLogical, f & kCondIgnoreCase, trimLineFields);
}

// Gives the index of the run variable the node sets, or -1 when its name is not a run variable.
int ConditionEvaluator::CheckSetVariableRun(const var_condition& node) const
{
    const auto i = fields_.Variables().FindRunVariableByName(platform::FieldText(node.variable_name));
    return i ? *i : -1;
}

namespace {

// The walk shared by every kind of tree; the variable trees' extensions
// are switched on by `vars`.
template <class Node>
struct TreeWalk {
    ConditionEvaluator& eval;
    int resultType;
    bool trimLineFields;
    bool alwaysText;
    // Makes a true condition without children end the walk with 0; `found` is not set in that
    // case, so the 0 is a sign of success and not an index into a list.
    bool stopOnTrueLeaf;
    int* runVariable;
    std::function<int(const Node&)> runVariableOf;

    // Returns the index of the first result node reached while `state` is true, with its list in
    // `found`, or -1. `state` is the truth of the chain so far, and inBlock says that the walk is
    // inside a nested If. With run variables `found` may be set although the result is -1, so
    // callers must go by the return value.
    int Walk(OCArray<Node>* list, OCArray<Node>** found, bool inBlock, bool state)
    {
        if (!list)
            return -1;
        for (int i = 0; i < list->GetSize(); ++i) {
            Node& node = (*list)[i];
            if (node.IsCondition()) {
                const uint32_t f = node.condition_flags;
                if (eval.TestNode(node, trimLineFields, alwaysText)) {
                    // A true And If leaves the state as it came, so it cannot rescue a chain that
                    // is already false.
                    if (!(f & kCondAndIf))
                        state = true;
                } else {
                    // A false And If ends this list at once, while a false Or If below keeps what
                    // the chain had reached.
                    if (f & kCondAndIf)
                        return -1;
                    if (!(f & kCondOrIf))
                        state = false;
                }
                if (node.children.Count() == 0) {
                    if (state && stopOnTrueLeaf)
                        return 0;
                    continue;
                }
                const Node& first = (*node.children)[0];
                // The first child tells what the children are: an And/Or continuation of this
                // condition, a nested If block, or the results themselves.
                const bool continuation = first.IsCondition() && first.HasAndOr();
                const bool block = first.IsCondition() && !first.HasAndOr();
                // Looks ahead at the result below a condition, so that the run variable it would
                // set is known even when the condition is false and the walk does not go down.
                if (runVariableOf && first.node_type == resultType) {
                    const int rv = runVariableOf(first);
                    if (rv >= 0) {
                        if (found)
                            *found = node.children.get();
                        if (runVariable && !state)
                            *runVariable = rv;
                    }
                }
                // A false condition is still followed into its continuation, because an Or If
                // there can make it true. For a false If A with a child Or If B that is true, the
                // inner walk turns the state true, goes down again and returns the index of the
                // result under B.
                if (state || continuation) {
                    const int r = Walk(node.children.get(), found, inBlock || block, state);
                    if (r >= 0)
                        return r;
                    // Once a nested block was entered and gave nothing, the search ends, so that a
                    // following Else of an outer chain is not taken.
                    if (inBlock || (state && block))
                        return -1;
                }
                // This branch gave no result, so the next sibling starts from false and has to
                // become true by its own test.
                state = false;
            } else if (node.node_type == resultType) {
                if (state) {
                    if (found)
                        *found = list;
                    return i;
                }
                // A result under a false state is not returned, but its run variable is noted and
                // the walk goes on.
                if (runVariableOf && runVariable) {
                    *runVariable = runVariableOf(node);
                    if (found)
                        *found = list;
                }
            }
        }
        return -1;
    }
};

}  // namespace

// The plain walk for every node type: no stop at true leaves and no run variables.
template <class Node>
int ConditionEvaluator::WalkTree(OCArray<Node>* tree, OCArray<Node>** foundList, int resultType, bool inBlock,
                                 bool trimLineFields, bool state, bool alwaysText)
{
    TreeWalk<Node> walk{*this, resultType, trimLineFields, alwaysText, false, nullptr, {}};
    return walk.Walk(tree, foundList, inBlock, state);
}

// The template's body is in this source file, so each node type used elsewhere needs its
// instantiation here, or the program does not link.
template int ConditionEvaluator::WalkTree(OCArray<var_condition>*, OCArray<var_condition>**, int, bool, bool, bool,
                                          bool);
template int ConditionEvaluator::WalkTree(OCArray<image_condition>*, OCArray<image_condition>**, int, bool, bool,
                                          bool, bool);
template int ConditionEvaluator::WalkTree(OCArray<cfe_condition>*, OCArray<cfe_condition>**, int, bool, bool, bool,
                                          bool);
template int ConditionEvaluator::WalkTree(OCArray<text_condition>*, OCArray<text_condition>**, int, bool, bool, bool,
                                          bool);
template int ConditionEvaluator::WalkTree(OCArray<rcd_condition_tree>*, OCArray<rcd_condition_tree>**, int, bool,
                                          bool, bool, bool);

int ConditionEvaluator::EvaluateImageConditions(OCArray<image_condition>* tree, OCArray<image_condition>** foundList,
                                                bool inBlock, bool trimLineFields, bool state)
{
    return WalkTree(tree, foundList, kNodeImage, inBlock, trimLineFields, state);
}

int ConditionEvaluator::EvaluateElementConditions(OCArray<cfe_condition>* tree, OCArray<cfe_condition>** foundList,
                                                  bool inBlock, bool trimLineFields, bool state)
{
    return WalkTree(tree, foundList, kNodeElementFormat, inBlock, trimLineFields, state);
}

int ConditionEvaluator::EvaluateRecordConditions(OCArray<rcd_condition_tree>* tree,
                                                 OCArray<rcd_condition_tree>** foundList, bool inBlock,
                                                 bool trimLineFields, bool state)
{
    // The last argument forces text comparison for record conditions, unlike the image and element
    // trees: here "10" is less than "9".
    return WalkTree(tree, foundList, kNodeFontFormat, inBlock, trimLineFields, state, true);
}

int ConditionEvaluator::EvaluateConditionTree(OCArray<var_condition>* tree, OCArray<var_condition>** foundList,
                                              bool inBlock, bool trimLineFields, bool state, bool stopOnTrueLeaf,
                                              int* runVariable)
{
    // Reset first, because the walk writes it only on some paths; it can hold a run variable even
    // when the walk returns -1.
    if (runVariable)
        *runVariable = -1;
    TreeWalk<var_condition> walk{*this,          kNodeSetVariable, trimLineFields, false, stopOnTrueLeaf,
                                 runVariable,    [this](const var_condition& n) { return CheckSetVariableRun(n); }};
    return walk.Walk(tree, foundList, inBlock, state);
}

// Tests a condition written out as a line. Both sides are taken as literal text, so no field is
// looked up, and they compare as text. "If Rome = 'Rome'" splits into Rome, Equal and Rome and is
// true.
bool ConditionEvaluator::EvaluateConditionText(std::u16string_view line)
{
    if (line == u"Else")
        return true;
    std::u16string_view body = line;
    for (const std::u16string_view head : {u"If ", u"Else If ", u"And If ", u"Or If "}) {
        if (line.substr(0, head.size()) == head) {
            body = line.substr(head.size());
            break;
        }
    }
    auto isOp = [](char16_t c) { return c == u'=' || c == u'<' || c == u'>' || c == u'!'; };
    // An operator sign counts only after a blank, so the "=" in "a=b" stays part of the left text.
    size_t i = 0;
    while (i < body.size() && !(isOp(body[i]) && i > 0 && body[i - 1] == u' '))
        ++i;
    CString left(body.substr(0, std::min<size_t>(i, 127)));
    CString op;
    if (i < body.size()) {
        const char16_t c = body[i++];
        const bool orEqual = i < body.size() && body[i] == u'=';
        if (c == u'=') {
            op = u"Equal";
        } else if (c == u'<') {
            op = orEqual ? u"Less Than/Equal" : u"Less Than";
            i += orEqual;
        } else if (c == u'>') {
            op = orEqual ? u"Greater Than/Equal" : u"Greater Than";
            i += orEqual;
        } else {
            op = u"Not Equal";
            ++i;
        }
    }
    while (i < body.size() && body[i] == u' ')
        ++i;
    // Brackets instead of quotes make the comparison ignore case: ROME matches [Rome] but not
    // 'Rome'. Without a closing sign the value runs to the end of the line.
    bool bracketed = false;
    CString right;
    if (i < body.size() && (body[i] == u'\'' || body[i] == u'[')) {
        const char16_t close = body[i] == u'\'' ? u'\'' : u']';
        bracketed = body[i] == u'[';
        const size_t end = body.find(close, i + 1);
        right = CString(body.substr(i + 1, (end == std::u16string_view::npos ? body.size() : end) - i - 1));
    } else {
        right = CString(body.substr(i));
    }
    if (right.size() > 126)
        right.resize(126);
    // The left text was taken up to the operator and still ends in the blank before it. One blank
    // is removed from each side; any further ones count in the comparison.
    if (!left.empty() && left.back() == u' ')
        left.pop_back();
    if (!right.empty() && right.back() == u' ')
        right.pop_back();
    return TestCondition(left, false, op, right, false, true, false, false, bracketed, false);
}
