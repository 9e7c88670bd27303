// The default printer font a text takes when it becomes a 2-D barcode.

#include "data/DataBoxSizing.h"
#include "model/FontLookup.h"
#include "fonts/FontSlots.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/CFormDataBox.h"
#include "view/TextFormatCommands.h"
#include "workspace/Workspace.h"

// Puts the default font on the first run and strips font and colour changes from the later ones,
// so the whole text keeps one font. False leaves the runs untouched.
bool ResetToDefaultPrinterFont(CDravikDoc& doc, CFormText& text)
{
    if (text.runs.IsEmpty())
        return false;
    // The mask keeps the index within the four letters: an orientation of 5 picks letter 1.
    const CString name = CString(u"Arial12-") + kOrientationLetters[text.fontOrientation & 3];
    int number = FindFontNumber(doc, name);
    // Valid numbers run from 1 to fontCount; anything else means the font must first be given a
    // slot.
    if (number < 1 || number > doc.FontTable.fontCount)
        number = DefineFontSlot(doc, name, false, false, true);
    if (number < 1)
        return false;
    text_data_record& first = text.runs[0];
    first.flags |= text_data_record::kSetsFont;
    first.fontNumber = static_cast<int16_t>(number);
    for (int i = 1; i < text.runs.GetSize(); ++i)
        text.runs[i].flags &= ~(text_data_record::kSetsFont | text_data_record::kSetsColour);
    return true;
}

// Plain texts return early, which the cast to CFormDataBox below depends on.
void CheckNewBarcodeDataLength(const MergedRecord& merged, CFormText& text, bool dataBox)
{
    Workspace* workspace = GetWorkspace();
    if (!dataBox || !workspace)
        return;
    bool sizeWarningShown = false;
    CheckBarcodeDataLength(merged, static_cast<CFormDataBox&>(text), workspace->m_DataState, sizeWarningShown, false);
}
