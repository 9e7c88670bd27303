// The design view's commands on images: the ribbon's scale field (also the
// scale of a selected 2-D barcode) and the Fit to Box state.

#include <algorithm>

#include "app/CMainFrame.h"
#include "core/NumberTexts.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/PageCellImagePlacement.h"
#include "model/PositionAttachedText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/Symbology.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CCmdUI.h"
#include "view/BarcodeCommands.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

constexpr int kImageCommandsGrowDots = 5;

RECT ImageCommandsGrown(const RECT& r)
{
    return {r.left - kImageCommandsGrowDots, r.top - kImageCommandsGrowDots, r.right + kImageCommandsGrowDots,
            r.bottom + kImageCommandsGrowDots};
}

// The scale of the object's 2-D symbol, which the field sets.
uint16_t* ImageCommandsBarcodeScale(CFormText& text)
{
    const Symbology* symbology = ScaledSymbologyOf(text);
    return symbology ? &(text.*symbology->scale) : nullptr;
}

}  // namespace

void ViewPlacementCommands::OnImageScale()
{
    if (CMainFrame* frame = GetMainFrame())
        ApplyImageScale(platform::ParseDecimal(frame->GetRibbonEditText(ID_FORMAT_IMAGESCALE)).value_or(0.0));
}

void ViewPlacementCommands::ApplyImageScale(double value)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject)
        return;
    if (IsPictureKind(view_.selectedKind)) {
        auto& image = *static_cast<CFormImage*>(view_.selectedObject);
        view_.undo.SaveUndoSnapshot(*doc, true, true, false);
        const RECT oldRect = ImageCommandsGrown(image.displayRect);
        if (!image.SetScale(static_cast<int32_t>(value * 10 + 0.5)))
            return;
        // An image in a box is placed in it again at its new size.
        image.CalcBounds(*doc);
        PositionAttachedImage(*doc, image);
        image.NormalizeBounds(*doc);
        const RECT newRect = ImageCommandsGrown(image.displayRect);
        view_.rendering.InvalidateRects(&oldRect, &newRect);
        doc->SetModifiedFlag(true);
        return;
    }
    if (!IsTextObjectKind(view_.selectedKind))
        return;
    auto& text = *static_cast<CFormText*>(view_.selectedObject);
    uint16_t* scale = ImageCommandsBarcodeScale(text);
    if (!scale)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    const auto wanted = static_cast<uint16_t>(std::clamp(static_cast<int>(value), 0, 0xFFFF));
    if (*scale == wanted)
        return;
    const RECT oldRect = ImageCommandsGrown(text.displayRect);
    *scale = wanted;
    // A barcode attached to a box or circle is placed in it again at its
    // new size before it is bounded.
    PositionAttachedText(*doc, text, false, false);
    text.CalcBounds(*doc);
    text.NormalizeBounds(*doc, true);
    const RECT newRect = ImageCommandsGrown(text.displayRect);
    view_.rendering.InvalidateRects(&oldRect, &newRect);
    doc->SetModifiedFlag(true);
}

void ViewPlacementCommands::OnUpdateImageScale(CCmdUI& cmdUI)
{
    if (view_.selectedObject && IsPictureKind(view_.selectedKind)) {
        cmdUI.Enable(!static_cast<const CFormImage*>(view_.selectedObject)->fitToFrame);
        return;
    }
    bool matrix = false;
    if (view_.selectedObject && IsTextObjectKind(view_.selectedKind)) {
        const auto* text = static_cast<const CFormText*>(view_.selectedObject);
        matrix = ScaledSymbologyOf(*text) != nullptr;
    }
    cmdUI.Enable(matrix);
}

void ViewPlacementCommands::OnUpdateFitToBox(CCmdUI& cmdUI)
{
    const bool image = view_.selectedObject && IsPictureKind(view_.selectedKind);
    cmdUI.Enable(image);
    cmdUI.SetCheck(image && static_cast<const CFormImage*>(view_.selectedObject)->fitToFrame ? 1 : 0);
}
