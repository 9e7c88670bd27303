// The fifth-colour layer of a page, hidden in an optional content group of
// its own, and the placing of captured pages turned by quarter turns.

#include "model/CDravikDoc.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/OutputOrderBuilds.h"
#include "platform/archive/OCArray.h"
#include "units/Length.h"

namespace {

// The normal content of a page, which drawing returns to after the layer.
constexpr int32_t kPageContentStream = 1;

}  // namespace

int32_t CPDFGenerator::DrawLayerRecord(bool fresh, int32_t count)
{
    CurrentTintedDocument = CurrentFormIndex >= 0 && static_cast<size_t>(CurrentFormIndex) < TintedFormDocuments.size()
                                ? TintedFormDocuments[static_cast<size_t>(CurrentFormIndex)]
                                : nullptr;
    if (CurrentTintedDocument == nullptr)
        return 0;
    if (!layerOrder)
        layerOrder = std::make_shared<OCArray<s_FormArrayElements>>();
    if ((fresh || count > 1 || formLoadMode != kFormLayerLoad) && workingDocument != nullptr) {
        // The order is built in the run's working document.
        if (OnWorker()) {
            NoteMetNew();
            return 0;
        }
        formLoadMode = BuildOutputOrder(*workingDocument, *CurrentTintedDocument, kFormLayerLoad, *layerOrder);
    }

    if (!separationSuppress) {
        if (LayerGroup == 0) {
            LayerGroup = pdf_.DPLNewOptionalContentGroup(separationName.c_str());
            LayerContentStream = pdf_.DPLNewContentStream();
        }
        if (LayerGroup == 0)
            return 0;
        pdf_.DPLSelectContentStream(LayerContentStream);
    }

    int32_t result = 0;
    const bool imposedByPlacement = run.multiUpOutput && job.customPositions;
    const bool turned = (run.formOrientation & 3) > 1;
    if (turned || imposedByPlacement) {
        const int32_t cellX = run.compositionOriginX;
        const int32_t cellY = run.compositionOriginY;
        // The layer's page is the up's exact size, placed as the up is.
        int32_t width = 0;
        int32_t height = 0;
        GetPageSizeExact(*doc_, currentForm, width, height);
        const int32_t sheetPage = pdf_.DPLSelectedPage();
        const int32_t page = AddPageOfExactSize(width, height);
        run.compositionOriginX = 0;
        run.compositionOriginY = 0;
        result = ComposeOrder(*layerOrder, -1);
        const int32_t captured = pdf_.DPLCapturePage(page);
        // The sheet may be an earlier page than the last (a duplex front).
        if (sheetPage > 0 && pdf_.DPLSelectedPage() != sheetPage)
            pdf_.DPLSelectPage(sheetPage);
        run.compositionOriginX = cellX;
        run.compositionOriginY = cellY;
        PlaceCapturedPage(captured, imposedByPlacement, turned, Length::FromMilliDots(width).Points(),
                          Length::FromMilliDots(height).Points());
    } else {
        result = ComposeOrder(*layerOrder, -1);
    }

    if (resetOverprintAfterLayer)
        SetOverprint(false);
    if (!separationSuppress) {
        pdf_.DPLSetContentStreamOptional(LayerGroup);
        pdf_.DPLSetOptionalContentGroupVisible(LayerGroup, 0);
        // Later ups of the sheet belong to the page's own content, not to
        // the hidden layer.
        pdf_.DPLSelectContentStream(kPageContentStream);
    }
    return result;
}

int32_t CPDFGenerator::PlaceCapturedPage(int32_t capturedId, bool sheet, bool halfTurn, double width, double height)
{
    if (capturedId == 0)
        return -1;
    double x = 0;
    double y = 0;
    int32_t angle = 0;
    if (sheet) {
        x = Length::FromDots(sheetPlacement.x).Points();
        y = Length::FromDots(sheetPlacement.y).Points();
        angle = sheetPlacement.angle;
    } else {
        x = Length::FromDots(run.compositionOriginX).Points();
        y = Length::FromDots(run.compositionOriginY).Points();
        angle = currentForm == nullptr ? 0 : halfTurn ? 180 : (run.formOrientation & 3) * 90;
    }
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270)
        return -1;
    ResetDrawingState(false);
    switch (angle) {
    case 0:
        return pdf_.DPLDrawCapturedPage(capturedId, x, y, width, height);
    case 90:
        return pdf_.DPLDrawRotatedCapturedPage(capturedId, width <= height ? x - height : x, y, width, height, 270);
    case 180:
        if (sheet && !halfTurn)
            y -= height;
        return pdf_.DPLDrawRotatedCapturedPage(capturedId, x + width, y, width, height, 180);
    default:
        if (sheet && halfTurn)
            y += width;
        return pdf_.DPLDrawRotatedCapturedPage(capturedId, x + height, y, width, height, 90);
    }
}
