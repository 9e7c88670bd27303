// The fifth-colour layer and the placing of captured pages, as the library
// calls show them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../render/RecordingPdfCalls.h"
#include "LibraryWorkspaceTest.h"
#include "data/_form_record.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/OutputRunState.h"
#include "platform/archive/OCArray.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

// Runs the generator against recorded library calls, so the tests compare call names and arguments
// without producing a PDF. The generator is declared last because it is built from calls_ and
// doc_.
class FifthColourLayer : public ::testing::Test {
protected:
    FifthColourLayer() : generator_(calls_, doc_)
    {
        generator_.separationName = u"Varnish";
        // Leaves a mark in the same list as the library calls, so its place among them can be
        // checked. The 7 is an arbitrary result that DrawLayerRecord has to pass on.
        generator_.composePage = [this](OCArray<s_FormArrayElements>&, int formIndex) {
            calls_.calls.push_back("compose " + std::to_string(formIndex));
            return 7;
        };
        // A business card: 3.5 x 2 inches.
        form_.pageWidthDots = 1050;
        // At 300 dots to the inch the form is 1050 x 600 dots, which the library calls show as 252
        // x 144 points.
        form_.pageHeightDots = 600;
        generator_.currentForm = &form_;
        // CurrentFormIndex selects from this list: form 0 has no tinted objects, form 1 has
        // tinted_.
        generator_.TintedFormDocuments = {nullptr, &tinted_};
        generator_.CurrentFormIndex = 1;
        // The cell's origin of 300, 600 dots becomes 72, 144 in points, the start of the
        // coordinates expected below.
        generator_.run.compositionOriginX = 300;
        generator_.run.compositionOriginY = 600;
    }
    // The calls from the first one named `from` on.
    std::vector<std::string> CallsFrom(const std::string& from) const
    {
        // Matches at the start of a call only. Without a match the result is empty, so callers
        // check its size before they index it.
        for (size_t i = 0; i < calls_.calls.size(); ++i)
            if (calls_.calls[i].rfind(from, 0) == 0)
                return {calls_.calls.begin() + static_cast<long>(i), calls_.calls.end()};
        return {};
    }

    OrvexDoc_struct doc_;
    OrvexDoc_struct tinted_;
    _form_record form_;
    RecordingPdfCalls calls_;
    CPDFGenerator generator_;
};

TEST_F(FifthColourLayer, FormWithoutTintedObjectsDrawsNothingAndMakesNoGroup)
{
    generator_.CurrentFormIndex = 0;
    EXPECT_EQ(generator_.DrawLayerRecord(true, 1), 0);
    EXPECT_TRUE(calls_.calls.empty());
    EXPECT_EQ(generator_.CurrentTintedDocument, nullptr);
}

TEST_F(FifthColourLayer, PagesOfOneDocumentShareOneHiddenGroup)
{
    // The answers are what the recorded calls return, so group 4 and stream 2 can be followed
    // through the list below.
    calls_.answers["DPLNewOptionalContentGroup"] = 4;
    calls_.answers["DPLNewContentStream"] = 2;
    EXPECT_EQ(generator_.DrawLayerRecord(true, 1), 7);
    EXPECT_EQ(calls_.calls, (std::vector<std::string>{
                                "DPLNewOptionalContentGroup Varnish", "DPLNewContentStream",
                                "DPLSelectContentStream 2", "compose -1", "DPLSetContentStreamOptional 4",
                                "DPLSetOptionalContentGroupVisible 4 0", "DPLSelectContentStream 1"}));
    calls_.Clear();
    // With false no group is created, so the 4 in the last check must have been remembered from
    // the first record.
    generator_.DrawLayerRecord(false, 1);
    EXPECT_TRUE(calls_.Named("DPLNewOptionalContentGroup").empty());
    EXPECT_EQ(calls_.Named("DPLSelectContentStream").front(), "DPLSelectContentStream 2");
    EXPECT_EQ(calls_.Named("DPLSetContentStreamOptional"), std::vector<std::string>{"DPLSetContentStreamOptional 4"});
}

TEST_F(FifthColourLayer, SuppressedLayerGoesIntoTheNormalContent)
{
    // Suppressing the separation skips both the group and the extra content stream; what remains
    // is the composing itself and the overprint reset asked for here.
    generator_.separationSuppress = true;
    generator_.resetOverprintAfterLayer = true;
    EXPECT_EQ(generator_.DrawLayerRecord(true, 1), 7);
    EXPECT_EQ(calls_.calls, (std::vector<std::string>{"compose -1", "DPLSetOverprint 0 0 0"}));
}

TEST_F(FifthColourLayer, HalfTurnedFormIsComposedOnItsOwnPageCapturedAndTurned)
{
    // The form is composed upright on a page of its own size, captured as 9 and drawn turned. A
    // half turn needs the x position moved by the width: 72 + 252 = 324.
    generator_.run.formOrientation = 2;
    calls_.answers["DPLCapturePage"] = 9;
    generator_.DrawLayerRecord(true, 1);
    const std::vector<std::string> from = CallsFrom("DPLNewPage");
    ASSERT_GE(from.size(), 4u);
    EXPECT_EQ(from[1], "DPLSetPageDimensions 252 144");
    EXPECT_EQ(from[2], "compose -1");
    EXPECT_EQ(from[3], "DPLCapturePage 2");
    // At the cell, shifted by the form's width, turned by 180 degrees.
    EXPECT_EQ(calls_.Named("DPLDrawRotatedCapturedPage"),
              std::vector<std::string>{"DPLDrawRotatedCapturedPage 9 324 144 252 144 180"});
    // The sheet's origin must be unchanged afterwards, or whatever is composed next would miss its
    // cell.
    EXPECT_EQ(generator_.run.compositionOriginX, 300);
    EXPECT_EQ(generator_.run.compositionOriginY, 600);
}

TEST_F(FifthColourLayer, CapturedPagesAreTurnedByTheirQuarterTurns)
{
    // In points this is 240, 480. Rows with sheet set start from here, the others from the
    // composition origin at 72, 144.
    generator_.sheetPlacement = {1000, 2000, 0};
    // A turn moves the page's corner, so the position is corrected by its width or height. The
    // half turn gives 72 + 100 = 172 and three quarters 72 + 50 = 122. The quarter turn moves only
    // the tall page: 72 - 100 = -28. For the sheet, 180 degrees gives 240 + 100 and 480 - 50, and
    // 270 plus the half turn wraps to 90 with 240 + 50 and 480 + 100.
    const struct {
        const char* title;
        int orientation;
        bool sheet;
        bool halfTurn;
        int32_t sheetAngle;
        double width;
        double height;
        std::string drawn;
        int32_t result;
    } cases[] = {
        {"upright at the cell", 0, false, false, 0, 100, 50, "DPLDrawCapturedPage 5 72 144 100 50", 1},
        {"quarter turn, wide page", 1, false, false, 0, 100, 50, "DPLDrawRotatedCapturedPage 5 72 144 100 50 270", 1},
        {"quarter turn, tall page", 1, false, false, 0, 50, 100, "DPLDrawRotatedCapturedPage 5 -28 144 50 100 270", 1},
        {"half turn flag", 0, false, true, 0, 100, 50, "DPLDrawRotatedCapturedPage 5 172 144 100 50 180", 1},
        {"three quarters", 3, false, false, 0, 100, 50, "DPLDrawRotatedCapturedPage 5 122 144 100 50 90", 1},
        {"sheet at 180", 0, true, false, 180, 100, 50, "DPLDrawRotatedCapturedPage 5 340 430 100 50 180", 1},
        {"sheet at 270 turned", 0, true, true, 270, 100, 50, "DPLDrawRotatedCapturedPage 5 290 580 100 50 90", 1},
        {"sheet at 45", 0, true, false, 45, 100, 50, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        calls_.Clear();
        generator_.run.formOrientation = c.orientation;
        generator_.sheetPlacement.angle = c.sheetAngle;
        EXPECT_EQ(generator_.PlaceCapturedPage(5, c.sheet, c.halfTurn, c.width, c.height), c.result);
        // Matches by prefix, so it catches the plain and the rotated call alike and shows that an
        // angle such as 45 draws nothing.
        const std::vector<std::string> drawn = calls_.Named("DPLDraw");
        EXPECT_EQ(drawn, c.drawn.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.drawn});
    }
    // Page id 0 is refused with the same -1 as an angle that is not a quarter turn.
    EXPECT_EQ(generator_.PlaceCapturedPage(0, false, false, 10, 10), -1);
}

// Uses the real library and reads the saved file back as text, so it needs the library module and
// the qpdf program.
class FifthColourFile : public LibraryWorkspaceTest {
protected:
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(FifthColourFile, TwoPagesShareOneGroupThatIsOffWhenOpened)
{
    OrvexDoc_struct doc;
    OrvexDoc_struct tinted;
    CPDFGenerator generator(pdftest::ModulePath(), doc);
    ASSERT_TRUE(generator.IsLibraryComplete());
    PdfCalls& pdf = generator.Pdf();
    pdf.DPLSelectDocument(pdf.DPLNewDocument());
    pdf.DPLSetPageDimensions(200, 100);
    pdf.DPLSetOrigin(1);
    generator.TintedFormDocuments = {&tinted};
    generator.CurrentFormIndex = 0;
    // Draws exactly one box per layer, which the check between BDC and EMC at the end relies on.
    generator.composePage = [&pdf](OCArray<s_FormArrayElements>&, int) { return pdf.DPLDrawBox(10, 10, 50, 20, 1); };
    generator.separationName = u"Varnish";
    pdf.DPLDrawBox(100, 10, 50, 20, 1);  // the page's own content
    generator.DrawLayerRecord(true, 1);
    pdf.DPLNewPage();
    generator.DrawLayerRecord(false, 1);
    // Drawn after the layer: the page's own again.
    pdf.DPLDrawBox(100, 50, 50, 20, 1);
    const auto output = Scratch("layer.pdf");
    ASSERT_EQ(generator.OutputRun().Save(platform::Utf8ToUtf16(output.string())), 1);

    const auto qdf = Scratch("layer-qdf.pdf");
    // The qdf form is uncompressed and keeps objects out of object streams; otherwise the text
    // searches below would find nothing.
    ASSERT_EQ(pdftest::RunCommand("qpdf --qdf --object-streams=disable " + pdftest::Quote(output) + " " +
                                  pdftest::Quote(qdf)).status, 0);
    std::ifstream in(qdf, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(Count(text, "/Type /OCG"), 1u);
    EXPECT_NE(text.find("(Varnish)"), std::string::npos);
    // The default configuration lists the group as off, so a viewer opens the file with the layer
    // hidden.
    EXPECT_NE(text.find("/OFF ["), std::string::npos);
    // Each page marks its layer once; the boxes after it stay visible.
    EXPECT_EQ(Count(text, "/OC /OC"), 2u);
    EXPECT_EQ(Count(text, "EMC"), 2u);
    for (size_t at = text.find("BDC"); at != std::string::npos; at = text.find("BDC", at + 1)) {
        const size_t end = text.find("EMC", at);
        ASSERT_NE(end, std::string::npos);
        // One rectangle between the marks is the layer's own box. A second one would mean that
        // page content had slipped into the hidden layer.
        EXPECT_EQ(Count(text.substr(at, end - at), " re"), 1u) << text.substr(at, end - at);
    }
}

}  // namespace
