// Lists of form objects composed onto a page for the current record.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordingPdfCalls.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "data/ConditionEvaluation.h"
#include "data/RecordFieldsFixture.h"
#include "media/DataBoxLook.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/ProgramEnd.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/FormObjectSets.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// Builds a position that counts as already resolved. The unit is a thousandth of a dot, so 300000
// is 300 dots, an inch or 72 points on the page.
value_unit ComposedAt(int32_t internal)
{
    value_unit v;
    v.flags = value_unit::kResolved;
    v.value = internal;
    return v;
}

// A generator over a page document with the run's sets of one form; the
// record load is counted and answers the bookmark the test sets.
class Composition : public RecordFieldsFixture {
protected:
    Composition() : page_(std::make_unique<OrvexDoc_struct>()), generator_(pdf_, *page_)
    {
        // Slots 0 and 1 must be black and white in this order, since formColors below repeats them
        // by index.
        CreateDocColorSlot(*page_, PackRgb(0, 0, 0), 0, false);
        CreateDocColorSlot(*page_, PackRgb(255, 255, 255), 0, false);
        generator_.formColors = {PackRgb(0, 0, 0), PackRgb(255, 255, 255)};
        generator_.formElements = &sets_;
        generator_.elementConditions = &conditions_;
        // Stands in for loading a record: it logs the force flag, counts the overlay calls and
        // answers with bookmark_ as it is at that moment, so a test can change it between two
        // passes.
        generator_.composition.loadRecord = [this](bool force, bool overlay) {
            loads_.push_back(force);
            overlayLoads_ += overlay ? 1 : 0;
            return bookmark_;
        };
    }
    OCArray<s_FormArrayElements>& Static() { return sets_.sets[IsolatedFormElements::Static]; }
    OCArray<s_FormArrayElements>& Page() { return sets_.sets[IsolatedFormElements::Variable]; }
    // A line of the given length (dots), owned by the list's set.
    static void AddLine(OCArray<s_FormArrayElements>& list, int32_t length = 100)
    {
        // The kind stored beside the object has to match its class, or the composition draws
        // nothing for it.
        auto* line = new CFormLine;
        line->x2 = ComposedAt(length * 1000);
        line->width = 2;
        list.Add(s_FormArrayElements{line, KindLine});
    }

    // The order of these members matters: the generator takes references to the document and the
    // recorder when it is built, so both must come before it. The evaluator likewise follows
    // state_.
    std::unique_ptr<OrvexDoc_struct> page_;
    RecordingPdfCalls pdf_;
    CPDFGenerator generator_;
    IsolatedFormElements sets_;
    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
    CPDFGenerator::RecordBookmark bookmark_;
    std::vector<bool> loads_;
    int overlayLoads_ = 0;
};

TEST_F(Composition, StaticListGetsAPageOfItsOwnOnlyWhenItHoldsObjects)
{
    // An empty static list is answered with -1 before a page is made or a record loaded.
    EXPECT_EQ(generator_.ComposePage(Static(), -1), -1);
    EXPECT_THAT(pdf_.Named("DPLNewPage"), IsEmpty());
    EXPECT_THAT(loads_, IsEmpty());

    AddLine(Static());
    const int page = generator_.ComposePage(Static(), -1);
    // The document already has its page 1, so the new one is number 2, and it is selected before
    // drawing.
    EXPECT_EQ(page, 2);
    EXPECT_EQ(generator_.composition.currentPage, 2);
    EXPECT_THAT(pdf_.Named("DPLSelectPage"), ElementsAre("DPLSelectPage 2"));
    EXPECT_THAT(pdf_.Named("DPLDrawLine"), SizeIs(1));
    // Static objects do not depend on the record.
    EXPECT_THAT(loads_, IsEmpty());
    EXPECT_FALSE(IsComposingPageOf(*page_));
}

TEST_F(Composition, PageListReloadsTheRecordOnEveryPassAndOtherListsOnlyForANewRecord)
{
    OCArray<s_FormArrayElements> overlay;
    // Tells the generator which list is the overlay, so that the load is told of it too.
    generator_.overlayElements = &overlay;
    AddLine(Page());
    EXPECT_EQ(generator_.ComposePage(Page(), -1), -1);
    EXPECT_EQ(generator_.ComposePage(Page(), -1), -1);
    // Another list for the same record after the page pass: loaded again
    // once, then not, until the record changes.
    EXPECT_EQ(generator_.ComposePage(overlay, -1), -1);
    EXPECT_EQ(generator_.ComposePage(overlay, -1), -1);
    generator_.run.currentRecordIndex = 1;
    generator_.ComposePage(overlay, -1);
    // The load is called on each of the five passes and only the force flag varies. Both page
    // passes force it, as does the first overlay pass after them; the second overlay pass does
    // not, and the change to record 1 forces it again. The overlay list is empty, so the two lines
    // come from the page passes.
    EXPECT_THAT(loads_, ElementsAre(true, true, true, false, true));
    EXPECT_EQ(overlayLoads_, 3);
    EXPECT_THAT(pdf_.Named("DPLDrawLine"), SizeIs(2));
}

TEST_F(Composition, EndOfDataLoadsAndDrawsNothing)
{
    AddLine(Page());
    generator_.composition.recordLimit = 3;
    // An index equal to the limit is already past the last record. Nothing at all may be sent
    // then, not even the clip that other passes set up.
    generator_.run.currentRecordIndex = 3;
    EXPECT_EQ(generator_.ComposePage(Page(), -1), -1);
    EXPECT_THAT(loads_, IsEmpty());
    EXPECT_THAT(pdf_.calls, IsEmpty());
}

TEST_F(Composition, EmptyPageListStillLoadsTheRecordAndTakesItsOutlineTitle)
{
    bookmark_.text = u"Chapter";
    EXPECT_EQ(generator_.ComposePage(Page(), -1), -1);
    EXPECT_THAT(loads_, SizeIs(1));
    EXPECT_EQ(U8(generator_.composition.outlineTitle), "Chapter");
    // The entry hangs under parent 0 and points to the top of page 1, as it belongs to the record
    // and not to an object with a position.
    EXPECT_THAT(pdf_.Named("DPLNewOutline"), ElementsAre("DPLNewOutline 0 Chapter 1 0"));
    EXPECT_THAT(pdf_.Named("DPLNewPage"), IsEmpty());
}

TEST_F(Composition, BookmarkNamingAFieldTitlesTheOutlineWithItsValue)
{
    OpenNames();
    // Without the record's fields the bookmark could not be looked up as a name; with them NAME
    // becomes the value Ann.
    generator_.recordFields = &fields_;
    bookmark_.text = u"NAME";
    generator_.ComposePage(Page(), -1);
    EXPECT_EQ(U8(generator_.composition.outlineTitle), "Ann");

    // Without a bookmark from the load the form's own text is the title,
    // merged but not added as an entry.
    pdf_.Clear();
    // An empty text from the load is what makes the form's own bookmark count. In that text the
    // dot closes the field name and disappears with it, so "$$NAME." becomes Zoe on record 2.
    bookmark_.text.clear();
    generator_.composition.formBookmark = true;
    generator_.composition.formBookmarkText = u"Card of $$NAME.";
    GoTo(2);
    generator_.ComposePage(Page(), -1);
    EXPECT_EQ(U8(generator_.composition.outlineTitle), "Card of Zoe");
    EXPECT_THAT(pdf_.Named("DPLNewOutline"), IsEmpty());
}

TEST_F(Composition, MoreThanThirtyTwoElementsAreDrawnInOnePageUpdate)
{
    for (const int count : {32, 33}) {
        // Each round gets a set of its own, so that the lines of the first round are not counted
        // in the second.
        IsolatedFormElements sets;
        generator_.formElements = &sets;
        for (int i = 0; i < count; ++i)
            AddLine(sets.sets[IsolatedFormElements::Variable], 10 + i);
        pdf_.Clear();
        generator_.ComposePage(sets.sets[IsolatedFormElements::Variable], -1);
        EXPECT_THAT(pdf_.Named("DPLDrawLine"), SizeIs(count));
        // The limit itself is still drawn without a bracket: 32 lines give none, 33 give one begin
        // and one end, and the update must be closed again afterwards.
        const size_t brackets = count > 32 ? 1 : 0;
        EXPECT_THAT(pdf_.Named("DPLBeginPageUpdate"), SizeIs(brackets)) << count;
        EXPECT_THAT(pdf_.Named("DPLEndPageUpdate"), SizeIs(brackets)) << count;
        EXPECT_FALSE(generator_.pageUpdateOpen);
    }
}

TEST_F(Composition, LogosGraphsOmrMarksAndMismatchedKindsDrawNothing)
{
    Page().Add(s_FormArrayElements{new CFormLogo, KindLogo});
    Page().Add(s_FormArrayElements{new CFormDDGraph, KindDDGraph});
    Page().Add(s_FormArrayElements{new CFormOMR, KindOmr});
    // A line listed under the box kind is not drawn as anything.
    auto* line = new CFormLine;
    // Given a real length and width, so that it would show if its class alone decided.
    line->x2 = ComposedAt(100000);
    line->width = 2;
    Page().Add(s_FormArrayElements{line, KindBox});
    generator_.ComposePage(Page(), -1);
    // Named() matches by beginning, so these two cover the lines, boxes and images in one go.
    for (const char* drawing : {"DPLDraw", "DPLAddImage"})
        EXPECT_THAT(pdf_.Named(drawing), IsEmpty()) << drawing;
    // The one path is the up's clip.
    EXPECT_THAT(pdf_.Named("DPLStartPath"), SizeIs(1));
    EXPECT_THAT(pdf_.Named("DPLSetClippingPath"), SizeIs(1));
}

TEST_F(Composition, AnUpsObjectsAreCutAtItsPageAndTheStateIsGivenBack)
{
    // A 2.625 x 1 inch label composed 300 dots across and 150 down the sheet.
    page_->PageSetup.pageWidthDots = 788;
    page_->PageSetup.pageHeightDots = 300;
    generator_.run.compositionOriginX = 300;
    generator_.run.compositionOriginY = 150;
    AddLine(Page(), 2000);  // far past the label's right edge
    generator_.ComposePage(Page(), -1);
    // Gives the place of the first call with exactly this text, to compare the order of calls.
    const auto at = [&](const std::string& name) {
        return std::find(pdf_.calls.begin(), pdf_.calls.end(), name) - pdf_.calls.begin();
    };
    EXPECT_THAT(pdf_.Named("DPLStartPath"), ElementsAre("DPLStartPath 72 36"));
    EXPECT_THAT(pdf_.Named("DPLAddLineToPath"), ElementsAre("DPLAddLineToPath 261.1 36",
                                                            "DPLAddLineToPath 261.1 108", "DPLAddLineToPath 72 108"));
    ASSERT_THAT(pdf_.Named("DPLDrawLine"), SizeIs(1));
    const auto line = std::find(pdf_.calls.begin(), pdf_.calls.end(), pdf_.Named("DPLDrawLine")[0]) - pdf_.calls.begin();
    // The state has to be saved before the clip and loaded after the last object. A clip in a PDF
    // can only be made smaller, so going back to the saved state is what frees the sheet for the
    // next label.
    EXPECT_LT(at("DPLSaveState"), at("DPLSetClippingPath"));
    EXPECT_LT(at("DPLSetClippingPath"), line);
    EXPECT_LT(line, at("DPLLoadState"));
}

TEST_F(Composition, FailedProofWatermarkTurnsTheResultToZero)
{
    AddLine(Static());
    bool watermarkResult = false;
    int watermarks = 0;
    // Captures the result by reference, so changing the variable later changes the answer of the
    // next pass.
    generator_.composition.proofWatermark = [&] {
        ++watermarks;
        return watermarkResult;
    };
    // The line is drawn and page 2 is used up before the failure turns the result into 0, which is
    // why the next pass returns 3.
    EXPECT_EQ(generator_.ComposePage(Static(), -1), 0);
    EXPECT_THAT(pdf_.Named("DPLDrawLine"), SizeIs(1));
    watermarkResult = true;
    EXPECT_EQ(generator_.ComposePage(Static(), -1), 3);
    // Once suppressed, the callback is not asked, so its false does no harm and the count stays at
    // 2.
    generator_.composition.watermarkSuppressed = true;
    watermarkResult = false;
    EXPECT_EQ(generator_.ComposePage(Static(), -1), 4);
    EXPECT_EQ(watermarks, 2);
}

TEST_F(Composition, DataBoxFrameTakesItsSizeFromTheDotsWhenTheRecordHasNone)
{
    CFormDataBox box;
    box.x = ComposedAt(300000);
    box.y = ComposedAt(600000);
    box.frameWidth = 100;
    box.frameHeight = 50;
    DataBoxLook look;
    look.lineWidth = 2;
    // rotation, then the box drawn: x, y, w, h in points.
    const struct {
        int rotation;
        const char* box;
    } cases[] = {
        {0, "DPLDrawBox 72 144 24 12 0"},
        {1, "DPLDrawBox 60 144 12 24 0"},
        {2, "DPLDrawBox 48 132 24 12 0"},
        {3, "DPLDrawBox 72 120 12 24 0"},
    };
    for (const auto& c : cases) {
        box.rotation = c.rotation;
        pdf_.Clear();
        generator_.ResetDrawingState(true);
        generator_.DrawDataBoxFrame(box, look, {0, 0}, false);
        EXPECT_THAT(pdf_.Named("DPLDrawBox"), ElementsAre(c.box)) << c.rotation;
    }
    // A box with neither border nor fill has no frame; a filled box without
    // a border has none when only the border is asked for.
    pdf_.Clear();
    EXPECT_EQ(generator_.DrawDataBoxFrame(box, DataBoxLook{}, {0, 0}, false), 0);
    DataBoxLook filled;
    filled.solidFill = true;
    filled.fillColour.slot = 0;
    // The last argument asks for the border alone. With false, the same look draws its fill as one
    // box.
    EXPECT_EQ(generator_.DrawDataBoxFrame(box, filled, {0, 0}, true), 0);
    EXPECT_THAT(pdf_.calls, IsEmpty());
    generator_.DrawDataBoxFrame(box, filled, {0, 0}, false);
    EXPECT_THAT(pdf_.Named("DPLDrawBox"), SizeIs(1));
}

TEST_F(Composition, DataBoxAddsItsOutlineEntryAndLinkAtItsPlace)
{
    auto* box = new CFormDataBox;
    box->x = ComposedAt(300000);
    box->y = ComposedAt(600000);
    box->frameWidth = 100;
    box->frameHeight = 50;
    box->pdfBookmark = 1;
    box->bookmarkTitle = u"Entry";
    box->linkTargets[0] = u"https://example.org/card";
    Page().Add(s_FormArrayElements{box, KindDataBox});
    // The origin shifts the link but is added to the dots first: 300 + 10 = 310 dots, which are
    // 74.4 points. The outline entry keeps the height alone, 144.
    generator_.run.compositionOriginX = 10;
    generator_.ComposePage(Page(), -1);
    EXPECT_THAT(pdf_.Named("DPLNewOutline"), ElementsAre("DPLNewOutline 0 Entry 1 144"));
    EXPECT_THAT(pdf_.Named("DPLAddLinkToWeb"), ElementsAre("DPLAddLinkToWeb 74.4 144 24 12 https://example.org/card 0"));
}

TEST_F(Composition, APageLinkOfADataBoxNeedsNoLinkText)
{
    const auto addBox = [this](int32_t y, int32_t page) {
        auto* box = new CFormDataBox;
        box->x = ComposedAt(300000);
        box->y = ComposedAt(y);
        box->frameWidth = 100;
        box->frameHeight = 50;
        // A link of type 0 takes its page from the third number and needs no target text, which
        // stays empty here.
        box->link[0] = 0;
        box->link[2] = page;
        Page().Add(s_FormArrayElements{box, KindDataBox});
    };
    addBox(600000, 3);
    addBox(900000, 0);  // a page link to no page is none
    generator_.ComposePage(Page(), -1);
    // The box lower down, at 900 dots, would show a y of 216 if its page 0 were taken for a
    // target.
    EXPECT_THAT(pdf_.Named("DPLAddLinkToPage"), ElementsAre("DPLAddLinkToPage 72 144 24 12 3 0 0"));
}

TEST_F(Composition, RuleBasedImageWithoutAHoldingBranchDrawsNothing)
{
    OpenNames();
    auto* image = new CFormImage;
    image->hasConditions = 1;
    image_condition choice;
    choice.node_type = kNodeImage;
    std::u16string_view name = u"missing-logo.png";
    std::copy(name.begin(), name.end(), choice.image_name);
    image_condition cond;
    // The current record's NAME is Ann, so the comparison with Zoe fails. The image hangs below
    // this condition, and with no other branch to take nothing is chosen: no file is added and the
    // page number stays 0.
    cond.SetCondition(u"NAME", u"=", u"Zoe", kCondOperand1Field);
    cond.children.Create().Add(choice);
    image->conditions.Add(cond);
    Page().Add(s_FormArrayElements{image, KindImage});
    generator_.ComposePage(Page(), -1);
    EXPECT_THAT(pdf_.Named("DPLAddImageFromFile"), IsEmpty());
    EXPECT_EQ(image->pageNumber, 0);
}

}  // namespace
