// The generator's whole run over one job.

#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/OutputRunDriver.h"

bool CPDFGenerator::CreatePDFDocument(const CString& outputName, Workspace& frame, CVplJob& job, CDravikDoc& doc,
                                      CView* view)
{
    // A form page of the job that names an existing PDF places its pages.
    formPageRun.mergeExistingPdf = [this](const FormPageStart& form, const CString& pdf) {
        return PlaceExistingPdf(pdf, form.kind, nullptr);
    };
    OutputRunDriver driver(*this, frame, job, doc, view);
    return driver.Run(outputName);
}
