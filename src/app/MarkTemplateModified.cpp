// The page of a form changed under its cutter template.

#include "model/CDravikDoc.h"

namespace {

// ManuSet numbers are 1-100, FlexMode numbers 101-150.
constexpr int32_t kMarkTemplateUserLast = 150;

}  // namespace

void CDravikDoc::MarkTemplateModified(const CVplJob* job)
{
    // ManuSet and FlexMode templates are the user's own: only another
    // template is offered for saving after a page change.
    const int32_t number = GetTemplateNumber(job);
    if (number != 0 && (number < 1 || number > kMarkTemplateUserLast))
        TemplateModified = true;
}
