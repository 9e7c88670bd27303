#pragma once

// The drawing order of a form's objects in an output run: each (object,
// kind) entry goes into the order at the place its drawing class, front
// number, group, attachment and text chain give it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct s_FormArrayElements;

// The parts of an object that decide its place.
struct OutputOrderKey {
    // 0 background image, 1 other image, 2 filled or variable shape, 3 other
    // shapes, lines, logos, graphs and OMR marks, 4 text, 5 data box.
    int drawingClass = 3;
    int16_t frontNumber = -1;   // 0 or more: brought to front (layered)
    int16_t groupNumber = 0;    // 1 or more: a group member
    int16_t groupPosition = 0;
    int16_t attachedTo = 0;     // 1 or more: the group of the box or circle it is attached to
    CString linkName;           // texts and data boxes of one chain
    int16_t linkNumber = 0;

    bool IsLayered() const { return frontNumber >= 0; }
    bool IsGroupMember() const { return groupNumber >= 1; }
    bool IsAttached() const { return attachedTo >= 1; }
};


// Where an entry with key `key` goes into an order whose entries have
// `keys`: the index it is inserted at (keys.size() appends).
size_t OutputOrderPosition(const std::vector<OutputOrderKey>& keys, const OutputOrderKey& key);

// The key of an entry's object, read from the object record.
OutputOrderKey OutputOrderKeyOf(const s_FormArrayElements& entry, const OrvexDoc_struct& doc);

// Inserts the entry at its place in `order`.
void InsertInOutputOrder(OCArray<s_FormArrayElements>& order, const s_FormArrayElements& entry,
                         const OrvexDoc_struct& doc);
