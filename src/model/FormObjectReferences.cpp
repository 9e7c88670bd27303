#include "model/FormObjectReferences.h"

#include "model/OrvexDoc_struct.h"

#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"

namespace {

using FontVisit = std::function<void(const FontReference&)>;
using ColourMap = std::function<uint8_t(uint8_t)>;

// ---- Fonts

void VisitRuns(OCArray<text_data_record>& runs, bool firstIsObjectFont, const FontVisit& visit)
{
    for (int i = 0; i < runs.GetSize(); ++i) {
        text_data_record& run = runs[i];
        if (!run.SetsFont())
            continue;
        FontReference ref;
        ref.number = &run.fontNumber;
        if (i == 0 && firstIsObjectFont) {
            ref.role = FontReferenceRole::FirstRun;
        } else {
            ref.role = FontReferenceRole::OwnFont;
            ref.flags = &run.flags;
            ref.ownFontBit = text_data_record::kSetsFont;
        }
        visit(ref);
    }
}

void VisitDotLeader(CFormText& text, const FontVisit& visit)
{
    if (!text.dotLeader || !(text.dotLeader->flags & dot_leader_record::kValueApplies))
        return;
    FontReference ref;
    ref.number = reinterpret_cast<int16_t*>(&text.dotLeader->value);
    ref.role = FontReferenceRole::OwnFont;
    ref.flags = &text.dotLeader->flags;
    ref.ownFontBit = dot_leader_record::kValueApplies;
    visit(ref);
}

void VisitTextRunTree(OCArray<text_condition>& nodes, const FontVisit& visit)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        text_condition& node = nodes[i];
        if (node.node_type == kNodeTextRuns && node.text_runs)
            VisitRuns(*node.text_runs, true, visit);
        if (node.children)
            VisitTextRunTree(*node.children, visit);
    }
}

void VisitRuleTree(OCArray<rcd_condition_tree>& nodes, const FontVisit& visit)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        rcd_condition_tree& node = nodes[i];
        if (node.RefersToFont() && !node.use_current_font) {
            FontReference ref;
            ref.number = &node.font_number;
            ref.role = FontReferenceRole::OwnFont;
            ref.useCurrentFont = &node.use_current_font;
            visit(ref);
        }
        if (node.children)
            VisitRuleTree(*node.children, visit);
    }
}

void VisitPlain(int16_t& number, const FontVisit& visit)
{
    if (number < 0)
        return;
    FontReference ref;
    ref.number = &number;
    visit(ref);
}

// ---- Colours

void MapSlot(ColorReference& ref, const ColourMap& map) { ref.slot = map(ref.slot); }

void MapLowByte(uint32_t& value, const ColourMap& map)
{
    value = (value & ~0xFFu) | map(static_cast<uint8_t>(value & 0xFF));
}

void MapRunColours(OCArray<text_data_record>& runs, const ColourMap& map)
{
    for (int i = 0; i < runs.GetSize(); ++i)
        if (runs[i].SetsColour())
            MapLowByte(runs[i].colour, map);
}

void MapConditionColours(OCArray<cfe_condition>& nodes, const ColourMap& map)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        cfe_condition& node = nodes[i];
        if (node.node_type == kNodeElementFormat) {
            node.line_colour = map(node.line_colour);
            node.fill_colour = map(node.fill_colour);
        }
        if (node.children)
            MapConditionColours(*node.children, map);
    }
}

// A line format's colour; 0 keeps the colour in force and is no slot.
void MapLineFormatColours(OCArray<rcd_condition_tree>& nodes, const ColourMap& map)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        rcd_condition_tree& node = nodes[i];
        if (node.node_type == kNodeFontFormat && node.format_value3 != 0)
            node.format_value3 = map(node.format_value3);
        if (node.children)
            MapLineFormatColours(*node.children, map);
    }
}

void MapTextRunTreeColours(OCArray<text_condition>& nodes, const ColourMap& map)
{
    for (int i = 0; i < nodes.GetSize(); ++i) {
        text_condition& node = nodes[i];
        if (node.node_type == kNodeTextRuns && node.text_runs)
            MapRunColours(*node.text_runs, map);
        if (node.children)
            MapTextRunTreeColours(*node.children, map);
    }
}

void MapTextColours(CFormText& text, const ColourMap& map)
{
    MapRunColours(text.runs, map);
    if (text.dotLeader && (text.dotLeader->flags & dot_leader_record::kColourApplies))
        MapLowByte(text.dotLeader->colour, map);
    if (text.underline && (text.underline->flags & 0x2))
        MapLowByte(text.underline->colour, map);
}

void MapInkRefs(OCArray<inkref_record>& refs, const ColourMap& map)
{
    for (int i = 0; i < refs.GetSize(); ++i)
        MapSlot(refs[i], map);
}

}  // namespace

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

void ForEachFontReference(OrvexDoc_struct& doc, const FontVisit& visit)
{
    // The frame's copied-condition slot is never filled, so nothing follows
    // the document's own objects; only they are walked.
    for (CFormText* text : doc.ListOf<CFormText>().Objects()) {
        VisitRuns(text->runs, true, visit);
        VisitDotLeader(*text, visit);
    }
    for (CFormOMR* omr : doc.ListOf<CFormOMR>().Objects()) {
        VisitPlain(omr->textFont, visit);
        VisitPlain(omr->markFont, visit);
    }
    for (CFormLine* line : doc.ListOf<CFormLine>().Objects())
        if (line->microtextSize != 0)
            VisitPlain(line->microtextFont, visit);
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        if (box->conditionalText)
            VisitTextRunTree(box->textConditions, visit);
        VisitRuleTree(box->recordConditions, visit);
        if (OCArray<text_data_record>* shown = doc.Merged.Find(*box))
            VisitRuns(*shown, true, visit);
        VisitRuns(box->runs, true, visit);
        VisitDotLeader(*box, visit);
    }
    for (CFormDDGraph* graph : doc.ListOf<CFormDDGraph>().Objects())
        VisitPlain(graph->fontNumber, visit);
}

void ForEachColourReference(OrvexDoc_struct& doc, const ColourMap& map)
{
    // The frame's copied-condition slot is never filled: nothing to map there.
    for (CFormLine* line : doc.ListOf<CFormLine>().Objects()) {
        MapSlot(line->colour, map);
        MapConditionColours(line->conditions, map);
    }
    for (CFormBox* box : doc.ListOf<CFormBox>().Objects()) {
        MapSlot(box->lineColour, map);
        MapSlot(box->fillColour, map);
        MapConditionColours(box->conditions, map);
    }
    for (CFormCircle* circle : doc.ListOf<CFormCircle>().Objects()) {
        MapSlot(circle->penColour, map);
        MapSlot(circle->fillColour, map);
        MapConditionColours(circle->conditions, map);
    }
    for (CFormPath* path : doc.ListOf<CFormPath>().Objects()) {
        MapSlot(path->penColour, map);
        MapSlot(path->fillColour, map);
        MapConditionColours(path->conditions, map);
    }
    for (CFormText* text : doc.ListOf<CFormText>().Objects())
        MapTextColours(*text, map);
    for (CFormImage* image : doc.ListOf<CFormImage>().Objects()) {
        MapInkRefs(image->inkRefs, map);
        MapLowByte(image->borderColour, map);
    }
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        MapTextColours(*box, map);
        if (OCArray<text_data_record>* shown = doc.Merged.Find(*box))
            MapRunColours(*shown, map);
        MapTextRunTreeColours(box->textConditions, map);
        MapLineFormatColours(box->recordConditions, map);
        // A data box keeps no background or frame colour of its own.
    }
    for (CFormLogo* logo : doc.ListOf<CFormLogo>().Objects())
        MapInkRefs(logo->inkRefs, map);
    for (CFormDDGraph* graph : doc.ListOf<CFormDDGraph>().Objects()) {
        for (ColorReference& ref : graph->graphColours)
            MapSlot(ref, map);
        MapInkRefs(graph->inkRefs, map);
        MapConditionColours(graph->conditions, map);
    }
    for (CFormOMR* omr : doc.ListOf<CFormOMR>().Objects()) {
        MapSlot(omr->bubbleColour, map);
        MapSlot(omr->borderColour, map);
        MapSlot(omr->bandColour, map);
    }
}
