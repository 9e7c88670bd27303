/*
 * Turns an object's grid number into the description by which the view selects its current grid.
 */
#include "view/ShowObjectGrid.h"

#include "model/FormObjectBehaviour.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectKind.h"
#include "model/Grids.h"
#include "view/CDravikView.h"
#include "view/EditFinish.h"

namespace {

constexpr size_t kShowObjectGridChars = 31;  // the 32-character description

bool ShowObjectGridKeepsGrid(int kind)
{
    return BehaviourOfKind(kind) != nullptr;
}

}  // namespace

void ShowObjectGrid(CDravikView& view, CDravikDoc& doc, int kind, const CObject* object)
{
    // The null and kind tests run first, so ObjectGridNumber sees only a real object of a known
    // kind.
    const int grid = object && ShowObjectGridKeepsGrid(kind) ? ObjectGridNumber(kind, object) : 1;
    view.planes.SetCurrentGridByDescription(doc, FormatGridDescription(doc, grid).substr(0, kShowObjectGridChars));
}
