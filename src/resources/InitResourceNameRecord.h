#pragma once

// Filling a resource-name record.

#include <cstdint>
#include <string_view>

struct resource_name_record;

// The name is cut to 33 characters and the path to 260; the definition
// block is cleared.
void InitResourceNameRecord(resource_name_record& record, std::u16string_view name, std::u16string_view path,
                            uint16_t value, uint8_t flag1, uint8_t flag2);
