#pragma once

// Every place where a form object of a document refers to a font of the
// font table or to a slot of the colour table, visited in one fixed order,
// so that compaction can count the uses and then rewrite them.

#include <cstdint>
#include <functional>

class CFormText;
struct ColorReference;
struct OrvexDoc_struct;
struct cfe_condition;
struct rcd_condition_tree;
struct text_condition;
struct text_data_record;
template <typename T>
class OCArray;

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

using FontReferenceVisit = std::function<void(const FontReference&)>;
// Gets a slot and gives the slot the reference is to hold.
using ColourSlotMap = std::function<uint8_t(uint8_t slot)>;

// Texts, OMR fields, lines with microtext, data boxes and graphs, then the
// other kinds, each list from head to tail; each object tells its own
// (`FormObjectBehaviour::VisitFontReferences`).
void ForEachFontReference(OrvexDoc_struct& doc, const FontReferenceVisit& visit);

// Colour slots of every object of every list. A reference is visited
// whether or not the object currently draws with it, so that renumbering
// never leaves a dormant reference pointing at another colour.
void ForEachColourReference(OrvexDoc_struct& doc, const ColourSlotMap& map);

// The parts the kinds' references are made of.
// A run that sets its font; the first run holds the object's own font.
void VisitRunFonts(OCArray<text_data_record>& runs, const FontReferenceVisit& visit);
void VisitDotLeaderFont(CFormText& text, const FontReferenceVisit& visit);
// The runs of a conditional box's text branches.
void VisitBranchFonts(OCArray<text_condition>& nodes, const FontReferenceVisit& visit);
// The fonts a box's record rules choose of their own.
void VisitRuleFonts(OCArray<rcd_condition_tree>& nodes, const FontReferenceVisit& visit);
// A font number that is none below 0.
void VisitPlainFont(int16_t& number, const FontReferenceVisit& visit);

void MapColourSlot(ColorReference& ref, const ColourSlotMap& map);
// A colour word whose low byte is the slot.
void MapColourLowByte(uint32_t& value, const ColourSlotMap& map);
void MapRunColours(OCArray<text_data_record>& runs, const ColourSlotMap& map);
// The line and fill colours of a shape's element formats.
void MapConditionColours(OCArray<cfe_condition>& nodes, const ColourSlotMap& map);
// A line format's colour; 0 keeps the colour in force and is no slot.
void MapLineFormatColours(OCArray<rcd_condition_tree>& nodes, const ColourSlotMap& map);
void MapBranchColours(OCArray<text_condition>& nodes, const ColourSlotMap& map);
// Its runs, its dot leader's and its underline's colours.
void MapTextColours(CFormText& text, const ColourSlotMap& map);
void MapInkRefs(OCArray<ColorReference>& refs, const ColourSlotMap& map);
