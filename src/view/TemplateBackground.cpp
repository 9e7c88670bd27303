/*
 * Carries a template form's colours and fonts into the document and works out where its background
 * picture goes. The form's runs and shapes hold indexes into the form's own colour and font lists;
 * the mapping replaces them in place with document numbers, reusing an equal entry and creating
 * one otherwise. The placement part reads the form record into an entry and computes a position
 * from that entry, the page or the sheet cell.
 */
#include "view/TemplateBackground.h"

#include <algorithm>

#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "model/doc_font_table.h"
#include "model/DesignPlacement.h"

#include "model/DocColorSlots.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "units/Length.h"

namespace {

constexpr uint8_t kFullTableSlot = 255;

template <class Shape>
void MapTemplateShapeColours(CDravikDoc& doc, const _form_record& form, Shape& shape, ColorReference& pen)
{
    pen.slot = MapFormColorSlot(doc, form, pen.slot);
    // The fill slot of an unfilled shape is left unmapped, so an unused colour doesn't take up a
    // document slot.
    if (shape.filled)
        shape.fillColour.slot = MapFormColorSlot(doc, form, shape.fillColour.slot);
}

}  // namespace

uint8_t MapFormColorSlot(CDravikDoc& doc, const _form_record& form, uint8_t index)
{
    const uint32_t value = index < form.colours.size() ? form.colours[index] : 0;
    // The search runs upwards, so when several slots hold the same value the lowest one is taken.
    for (int slot = 0; slot < doc.Colours.colorCount; ++slot)
        if (GetDocColorValue(doc, ColorReference{static_cast<uint8_t>(slot)}, false) == value)
            return static_cast<uint8_t>(slot);
    const int added = CreateDocColorSlot(doc, value, 0, false);
    return added < 0 ? kFullTableSlot : static_cast<uint8_t>(added);
}

// Run this once per form. It overwrites form indexes with document slots while the form's colour
// and font lists stay unchanged, so a second run would read document slots as form indexes and
// pick wrong colours.
void MapTemplateFormColours(CDravikDoc& doc, _form_record& form)
{
    for (const auto& line : form.lines)
        line->colour.slot = MapFormColorSlot(doc, form, line->colour.slot);
    for (const auto& box : form.boxes)
        MapTemplateShapeColours(doc, form, *box, box->lineColour);
    for (const auto& circle : form.circles)
        MapTemplateShapeColours(doc, form, *circle, circle->penColour);
    for (const auto& path : form.paths)
        MapTemplateShapeColours(doc, form, *path, path->penColour);
    for (const auto& text : form.texts)
        MapTextRunFonts(doc, form, *text);
    for (const auto& box : form.dataBoxes)
        MapTextRunFonts(doc, form, *box);
}

int FindFontSlotByName(const CDravikDoc& doc, std::u16string_view name)
{
    // Font numbers start at 1, which leaves 0 free to mean not found. The cap keeps the index
    // inside the slot array even if the stored count is larger.
    const int count = std::min<int>(doc.FontTable.fontCount, kFontSlotCount - 1);
    for (int number = 1; number <= count; ++number) {
        const font_record* record = doc.FontTable.fontSlots[static_cast<size_t>(number)];
        if (record && GetFontVariantName(record) == name)
            return number;
    }
    return 0;
}

void MapTextRunFonts(CDravikDoc& doc, const _form_record& form, CFormText& text)
{
    for (int i = 0; i < text.runs.GetSize(); ++i) {
        text_data_record& run = text.runs[i];
        const int n = run.fontNumber;
        // Form font numbers are 1-based: font 3 reads fontNames[2]. A run whose number lies
        // outside the list keeps it unchanged.
        if (run.SetsFont() && n >= 1 && n <= static_cast<int>(form.fontNames.size())) {
            const CString& name = form.fontNames[static_cast<size_t>(n - 1)];
            int number = FindFontSlotByName(doc, name);
            if (number == 0)
                number = DefineFontSlot(doc, name, false, false, false);
            // A font the table cannot take falls back to the default font
            // rather than to another font's number.
            run.fontNumber = static_cast<int16_t>(number < 0 ? 0 : number);
        }
        // Only the low byte holds the slot; the bits above it must survive. A colour of 0x1203
        // whose slot maps to 7 becomes 0x1207.
        if (run.SetsColour())
            run.colour = (run.colour & ~0xFFu) | MapFormColorSlot(doc, form, run.ColourSlot());
    }
}

TemplateBackgroundEntry TemplateBackgroundEntryOf(const _form_record& form)
{
    TemplateBackgroundEntry entry;
    entry.name = form.secondName;
    entry.secondName = form.placement.thirdName;
    // Orientation 4 becomes 0, and the mask keeps any other value within 0 to 3.
    entry.kind = form.placement.orientation == 4 ? 0 : form.placement.orientation & 3;
    entry.offsetX = form.placement.positions[0];
    entry.offsetY = form.placement.positions[1];
    entry.hasPage = form.placement.layout;
    entry.page = form.placement.layoutValue;
    return entry;
}

POINT TemplateImagePosition(int turn, const TemplateBackgroundEntry& entry, SIZE size, SIZE page,
                            POINT gridOrigin, const DesignPlacement* cell)
{
    const int32_t ox = entry.offsetX;
    const int32_t oy = entry.offsetY;
    POINT at{};
    // An active sheet cell decides the place alone: turn, size and page are ignored.
    if (cell && cell->active) {
        at = {cell->originX + ox, cell->originY + oy};
    } else {
        // The offsets turn with the page, so odd turns swap them. For turn 1 with page width 2000,
        // picture width 300 and offsets 10 and 20, x is 2000 - 300 - 20 = 1680 and y is 10.
        switch (turn & 3) {
        case 1: at = {page.cx - size.cx - oy, ox}; break;
        case 2: at = {page.cx - size.cx - ox, page.cy - size.cy - oy}; break;
        case 3: at = {oy, page.cy - size.cy - ox}; break;
        default: at = {ox, oy}; break;
        }
    }
    // Everything up to here is in dots, while the grid origin is in internal units, so it can be
    // subtracted only after the conversion.
    return {Length::FromDots(at.x).MilliDots() - gridOrigin.x, Length::FromDots(at.y).MilliDots() - gridOrigin.y};
}
