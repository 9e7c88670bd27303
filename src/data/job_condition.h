#pragma once

// A node of a form's job-condition tree in a job: a condition (type 1) or an
// action (type 5) that decides which page comes next. The job file stores
// each node's 3,704 bytes unchanged; the child tree lives outside them (the
// stored pointer slot at 3700 means nothing and is zeroed on load).

#include <cstddef>
#include <cstdint>

#include "model/ConditionNode.h"
#include "platform/text/FixedField.h"

enum JobConditionNodeType : int32_t { kJobNodeCondition = 1, kJobNodeAction = 5 };

// Action codes.
enum JobActionCode : int32_t {
    kJobNextForm = 0,
    kJobReplaceForm = 1,
    kJobRepeatForm = 2,
    kJobSkipTo = 3,
    kJobInsertForm = 4,
    kJobEscape = 5,
    kJobRestartJobSet = 6,
    kJobIgnoreData = 7,
    kJobNewJobSet = 8,
    kJobInsertJobSet = 9,
    kJobUnknownAction = 10,
    kJobNextFormNow = 11,
    kJobAbort = 12,
};

// Flag bits of an action.
inline constexpr uint32_t kJobActionAdvanceLine = 0x2;
inline constexpr uint32_t kJobActionAdvance = 0x4;
inline constexpr uint32_t kJobActionSides = 0x38;
inline constexpr uint32_t kJobActionBackSide = 0x20;
inline constexpr uint32_t kJobActionSetVariable = 0x800;

struct job_condition_record {
    int32_t node_type = 0;                     // 0
    union {
        struct {
            char16_t operand1[128];            // 4
            char16_t operator_text[20];        // 260
            char16_t operand2[128];            // 300
            uint32_t flags;                    // 556: kCond* bits
        } test;
        struct {
            uint32_t actionFlags;              // 4: kJobAction* bits
            int32_t formAction;                // 8
            char16_t formName[261];            // 12: form or job-set name
            char16_t extraText1[32];           // 534
            char16_t extraText2[32];           // 598
            char16_t extraText3[261];          // 662: a further form name
            char16_t extraText4[32];           // 1184
            char16_t extraText5[32];           // 1248
            char16_t extraText6[32];           // 1312
            char16_t extraText9[261];          // 1376: a further form name
            char16_t extraText10[128];         // 1898: message, may hold field references
            char16_t extraText7[128];          // 2154: variable set by the action
            char16_t extraText8[512];          // 2410: the variable's value
            char16_t actionText[128];          // 3434: repeat count, a number or a field name
            int16_t actionNumber1;             // 3690
            int16_t actionNumber2;             // 3692
            int16_t actionNumber3;             // 3694
            int16_t actionNumber4;             // 3696
        } action;
    };
    uint32_t childSlot = 0;                    // 3700

    job_condition_record() : action{} {}
};
static_assert(sizeof(job_condition_record) == 3704);
static_assert(offsetof(job_condition_record, test.operator_text) == 260);
static_assert(offsetof(job_condition_record, test.operand2) == 300);
static_assert(offsetof(job_condition_record, test.flags) == 556);
static_assert(offsetof(job_condition_record, action.formAction) == 8);
static_assert(offsetof(job_condition_record, action.formName) == 12);
static_assert(offsetof(job_condition_record, action.extraText3) == 662);
static_assert(offsetof(job_condition_record, action.extraText9) == 1376);
static_assert(offsetof(job_condition_record, action.extraText10) == 1898);
static_assert(offsetof(job_condition_record, action.extraText7) == 2154);
static_assert(offsetof(job_condition_record, action.extraText8) == 2410);
static_assert(offsetof(job_condition_record, action.actionText) == 3434);
static_assert(offsetof(job_condition_record, action.actionNumber4) == 3696);

struct job_condition : job_condition_record {
    OwnedArray<job_condition> children;

    bool IsCondition() const { return node_type == kJobNodeCondition; }
    bool IsAction() const { return node_type == kJobNodeAction; }

    void SetCondition(std::u16string_view left, std::u16string_view op, std::u16string_view right,
                      uint32_t conditionFlags)
    {
        node_type = kJobNodeCondition;
        platform::CopyToField(test.operand1, left);
        platform::CopyToField(test.operator_text, op);
        platform::CopyToField(test.operand2, right);
        test.flags = conditionFlags;
    }
    void SetAction(int32_t actionCode, std::u16string_view name, uint32_t actionFlags = 0)
    {
        node_type = kJobNodeAction;
        action = {};
        action.actionFlags = actionFlags;
        action.formAction = actionCode;
        platform::CopyToField(action.formName, name);
    }
};

using JobConditionTree = OCArray<job_condition>;
