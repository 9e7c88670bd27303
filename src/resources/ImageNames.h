#pragma once

// The IMAGENAME entries of a resource set: an image name and orientation
// mapped to image files with their adjustments.

#include <cstdint>
#include <string_view>

struct OrvexDoc_struct;
struct ImageNameEntry;

// Enters an IMAGENAME statement: a new name (compared without case) goes to
// the head of the list, a new orientation of a known name right after its
// first entry, and a further file of a known name and orientation after the
// last entry of that name, unless an equal entry is there already.
void AddImageName(OrvexDoc_struct& doc, ImageNameEntry entry);
// The first entry of that name and orientation, or null.
const ImageNameEntry* FindImageName(const OrvexDoc_struct& doc, std::u16string_view name, int orientation);
