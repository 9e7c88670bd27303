// The cutter template number and cutter type a document's job stands for.

#include "imposition/ImpositionSheet.h"
#include "imposition/TemplateLoader.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"

namespace {

constexpr int32_t kDocumentCutterHighestNumber = 599;

}  // namespace

int32_t CDravikDoc::GetTemplateNumber(const CVplJob* job)
{
    if (!job)
        return TemplateNumber;
    const auto number = static_cast<int32_t>(job->sheet.templ.minor);
    if (number == TemplateNumber || (number >= 1 && number <= kDocumentCutterHighestNumber))
        return number;
    // A job without a number of its own takes the first one no saved user
    // template uses: FlexMode numbers or ManuSet numbers.
    const bool metric = (UnitSwitches & kDocMetricSwitch) != 0;
    return job->flexMode ? FindFreeTemplateNumber(*this, 101, 150, metric)
                         : FindFreeTemplateNumber(*this, 1, 100, metric);
}

int32_t CDravikDoc::GetCutterType(const CVplJob* job)
{
    return CutterTypeOfTemplateNumber(TemplateType, TemplateType != 0 ? 0 : GetTemplateNumber(job));
}
