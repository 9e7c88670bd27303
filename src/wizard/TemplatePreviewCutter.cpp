/*
 * Fills the cutter fields of a template preview from the background form's name. Earlier results
 * are cleared first, so an empty name leaves no distance and no overlap.
 */
#include "wizard/TemplatePreviewCutter.h"

#include "app/TemplateNameValue.h"
#include "model/SystemVariables.h"
#include "job/ui/CutMarkReachesFirstUp.h"

void ResolveTemplatePreviewCutter(OrvexDoc_struct& doc, TemplatePreviewValues& v)
{
    v.cutMarkDistance.reset();
    v.cutMarkOverlap = false;
    if (v.cutterBackground.empty())
        return;
    bool found = false;
    const int32_t distance = ParseTemplateNameValue(v.cutterBackground, doc, v.metricTitle, v.templateType, found);
    if (found)
        v.cutMarkDistance = distance;
    v.cutMarkOverlap = CutMarkReachesFirstUp(doc, v.cutterBackground, v.templateType, v.marginTop, v.marginLeft,
                                             v.longEdgeFeed) != 0;
    // A barcode text that is already there is kept, so a later call with another template number
    // does not replace it.
    if (v.barcodeText.empty() && v.showCutMark && v.templateNumber > 0) {
        SystemVariableSources sources;
        sources.templateNumber = v.templateNumber;
        sources.templateType = static_cast<int>(v.templateType);
        v.barcodeText = FormatSystemVariableValue("VORUVOD", sources, true);
    }
}
