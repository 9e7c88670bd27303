// The design view's run-time class, which the document template names.

#include "view/CDravikView.h"

IMPLEMENT_DYNCREATE(CDravikView, CObject)
