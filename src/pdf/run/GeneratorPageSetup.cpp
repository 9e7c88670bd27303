// Document-level settings of each output document of a run.

#include "data/CVplJob.h"
#include "pdf/render/CPDFGenerator.h"

namespace {

constexpr int32_t kDuplexViewerPreference = 14;
constexpr int32_t kInformationKeyOfBit[3] = {1, 2, 3};  // author, title, subject

}  // namespace

// A job without a duplex setting leaves the preference alone; kJobSimplex sends 0, kJobDuplex 2
// and any other setting 1.
void CPDFGenerator::SetDuplexViewerPreference()
{
    if (!Job || Job->duplex == kJobSimplexUnset)
        return;
    const int32_t value = Job->duplex == kJobSimplex ? 0 : Job->duplex == kJobDuplex ? 2 : 1;
    pdf_.DPLSetViewerPreferences(kDuplexViewerPreference, value);
}

void CPDFGenerator::SetUpOutputDocument(double width, double height)
{
    if (PdfQuality == 1)
        pdf_.DPLSetPDFAMode(2);
    else if (PdfQuality == 4)
        pdf_.DPLSetPDFAMode(201);
    pdf_.DPLSetPageLayout(0);
    SetDuplexViewerPreference();
    if (Job) {
        const JobPdfInfo& info = Job->options.pdfInfo;
        // Bit n of the value switches text n on: a value of 5 sets keys 1 and 3 and leaves the
        // title, key 2, untouched.
        for (int bit = 0; bit < 3; ++bit)
            if (info.value & (1u << bit))
                pdf_.DPLSetInformation(kInformationKeyOfBit[bit], info.texts[bit].c_str());
    }
    pdf_.DPLSetPageDimensions(width, height);
    pdf_.DPLSetOrigin(1);
    pdf_.DPLSetPrecision(4);
}
