#pragma once

// The template background of a form: another design file of the job drawn
// behind the form's own objects, its colours carried into the document.

#include <cstdint>
#include <string_view>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CFormText;
struct DesignPlacement;
struct _form_record;

// What a form shows behind it: a design file or a picture, turned by
// `kind` quarter turns (4 none), moved by the offsets (dots); a page of a
// many-page file; and a second picture on the background plane. The form
// record keeps them as its background name, orientation letter, positions,
// layout value (with its switch) and third name.
struct TemplateBackgroundEntry {
    CString name;
    CString secondName;
    int kind = 0;
    int16_t offsetX = 0;
    int16_t offsetY = 0;
    bool hasPage = false;
    uint16_t page = 0;
};
TemplateBackgroundEntry TemplateBackgroundEntryOf(const _form_record& form);

// Where a background picture of the (already turned) size goes, in
// internal units from its grid's origin (`gridOrigin`, internal units):
// in a sheet cell at the cell's origin plus the offsets; otherwise by the
// turn at the matching corner of the page (dots).
POINT TemplateImagePosition(int turn, const TemplateBackgroundEntry& entry, SIZE size, SIZE page,
                            POINT gridOrigin, const DesignPlacement* cell);

// 1-based number of the document font whose variant name is `name`, else 0.
int FindFontSlotByName(const CDravikDoc& doc, std::u16string_view name);
// The fonts a text's runs set, numbered in the form's font names, become
// the document's fonts of the same name (defined when missing); the colours
// they set are mapped like the shapes'.
void MapTextRunFonts(CDravikDoc& doc, const _form_record& form, CFormText& text);

// The document slot of the form's colour `index` (an index into the form
// record's colours; 0 outside them): the first slot of that value, else a
// new slot; 255 when the table is full.
uint8_t MapFormColorSlot(CDravikDoc& doc, const _form_record& form, uint8_t index);
// Rewrites the colour bytes of every line, box, circle, path and text run
// of the form to document slots, and the runs' fonts to document fonts.
void MapTemplateFormColours(CDravikDoc& doc, _form_record& form);
