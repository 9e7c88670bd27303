#pragma once

// A node of a form's job-condition tree in a job: a condition (type 1) or an
// action (type 5) that decides which page comes next. The job file stores
// each node's 3,704 bytes unchanged; the child tree lives outside them (the
// stored pointer slot at 3700 means nothing and is zeroed on load).

#include <cstddef>
#include <cstdint>

#include "conditions/ConditionNode.h"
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
            uint32_t flags;                    // 4: kJobAction* bits
            int32_t code;                      // 8
            char16_t name[261];                // 12: form or job-set name
        } action;
    };
    uint8_t reserved[1338] = {};               // 560
    char16_t message[128] = {};                // 1898: may hold field references
    char16_t variable[128] = {};               // 2154
    char16_t value[512] = {};                  // 2410
    char16_t repeat[133] = {};                 // 3434: a number or a field name
    uint32_t childSlot = 0;                    // 3700

    job_condition_record() : test{} {}
};
static_assert(sizeof(job_condition_record) == 3704);
static_assert(offsetof(job_condition_record, test.operator_text) == 260);
static_assert(offsetof(job_condition_record, test.operand2) == 300);
static_assert(offsetof(job_condition_record, test.flags) == 556);
static_assert(offsetof(job_condition_record, action.code) == 8);
static_assert(offsetof(job_condition_record, action.name) == 12);
static_assert(offsetof(job_condition_record, message) == 1898);
static_assert(offsetof(job_condition_record, variable) == 2154);
static_assert(offsetof(job_condition_record, value) == 2410);
static_assert(offsetof(job_condition_record, repeat) == 3434);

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
        action.flags = actionFlags;
        action.code = actionCode;
        platform::CopyToField(action.name, name);
    }
};

using JobConditionTree = OCArray<job_condition>;
