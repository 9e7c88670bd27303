#pragma once

// Deciding conditions for the current record: one test of two operands by
// an operator, the walk of a condition tree to the first branch that holds,
// the negation of an operator and one line of the condition notation.

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/RecordValues.h"
#include "model/var_condition.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

struct cfe_condition;
struct image_condition;
struct rcd_condition_tree;

class RecordFields;

// The main frame's words that conditions read and set.
struct ConditionFrameState {
    uint32_t pageFlags = 0;             // bit 1 page overflow, bit 2 end of job, bit 3 end of set
    bool recordRestart = false;         // set by rewind and back steps, cleared by a forward step
    bool changedSuppressed = false;     // an output run's "Changed" holds no longer
    bool noPreviousRecord = false;
    bool undefinedNameReported = false; // 18123 given since the last record step
    bool numericWarningArmed = false;   // 18094 not yet given since the data were opened
};

// "!=" for equal, "=" for not equal, "<=" for greater, ">=" for less, "<"
// for greater or equal, ">" for less or equal; others unchanged.
CString NegateConditionOperator(std::u16string_view op);

// The previous record's values, read from the data file, that "Changed"
// compares the current record with; none when there is none to compare with.
std::optional<RecordValues> PreviousRecordValues(RecordFields& fields, const ConditionFrameState& state);

class ConditionEvaluator {
public:
    ConditionEvaluator(RecordFields& fields, ConditionFrameState& state)
        : fields_(fields), state_(state), told_(state)
    {
    }
    // Over `state`, telling once through `told`'s flags (what is told once
    // is the walk's to know, whoever decides).
    ConditionEvaluator(RecordFields& fields, ConditionFrameState& state, ConditionFrameState& told)
        : fields_(fields), state_(state), told_(told)
    {
    }

    // "Changed" compares with these values instead of reading the previous
    // record (null: there is none). They must last while conditions are
    // decided.
    void ComparePreviousWith(const RecordValues* previous)
    {
        previous_ = previous;
        previousHanded_ = true;
    }

    bool TestCondition(std::u16string_view left, bool leftIsName, std::u16string_view op, std::u16string_view right,
                       bool rightIsName, bool asText, bool negate, bool upperCase, bool ignoreCaseAsText,
                       bool trimLineFields);
    // A node's condition with its flags mapped to the test's switches.
    bool TestNode(const condition_fields& node, bool trimLineFields, bool alwaysText = false);

    // The index of the first node of `resultType` reached in a holding
    // branch (its list in foundList), or -1. Every kind of tree walks alike.
    template <class Node>
    int WalkTree(OCArray<Node>* tree, OCArray<Node>** foundList, int resultType, bool inBlock, bool trimLineFields,
                 bool state, bool alwaysText = false);

    // The walks of the image, element-look and line-format trees: the index
    // of the image choice, look or format node reached (its list in
    // foundList), or -1. Line formats test every condition as text.
    int EvaluateImageConditions(OCArray<image_condition>* tree, OCArray<image_condition>** foundList, bool inBlock,
                                bool trimLineFields, bool state);
    int EvaluateElementConditions(OCArray<cfe_condition>* tree, OCArray<cfe_condition>** foundList, bool inBlock,
                                  bool trimLineFields, bool state);
    int EvaluateRecordConditions(OCArray<rcd_condition_tree>* tree, OCArray<rcd_condition_tree>** foundList,
                                 bool inBlock, bool trimLineFields, bool state);

    // The variable-condition walk: a Set Variable node reached (its index),
    // 0 for a holding leaf with stopOnTrueLeaf, or -1; runVariable receives
    // the run variable of a Set Variable node passed over.
    int EvaluateConditionTree(OCArray<var_condition>* tree, OCArray<var_condition>** foundList, bool inBlock,
                              bool trimLineFields, bool state, bool stopOnTrueLeaf, int* runVariable);

    // "If ", "Else If ", "And If ", "Or If " or a bare test; "Else" is true.
    bool EvaluateConditionText(std::u16string_view line);

private:
    struct Operand {
        CString value;
        int row = -1;
        CStringArray more;  // further values of a search area, tried in turn
    };
    Operand Resolve(std::u16string_view text, bool isName, bool trimLineFields, bool& forceTrim);
    bool Changed(std::u16string_view left, bool leftIsName, bool negate);
    bool Compare(const CString& a, const CString& b, std::u16string_view op, bool numeric) const;
    int CheckSetVariableRun(const var_condition& node) const;

    RecordFields& fields_;
    ConditionFrameState& state_;
    ConditionFrameState& told_;
    const RecordValues* previous_ = nullptr;
    bool previousHanded_ = false;
};
