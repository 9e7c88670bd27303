#include "richtext/EditorFonts.h"

#include "colours/DocColorSlots.h"
#include "fonts/FontLookup.h"
#include "fonts/FontSlots.h"
#include "fonts/font_record.h"
#include "model/OrvexDoc_struct.h"

int DocumentEditorFonts::FontCount() const { return doc_.FontTable.fontCount; }

EditorFontLook DocumentEditorFonts::Look(int fontNumber)
{
    EditorFontLook look;
    FontNameOfNumber name;
    if (!GetFontNameByIndex(doc_, fontNumber, name, false, false))
        return look;
    look.face = name.name;
    if (const font_record* record = LookupFontRecordNotLogo(doc_, name.name)) {
        if (record->pointSize != 0)
            look.hundredths = record->pointSize;
        look.italic = (record->style & 1) != 0;
        look.bold = (record->flags >> kFontWeightShift) >= 0xA;
    }
    return look;
}

int DocumentEditorFonts::FontFor(const EditorFontLook& look)
{
    const int found = FindFontNumber(doc_, look.face);
    if (found >= 1 && found <= FontCount())
        return found;
    const int made = DefineFontSlot(doc_, look.face, false, false, false);
    return made > 0 ? made : 1;
}

uint32_t DocumentEditorFonts::ColourValue(int slot) const
{
    ColorReference ref;
    ref.slot = static_cast<uint8_t>(slot);
    return GetDocColorValue(doc_, ref, false);
}

int DocumentEditorFonts::ColourSlot(uint32_t rgb)
{
    const int found = FindDocColor(doc_, rgb, 0, false);
    return found >= 0 ? found : CreateDocColorSlot(doc_, rgb, 0, false);
}
