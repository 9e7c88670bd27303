/*
 * Walks the places where a document's objects refer to fonts or colour slots, so that these can be
 * renumbered or dropped in place. The document-wide walks at the end go through the object lists
 * and leave it to each kind's behaviour to find its own references. Fonts reach the visitor as a
 * FontReference pointing into the object, so it is valid only while that object's data stays put.
 * Colours instead go through a map from old slot to new.
 */
#include "model/FormObjectReferences.h"

#include "model/CFormDataBox.h"
#include "model/cfe_condition.h"
#include "model/inkref_record.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/OrvexDoc_struct.h"

// ---- Fonts

void VisitRunFonts(OCArray<text_data_record>& runs, const FontReferenceVisit& visit)
{
    for (int i = 0; i < runs.GetSize(); ++i) {
        text_data_record& run = runs[i];
        if (!run.SetsFont())
            continue;
        FontReference ref;
        ref.number = &run.fontNumber;
        // The first run is marked apart and carries no flags, so Drop gives it font 1 and it goes
        // on setting a font. A later run can lose its own font through the flag bit.
        if (i == 0) {
            ref.role = FontReferenceRole::FirstRun;
        } else {
            ref.role = FontReferenceRole::OwnFont;
            ref.flags = &run.flags;
            ref.ownFontBit = text_data_record::kSetsFont;
        }
        visit(ref);
    }
}

void VisitDotLeaderFont(CFormText& text, const FontReferenceVisit& visit)
{
    // The leader's value is a font number only while kValueApplies is set; dropping the reference
    // clears that bit, so the next walk passes it by.
    if (!text.dotLeader || !(text.dotLeader->flags & dot_leader_record::kValueApplies))
        return;
    FontReference ref;
    ref.number = reinterpret_cast<int16_t*>(&text.dotLeader->value);
    ref.role = FontReferenceRole::OwnFont;
    ref.flags = &text.dotLeader->flags;
    ref.ownFontBit = dot_leader_record::kValueApplies;
    visit(ref);
}

// Goes down the whole condition tree: a node's own runs first, then its children, whatever the
// node's type.
void VisitBranchFonts(OCArray<text_condition>& nodes, const FontReferenceVisit& visit)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        text_condition& node = nodes[i];
        if (node.node_type == kNodeTextRuns && node.text_runs)
            VisitRunFonts(*node.text_runs, visit);
        if (node.children)
            VisitBranchFonts(*node.children, visit);
    }
}

void VisitRuleFonts(OCArray<rcd_condition_tree>& nodes, const FontReferenceVisit& visit)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        rcd_condition_tree& node = nodes[i];
        // A rule that uses the current font has no number of its own to report. Drop sets
        // use_current_font, which takes the rule out of later walks.
        if (node.RefersToFont() && !node.use_current_font) {
            FontReference ref;
            ref.number = &node.font_number;
            ref.role = FontReferenceRole::OwnFont;
            ref.useCurrentFont = &node.use_current_font;
            visit(ref);
        }
        if (node.children)
            VisitRuleFonts(*node.children, visit);
    }
}

// A negative number means no font and is not reported. The role stays at the default of
// FontReference.
void VisitPlainFont(int16_t& number, const FontReferenceVisit& visit)
{
    if (number < 0)
        return;
    FontReference ref;
    ref.number = &number;
    visit(ref);
}

// ---- Colours

void MapColourSlot(ColorReference& ref, const ColourSlotMap& map) { ref.slot = map(ref.slot); }

void MapColourLowByte(uint32_t& value, const ColourSlotMap& map)
{
    // Only the low byte is the slot: with a map from 5 to 9, 0x123405 becomes 0x123409.
    value = (value & ~0xFFu) | map(static_cast<uint8_t>(value & 0xFF));
}

void MapRunColours(OCArray<text_data_record>& runs, const ColourSlotMap& map)
{
    for (int i = 0; i < runs.GetSize(); ++i)
        if (runs[i].SetsColour())
            MapColourLowByte(runs[i].colour, map);
}

void MapConditionColours(OCArray<cfe_condition>& nodes, const ColourSlotMap& map)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        cfe_condition& node = nodes[i];
        // Only element format nodes have their colours mapped, but the children of every node are
        // searched.
        if (node.node_type == kNodeElementFormat) {
            node.line_colour = map(node.line_colour);
            node.fill_colour = map(node.fill_colour);
        }
        if (node.children)
            MapConditionColours(*node.children, map);
    }
}

void MapLineFormatColours(OCArray<rcd_condition_tree>& nodes, const ColourSlotMap& map)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        rcd_condition_tree& node = nodes[i];
        // A zero here is left alone and never reaches the map.
        if (node.node_type == kNodeFontFormat && node.format_value3 != 0)
            node.format_value3 = map(node.format_value3);
        if (node.children)
            MapLineFormatColours(*node.children, map);
    }
}

void MapBranchColours(OCArray<text_condition>& nodes, const ColourSlotMap& map)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        text_condition& node = nodes[i];
        if (node.node_type == kNodeTextRuns && node.text_runs)
            MapRunColours(*node.text_runs, map);
        if (node.children)
            MapBranchColours(*node.children, map);
    }
}

// The colours of the dot leader and the underline are mapped only when their flags say they apply;
// otherwise the stored value stays as it was.
void MapTextColours(CFormText& text, const ColourSlotMap& map)
{
    MapRunColours(text.runs, map);
    if (text.dotLeader && (text.dotLeader->flags & dot_leader_record::kColourApplies))
        MapColourLowByte(text.dotLeader->colour, map);
    if (text.underline && (text.underline->flags & 0x2))
        MapColourLowByte(text.underline->colour, map);
}

void MapInkRefs(OCArray<ColorReference>& refs, const ColourSlotMap& map)
{
    for (int i = 0; i < refs.GetSize(); ++i)
        MapColourSlot(refs[i], map);
}

// Writes through the reference's pointers into the object, which is why it can be const. The flags
// and useCurrentFont pointers are optional, since a reference has only those its place in the
// object offers.
void FontReference::Drop() const
{
    switch (role) {
    case FontReferenceRole::FirstRun:
        *number = 1;
        break;
    case FontReferenceRole::OwnFont:
        *number = 0;
        if (flags)
            *flags &= ~ownFontBit;
        if (useCurrentFont)
            *useCurrentFont = 1;
        break;
    case FontReferenceRole::Plain:
        *number = 0;
        break;
    }
}

// Texts come first, then OMR fields, lines, data boxes and graphs, and after them the kinds not
// named, in list order. AnyObjects returns a separate vector of pointers, but the objects must
// stay alive during the walk.
void ForEachFontReference(OrvexDoc_struct& doc, const FontReferenceVisit& visit)
{
    // The frame's copied-condition slot is never filled, so nothing follows
    // the document's own objects; only they are walked.
    for (const auto& kind : doc.ObjectLists.ListsInOrder({KindText, KindOmr, KindLine, KindDataBox, KindDDGraph}))
        for (CObject* object : kind.list.AnyObjects())
            kind.behaviour.VisitFontReferences(doc, *object, visit);
}

// A slot should pass through the map once per walk: with a map that swaps 2 and 3, a second pass
// over the same field would undo the first.
void ForEachColourReference(OrvexDoc_struct& doc, const ColourSlotMap& map)
{
    // The frame's copied-condition slot is never filled: nothing to map there.
    for (const auto& kind : doc.ObjectLists.ListsInOrder({KindLine, KindBox, KindCircle, KindPath, KindText, KindImage,
                                                          KindDataBox, KindLogo, KindDDGraph, KindOmr}))
        for (CObject* object : kind.list.AnyObjects())
            kind.behaviour.MapColourReferences(doc, *object, map);
}
