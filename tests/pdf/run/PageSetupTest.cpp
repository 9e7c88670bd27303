/*
 * Checks the exact library calls, with their order and arguments, that set up a new output
 * document. One generator serves all cases; before each, the recorded calls are cleared and the
 * quality, duplex mode and information switches set anew. A setting that does not apply leaves its
 * call out instead of sending a default.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CVplJob.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/RecordingPdfCalls.h"

namespace {

class PageSetup : public ::testing::Test {
protected:
    // The job is declared after the generator, so its address is handed over in the constructor
    // body, when all fields exist.
    PageSetup() : doc_(std::make_unique<OrvexDoc_struct>()), generator_(pdf_, *doc_) { generator_.Job = &job_; }

    std::unique_ptr<OrvexDoc_struct> doc_;
    RecordingPdfCalls pdf_;
    CPDFGenerator generator_;
    CVplJob job_;
};

TEST_F(PageSetup, OutputDocumentsTakeTheirSettingsInOrder)
{
    struct Case {
        const char* label;
        int32_t quality;
        int32_t duplex;
        uint32_t infoSwitches;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"PDF/A-1b before the page size, simplex, author and subject", 1, kJobSimplex, 0x5,
         {"DPLSetPDFAMode 2", "DPLSetPageLayout 0", "DPLSetViewerPreferences 14 0", "DPLSetInformation 1 Ann",
          "DPLSetInformation 3 Sub", "DPLSetPageDimensions 612 792", "DPLSetOrigin 1", "DPLSetPrecision 4"}},
        {"quality 4, duplex, title", 4, kJobDuplex, 0x2,
         {"DPLSetPDFAMode 201", "DPLSetPageLayout 0", "DPLSetViewerPreferences 14 2", "DPLSetInformation 2 Tit",
          "DPLSetPageDimensions 612 792", "DPLSetOrigin 1", "DPLSetPrecision 4"}},
        {"no PDF/A, tumble, no information", 0, kJobTumbleDuplex, 0,
         {"DPLSetPageLayout 0", "DPLSetViewerPreferences 14 1", "DPLSetPageDimensions 612 792", "DPLSetOrigin 1",
          "DPLSetPrecision 4"}},
        {"duplex not set", 2, kJobSimplexUnset, 0,
         {"DPLSetPageLayout 0", "DPLSetPageDimensions 612 792", "DPLSetOrigin 1", "DPLSetPrecision 4"}},
    };
    // Bit n of the switches sends texts[n] under key n + 1: 0x5 has bits 0 and 2, so "Ann" goes
    // out as 1 and "Sub" as 3, while "Tit" is held back.
    job_.options.pdfInfo.texts[0] = u"Ann";
    job_.options.pdfInfo.texts[1] = u"Tit";
    job_.options.pdfInfo.texts[2] = u"Sub";
    for (const Case& c : cases) {
        pdf_.Clear();
        generator_.PdfQuality = c.quality;
        job_.duplex = c.duplex;
        job_.options.pdfInfo.value = c.infoSwitches;
        generator_.SetUpOutputDocument(612, 792);
        EXPECT_EQ(pdf_.calls, c.calls) << c.label;
    }
}

}  // namespace
