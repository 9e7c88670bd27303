// The generator's whole run over one job.

#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/OutputRunDriver.h"

bool CPDFGenerator::CreatePDFDocument(const CString& outputName, Workspace& frame, CVplJob& job, CDravikDoc& doc,
                                      CView* view)
{
    // TODO(pdf/run): job forms, existing PDF pages, job actions and
    // conditions, PDF pages as data, banners, booklets and the fifth-colour
    // layer; the run takes the single-document path.
    formPageRun.mergeExistingPdf = [this](const FormPageStart& form, const CString& pdf) {
        return PlaceExistingPdf(pdf, form.kind, nullptr);
    };
    OutputRunDriver driver(*this, frame, job, doc, view);
    return driver.Run(outputName);
}
