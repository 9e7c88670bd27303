// Delete with path points picked: the points go and the path stays.

#include <algorithm>
#include <functional>
#include <vector>

#include "model/CDravikDoc.h"
#include "model/CFormPath.h"
#include "view/CDravikView.h"

// Deletes the picked points from a path after saving an undo snapshot. A path left with two points
// or fewer is opened, then its bounds are renewed and the old and new extents repainted.
void ViewObjectCommands::DeletePickedPathVertices(CDravikDoc& doc, CFormPath& path)
{
    view_.undo.SaveUndoSnapshot(doc, true, true, false);
    const RECT before = path.displayRect;
    std::vector<int> picked = view_.highlightedHandles;
    // Highest index first, so an erase does not shift the ones still to come: of 1 and 3, point 3
    // goes first.
    std::sort(picked.begin(), picked.end(), std::greater<>());
    for (const int index : picked) {
        if (index >= 0 && index < static_cast<int>(path.points.size()))
            path.points.erase(path.points.begin() + index);
    }
    view_.highlightedHandles.clear();
    if (path.points.size() <= 2)
        path.closed = 0;
    path.NormalizeBounds(doc, false);
    doc.SetModifiedFlag(true);
    view_.rendering.InvalidateRects(&before, &path.displayRect);
}
