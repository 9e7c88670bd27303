#pragma once

// Images entered as named graphics of the job (an image imported for a
// missing one, or by the image import commands), and the alias names they
// are reached by.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct OrvexDoc_struct;
struct graphic_name_record;

// Enters or updates the graphic `name` (its extension dropped) with its
// file, image kind (bits 10-15), orientation type (4: none), value and
// sizes (height, width, resolution); a new graphic also takes `inkText`
// as its colour. True when anything changed.
bool AddGraphicName(OrvexDoc_struct& doc, std::u16string_view name, std::u16string_view path, int imageKind,
                    uint32_t value, const std::array<uint16_t, 3>& sizes, int type, std::u16string_view inkText = {});
