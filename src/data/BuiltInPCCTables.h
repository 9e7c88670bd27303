#pragma once

// The carriage-control tables known by name: "ANSI" (also for an empty
// name), "IBM1403" and "IBM1403A". Their rows have no file.

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/PCC_table.h"

// "ANSI", "IBM1403" or "IBM1403A" in any case.
bool IsBuiltInPCCTableName(std::u16string_view name);

// The row of `code` in the built-in table of that name (empty: ANSI);
// nothing when the code has no row or the name is no built-in table.
std::optional<PCC_table> FindBuiltInPCCRow(std::u16string_view name, uint16_t code);

// The paper movement of a row: its one non-zero skip (n lines, or -n for
// channel n), 0 for none; nothing when both skips are non-zero (the
// ordinary single line feed applies).
std::optional<int> PCCRowMovement(const PCC_table& row);
