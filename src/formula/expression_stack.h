#pragma once

// The operand stack of one evaluation, with the open function calls.

#include <array>
#include <cstdint>
#include <vector>

#include "model/expression_token.h"

inline constexpr int kMaxOpenCalls = 16;

struct expression_stack {
    struct CallLevel {
        int function = -1;   // index in the function table, -1 when the name is unknown
        int argumentCount = 0;
    };

    std::vector<expression_token> operands;
    int depth = -1;          // -1 while no call is open
    std::array<CallLevel, kMaxOpenCalls> levels{};
    uint32_t flags = 0;      // kFormulaFlag... bits
};
