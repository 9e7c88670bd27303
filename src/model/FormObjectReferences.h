#pragma once

// Every place where a form object of a document refers to a font of the
// font table or to a slot of the colour table, visited in one fixed order,
// so that compaction can count the uses and then rewrite them.

#include <cstdint>
#include <functional>

struct OrvexDoc_struct;

// How a reference falls back when its font leaves the table.
enum class FontReferenceRole {
    FirstRun,     // the first run of a text or data box: takes font 1
    OwnFont,      // a later run, a dot leader or a rule node: drops its own-font flag
    Plain,        // a microtext, OMR or graph font: becomes 0
};

struct FontReference {
    int16_t* number = nullptr;
    FontReferenceRole role = FontReferenceRole::Plain;
    // With OwnFont: the flag word and the bit that says the number applies.
    uint32_t* flags = nullptr;
    uint32_t ownFontBit = 0;
    // A rule node that takes the box's own font when it loses its number.
    int32_t* useCurrentFont = nullptr;

    // The font falls out of the table: the fallback of its role.
    void Drop() const;
};

// Texts, OMR fields, lines with microtext, data boxes and graphs, each list
// from head to tail.
void ForEachFontReference(OrvexDoc_struct& doc, const std::function<void(const FontReference&)>& visit);

// Colour slots of every object of the ten lists. A reference is visited
// whether or not the object currently draws with it, so that renumbering
// never leaves a dormant reference pointing at another colour. `map` gets a
// slot and gives the slot the reference is to hold.
void ForEachColourReference(OrvexDoc_struct& doc, const std::function<uint8_t(uint8_t slot)>& map);
