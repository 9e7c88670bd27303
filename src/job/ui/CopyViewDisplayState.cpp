#include "job/ui/CopyViewDisplayState.h"

#include "view/CDravikView.h"

void CopyViewDisplayState(CDravikView& to, const CDravikView& from)
{
    if (&to == &from)
        return;
    // Zoom and scroll.
    to.zoomStep = from.zoomStep;
    to.zoomLevel = from.zoomLevel;
    to.zoomFactor = from.zoomFactor;
    to.zoomMode = from.zoomMode;
    to.scrollPosition = from.scrollPosition;
    to.scrollTotalDots = from.scrollTotalDots;
    to.scrollPageStep = from.scrollPageStep;
    to.scrollLineStep = from.scrollLineStep;
    to.pageOverflow = from.pageOverflow;
    to.screenDpi = from.screenDpi;
    // What is shown and how.
    to.viewPlanes = from.viewPlanes;
    to.designRotation = from.designRotation;
    to.sheetViewMode = from.sheetViewMode;
    to.cropMarksShown = from.cropMarksShown;
    to.multiUpPlacementMode = from.multiUpPlacementMode;
    to.savedMultiUp = from.savedMultiUp;
    to.lineDataMode = from.lineDataMode;
    to.fieldNamesShown = from.fieldNamesShown;
    to.delimitedDataWindowShown = from.delimitedDataWindowShown;
    to.lineDataWindowShown = from.lineDataWindowShown;
}
