#include "view/BarcodeStatusPanes.h"

#include <cstdint>

#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/Symbology.h"
#include "view/BarcodeCommands.h"
#include "view/ViewStatus.h"

namespace {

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
    const Symbology* symbology = SymbologyOf(object);
    if (!symbology)
        return;
    // Only the scaled symbols have a module size; the box shows it at 300 dpi.
    const int32_t module = symbology->scale ? GetBarcodeScale(object) * 10 : 0;
    const int code = symbology->statusCode;
    // A text's record keeps no flip flags: it counts as not flipped (2).
    ShowImageStatusPanes(frame, BarcodeStatusText(object), module, module, 0, 0, code, 2);
}
