#include "view/TemplateBackground.h"

#include "colours/DocColorSlots.h"
#include "job/_form_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"

namespace {

constexpr uint8_t kFullTableSlot = 255;

void MapTemplateRunColours(CDravikDoc& doc, const _form_record& form, CFormText& text)
{
    for (int i = 0; i < text.runs.GetSize(); ++i) {
        text_data_record& run = text.runs[i];
        if (run.SetsColour())
            run.colour = (run.colour & ~0xFFu) | MapFormColorSlot(doc, form, run.ColourSlot());
    }
}

template <class Shape>
void MapTemplateShapeColours(CDravikDoc& doc, const _form_record& form, Shape& shape, ColorReference& pen)
{
    pen.slot = MapFormColorSlot(doc, form, pen.slot);
    if (shape.filled)
        shape.fillColour.slot = MapFormColorSlot(doc, form, shape.fillColour.slot);
}

}  // namespace

uint8_t MapFormColorSlot(CDravikDoc& doc, const _form_record& form, uint8_t index)
{
    const uint32_t value = index < form.colours.size() ? form.colours[index] : 0;
    for (int slot = 0; slot < doc.Colours.colorCount; ++slot)
        if (GetDocColorValue(doc, ColorReference{static_cast<uint8_t>(slot)}, false) == value)
            return static_cast<uint8_t>(slot);
    const int added = CreateDocColorSlot(doc, value, 0, false);
    return added < 0 ? kFullTableSlot : static_cast<uint8_t>(added);
}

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
        MapTemplateRunColours(doc, form, *text);
    for (const auto& box : form.dataBoxes)
        MapTemplateRunColours(doc, form, *box);
}
