#include "view/BarcodeStatusPanes.h"

#include <cstdint>

#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "view/BarcodeCommands.h"
#include "view/ViewStatus.h"

namespace {

// Image type codes of the item type box.
enum : int {
    kBarcodeStatusIntelligentMail = 4,
    kBarcodeStatusAztec = 5,
    kBarcodeStatusDataMatrix = 6,
    kBarcodeStatusMaxiCode = 7,
    kBarcodeStatusPdf417 = 8,
    kBarcodeStatusQRCode = 9,
    kBarcodeStatusNone = -1,
};

int BarcodeStatusCode(const CFormText& text)
{
    if (text.aztec)
        return kBarcodeStatusAztec;
    if (text.dataMatrix)
        return kBarcodeStatusDataMatrix;
    if (text.qrCode)
        return kBarcodeStatusQRCode;
    if (text.pdf417 || text.pdf417Older)
        return kBarcodeStatusPdf417;
    if (text.maxiCode)
        return kBarcodeStatusMaxiCode;
    if (text.usps4State)
        return kBarcodeStatusIntelligentMail;
    return kBarcodeStatusNone;
}

// A data box shows its field references, a text its runs joined.
CString BarcodeStatusText(const CFormText& text)
{
    if (const auto* box = dynamic_cast<const CFormDataBox*>(&text))
        return box->fieldReference;
    CString joined;
    for (int i = 0; i < text.runs.GetSize(); ++i)
        joined += text.runs[i].text;
    return joined;
}

}  // namespace

void ShowBarcodeStatusPanes(CMainFrame& frame, const CFormText& object)
{
    const int code = BarcodeStatusCode(object);
    if (code == kBarcodeStatusNone)
        return;
    // Only the matrix symbols have a module size; the box shows it at 300 dpi.
    const bool matrix = code == kBarcodeStatusAztec || code == kBarcodeStatusDataMatrix || code == kBarcodeStatusQRCode;
    const int32_t module = matrix ? GetBarcodeScale(object) * 10 : 0;
    // A text's record keeps no flip flags: it counts as not flipped (2).
    ShowImageStatusPanes(frame, BarcodeStatusText(object), module, module, 0, 0, code, 2);
}
