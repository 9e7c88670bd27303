// Guides where a tracked rectangle lines up with other objects.
// TODO(view): the guides themselves (comparison with the other objects'
// edges and centres, drawing and erasing them in the guide pen); until then
// a drag shows none.

#include "view/CDravikView.h"

void CDravikView::ShowAlignmentGuides(CDC&, CDravikDoc&, const RECT&) {}
