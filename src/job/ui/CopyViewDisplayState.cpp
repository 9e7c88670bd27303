/*
 * Copies zoom, scrolling and display switches member by member from one view to another, leaving
 * the members it does not name as they were.
 */
#include "job/ui/CopyViewDisplayState.h"

#include "view/CDravikView.h"

// Only assigns values and calls nothing to repaint the target view. Copying a view to itself
// returns at once.
void CopyViewDisplayState(CDravikView& to, const CDravikView& from)
{
    if (&to == &from)
        return;
    // Zoom and scroll.
    to.zoomScroll.zoomStep = from.zoomScroll.zoomStep;
    to.zoomScroll.zoomLevel = from.zoomScroll.zoomLevel;
    to.zoomFactor = from.zoomFactor;
    to.zoomScroll.zoomMode = from.zoomScroll.zoomMode;
    // The position is copied together with the scroll extent and steps below, since an offset has
    // meaning only against the range it was measured in.
    to.scrollPosition = from.scrollPosition;
    to.zoomScroll.scrollTotalDots = from.zoomScroll.scrollTotalDots;
    to.zoomScroll.scrollPageStep = from.zoomScroll.scrollPageStep;
    to.zoomScroll.scrollLineStep = from.zoomScroll.scrollLineStep;
    to.zoomScroll.pageOverflow = from.zoomScroll.pageOverflow;
    to.screenDpi = from.screenDpi;
    // What is shown and how.
    to.viewPlanes = from.viewPlanes;
    to.designRotation = from.designRotation;
    to.rendering.sheetViewMode = from.rendering.sheetViewMode;
    to.rendering.cropMarksShown = from.rendering.cropMarksShown;
    to.multiUpPlacementMode = from.multiUpPlacementMode;
    to.rendering.savedMultiUp = from.rendering.savedMultiUp;
    to.lineDataMode = from.lineDataMode;
    to.fieldNamesShown = from.fieldNamesShown;
    to.delimitedDataWindowShown = from.delimitedDataWindowShown;
    to.lineDataWindowShown = from.lineDataWindowShown;
}
