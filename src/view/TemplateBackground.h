#pragma once

// The template background of a form: another design file of the job drawn
// behind the form's own objects, its colours carried into the document.

#include <cstdint>

class CDravikDoc;
struct _form_record;

// The document slot of the form's colour `index` (an index into the form
// record's colours; 0 outside them): the first slot of that value, else a
// new slot; 255 when the table is full.
uint8_t MapFormColorSlot(CDravikDoc& doc, const _form_record& form, uint8_t index);
// Rewrites the colour bytes of every line, box, circle, path and text run
// of the form to document slots.
// TODO(fonts): the runs' font numbers by name (FindFontSlotByName).
void MapTemplateFormColours(CDravikDoc& doc, _form_record& form);
