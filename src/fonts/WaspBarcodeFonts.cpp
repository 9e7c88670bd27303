/*
 * Decides from the names of a font's variants whether the font belongs to the WASP barcode family.
 */
#include "fonts/WaspBarcodeFonts.h"

#include <string_view>

#include "model/FontRecords.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"

bool IsWaspBarcodeFont(const OrvexDoc_struct& doc, unsigned font)
{
    // Number 0 and numbers past the slot table end here, before the slot lookup.
    if (font < 1 || font > 255 || font >= doc.FontTable.fontSlots.size())
        return false;
    const font_record* record = SlotOrFontZero(doc.FontTable, static_cast<int>(font));
    if (record == nullptr)
        return false;
    for (int index = VariantPortrait; index <= VariantInverseLandscape; ++index) {
        if (record->HasVariant(index) && VariantName(record->variants[index]).starts_with(u"WASP"))
            return true;
    }
    return false;
}
