/*
 * Loads the 2-D barcode page from its barcode object, and offers the document's field names along
 * with it. The longer overload does the same and then adds the current record's values, which the
 * page reaches through a plain pointer. The caller owns the returned object and must keep it until
 * the page is done with it.
 */
#include "richtext/ui/FillTwoDBarcodePage.h"

#include "model/TextConversion.h"
#include "model/DataFileState.h"
#include "data/DocumentRecord.h"
#include "model/dataTable.h"
#include "data/RecordBarcodeFieldValues.h"
#include "media/ui/CDataGlyphPage.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/Symbology.h"
#include "platform/text/Numbers.h"
#include "richtext/TwoDBarcodeKind.h"

#include <iterator>

namespace {

// The record walk's fields over the form, alive as long as the dialog.
class FillTwoDBarcodePageRecord final : public BarcodeFieldValues {
public:
    // values_ is built from record_, so record_ has to stay declared first: members are
    // initialised in the order of their declaration.
    FillTwoDBarcodePageRecord(CDravikDoc& doc, Workspace& frame) : record_(doc, frame), values_(record_.Fields()) {}
    CString Merge(std::u16string_view text, size_t capacity, bool* unresolved) override
    {
        return values_.Merge(text, capacity, unresolved);
    }
    bool IsDefined(std::u16string_view name) override { return values_.IsDefined(name); }

private:
    DocumentRecord record_;
    RecordBarcodeFieldValues values_;
};

// The mask digits as typed: storing clears the slots after the typed digits
// to 0, so zeros after the last other digit are those slots and are left
// out; a 0 before it is a digit of its own.
CString FillTwoDBarcodePageMaskText(const uint8_t (&digits)[8])
{
    // Digits 3, 0, 5 followed by five zeros give "305"; eight zeros give an empty text.
    size_t count = std::size(digits);
    while (count > 0 && digits[count - 1] == 0)
        --count;
    CString mask;
    for (size_t i = 0; i < count; ++i)
        if (digits[i] <= 9)  // nothing else can be typed
            mask += static_cast<char16_t>(u'0' + digits[i]);
    return mask;
}

}  // namespace

void FillTwoDBarcodePage(CDravikDoc& doc, CDataGlyphPage& dialog)
{
    dialog.fieldNames.clear();
    // System variables are left out of the names unless the row is also a data field.
    for (const dataTable& row : doc.DataState.fields.rows)
        if (row.isDataField || (row.isVariable && !(row.flags & kRowSystemVariable)))
            dialog.fieldNames.push_back(WideFromNarrowForDocument(doc, RowName(row), sizeof row.name));
    // The names above are filled even without a barcode object; the settings then stay as the page
    // has them.
    const CFormText* text = dialog.barcodeObject;
    if (!text)
        return;
    dialog.symbologyIndex = TwoDBarcodeKind(*text);
    dialog.pdfCompression = text->pdf417Compression;
    // The list starts at mode 2, so mode 4 is index 2; a lower mode falls back to the first entry.
    dialog.maxiCodeModeIndex = text->maxiCodeMode >= 2 ? text->maxiCodeMode - 2 : 0;
    dialog.dataMatrixSquare = text->dataMatrixSquare;
    dialog.dataMatrixScale = platform::FormatInteger(text->dataMatrixScale);
    dialog.dataMatrixSize = text->dataMatrixSize;
    dialog.imbRouting = text->uspsRoutingCode;
    dialog.imbAlignment = text->uspsAlignment;
    dialog.imbRoutingInTracking = text->uspsRoutingInTracking;
    dialog.imb65Characters = text->usps65;
    // A text of several runs that was never given either flag: 65 joined
    // characters can only be the long tracking form.
    if (!text->uspsRoutingInTracking && !text->usps65 && text->runs.GetSize() > 1) {
        size_t joined = 0;
        for (const text_data_record& run : text->runs)
            joined += run.text.size();
        if (joined == 65)
            dialog.imb65Characters = 1;
    }
    // The index runs opposite to the flag: a set flag selects 0, a cleared one 1.
    dialog.qrCreateHeader = text->qrCreateHeader ? 0 : 1;
    dialog.qrUppercase = text->qrUppercase;
    dialog.qrScale = platform::FormatInteger(text->qrScale);
    dialog.qrVersion = platform::FormatInteger(text->qrVersion);
    dialog.qrErrorCorrection = text->qrErrorCorrection;
    dialog.qrMask = FillTwoDBarcodePageMaskText(text->qrMaskPatterns);
    // Settings of all symbologies are loaded, not just those of the current one, so the page has
    // values for the others too.
    for (const Symbology& symbology : Symbologies())
        for (const SymbologySetting& setting : symbology.settings)
            dialog.settingValues[setting.id] = SettingValue(*text, setting);
    // The order must match the slots 0 to 4 of the object's texts. An empty slot leaves the page's
    // own value in place.
    CString* pdfTexts[5] = {&dialog.pdfErrorLevel, &dialog.pdfRows, &dialog.pdfColumns, &dialog.pdfWidthAspect,
                            &dialog.pdfHeightAspect};
    for (int i = 0; i < 5; ++i)
        if (!text->texts[i].empty())
            *pdfTexts[i] = text->texts[i];
}

std::unique_ptr<BarcodeFieldValues> FillTwoDBarcodePage(CDravikDoc& doc, Workspace* frame,
                                                                CDataGlyphPage& dialog)
{
    FillTwoDBarcodePage(doc, dialog);
    std::unique_ptr<BarcodeFieldValues> values;
    // Record values need a workspace and either a named data file or the no-data mode. Otherwise
    // the result is null, and dialog.values is set to null with it, so no pointer from an earlier
    // filling remains.
    if (frame && (!doc.DataState.dataFileName.empty() || doc.DataState.noDataMode))
        values = std::make_unique<FillTwoDBarcodePageRecord>(doc, *frame);
    dialog.values = values.get();
    return values;
}
