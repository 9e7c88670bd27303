#pragma once

// Colour slots made from qualified ink names as design files store them:
// "catalogue.palette.ink", "catalogue..ink", "palette.ink" or the ink alone.
// A colour name carries its own value and tint; another ink takes its
// catalogue's colour, unless the slot kept values for the same ink.

#include <string_view>

struct OrvexDoc_struct;

struct QualifiedInkName {
    std::u16string_view catalog;
    std::u16string_view palette;
    std::u16string_view ink;
};
QualifiedInkName SplitQualifiedInkName(std::u16string_view name);

// Empties the slot list (and the catalogue and palette lists) before the
// slots are added again in order.
void ResetCatalogInkSlots(OrvexDoc_struct& doc);
// Adds the next slot; -1 when the table is full.
int AddCatalogInkSlot(OrvexDoc_struct& doc, std::u16string_view qualifiedName);
