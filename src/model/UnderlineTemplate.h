#pragma once

// Making a text's underline record from its packed settings.

#include <cstdint>
#include <memory>

#include "model/TextParagraphRecords.h"

struct OrvexDoc_struct;

// Underline settings packed in one word: b0 double, b1-2 line style, b3
// colour given, b4-7 thickness, b8-15 distance (signed).
struct underline_template {
    uint32_t packed = 0;
    uint32_t colour = 0;
};
static_assert(sizeof(underline_template) == 8);

// `underlineColour` is the preference "Underline Color" (0 none): a colour
// given as slot 0 takes a slot of that colour.
std::unique_ptr<underline_record> NewUnderlineRecord(OrvexDoc_struct& doc, const underline_template& settings,
                                                     uint32_t underlineColour);
// The record's distance: the signed value of its low 14 bits.
int UnderlineDistance(const underline_record& record);
