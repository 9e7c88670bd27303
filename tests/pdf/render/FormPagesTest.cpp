// Starting form pages for the run: the form's captured entry, the page, and
// the layers drawn under the record's objects.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ImageFixture.h"
#include "data/_form_record.h"
#include "model/CFormLine.h"
#include "pdf/render/FormPageEntries.h"
#include "pdf/run/FormObjectSets.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

using FormPageKey = CPDFGenerator::CapturedFormKey;

// Two keys built from the same arguments are equal in everything else, because the fields not
// passed here keep the key's own defaults. A test that needs another difference sets that field on
// the result.
FormPageKey FormKey(const char16_t* file, const char16_t* background = u"None", int32_t rotation = 0, int32_t page = 0)
{
    FormPageKey key;
    key.fileName = file;
    key.backgroundFile = background;
    key.backgroundRotation = rotation;
    key.pageValue = page;
    return key;
}

// Entries 0 and 2 both fit a plain front.dtd request, so the expected 2 shows that the later one
// wins. The folder in "/jobs/FRONT.dtd" and the letter case play no part, and a background of
// "None" matches one stored as "<None>".
TEST(CapturedFormEntries, TheLastMatchingEntryIsFound)
{
    std::vector<CPDFGenerator::CapturedForm> table;
    table.push_back({FormKey(u"front.dtd"), 11, nullptr});
    // The entry is stored with rotation 1 and page 2. A request with rotation 4 and page -1 still
    // finds it, whereas rotation 3 or page 3 misses, so 4 and -1 act as wildcards on the request's
    // side.
    table.push_back({FormKey(u"back.dtd", u"bg.pdf", 1, 2), 12, nullptr});
    table.push_back({FormKey(u"Front.DTD", u"<None>"), 13, nullptr});
    // This key and the offset key below would both find entry 2 if left alone. Each changes a
    // single field, so a miss proves that this field takes part in the comparison.
    FormPageKey settings = FormKey(u"front.dtd");
    settings.settings = {1, 2};
    FormPageKey offset = FormKey(u"front.dtd");
    offset.backgroundXOffset = 5;
    const struct {
        const char* what;
        FormPageKey form;
        std::optional<size_t> found;
    } cases[] = {
        {"names ignore case and folders, None matches <None>", FormKey(u"/jobs/FRONT.dtd"), 2},
        {"automatic rotation and any page", FormKey(u"back.dtd", u"BG.pdf", 4, -1), 1},
        {"another rotation", FormKey(u"back.dtd", u"bg.pdf", 3, 2), std::nullopt},
        {"another page", FormKey(u"back.dtd", u"bg.pdf", 1, 3), std::nullopt},
        {"another background", FormKey(u"front.dtd", u"bg.pdf"), std::nullopt},
        {"another settings block", settings, std::nullopt},
        {"another offset", offset, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindCapturedFormEntry(table, c.form), c.found) << c.what;
}

// The captured form table holds one entry, card.dtd at index 0, and its static layer starts at -1,
// which leaves the layer to be composed by the first page start that needs it. Tests that add
// forms or drop the layer change these tables before calling StartFormPage.
class FormPages : public ImageFixture {
protected:
    FormPages()
    {
        form_.pageWidthDots = 2550;
        form_.pageHeightDots = 3300;
        generator_.capturedForms.push_back({FormKey(u"card.dtd"), 0, &form_});
        generator_.staticLayers.assign(1, -1);
        // Stands in for the real building of a form's lists: it notes which form was asked for and
        // points the generator at the prepared sets. The order of built_ is therefore the order in
        // which StartFormPage asked for lists.
        generator_.formPageRun.buildFormElements = [this](const _form_record* form) {
            built_.push_back(form);
            generator_.formElements = &sets_;
            return true;
        };
        // The static set gets exactly one line, so composing the layer records one DPLDrawLine.
        // The test that counts lines before the capture relies on this number.
        auto* line = new CFormLine;
        line->x2.flags = value_unit::kResolved;
        line->x2.value = 100000;
        line->width = 2;
        sets_.sets[IsolatedFormElements::Static].Add(s_FormArrayElements{line, 0});
    }
    // The form pointer is always form_, whatever name is passed. An unknown file therefore differs
    // in its key alone, and it is the key that decides whether a captured entry is found.
    CPDFGenerator::FormPageStart Start(const char16_t* file = u"card.dtd")
    {
        CPDFGenerator::FormPageStart start;
        start.form = &form_;
        start.key = FormKey(file);
        start.width = 2550;
        start.height = 3300;
        start.backgroundFile = true;
        return start;
    }

    _form_record form_;
    IsolatedFormElements sets_;
    std::vector<const _form_record*> built_;
};

TEST_F(FormPages, TheStaticLayerIsComposedOnItsOwnPageOnceAndPlacedOnEveryPage)
{
    for (int record = 0; record < 1000; ++record) {
        // The counter moves on with each record as it would in a run. The index checked below is
        // the form's place in the captured table, so it stays 0 throughout.
        generator_.run.pageCounter = record + 1;
        const auto started = generator_.StartFormPage(Start());
        ASSERT_EQ(started.result, 1);
        ASSERT_EQ(started.index, 0);
    }
    EXPECT_THAT(built_, ElementsAre(&form_));
    EXPECT_THAT(pdf_.Named("DPLCapturePage"), SizeIs(1));
    EXPECT_THAT(pdf_.Named("DPLDrawCapturedPage"), SizeIs(1000));
    // One page per record, and the static page that the capture took out.
    EXPECT_THAT(pdf_.Named("DPLNewPage"), SizeIs(1001));
    // The total counts output pages alone: 1001 pages were opened, but the one taken out by the
    // capture is not among the 1000.
    EXPECT_EQ(generator_.formPageRun.totalPages, 1000);
    EXPECT_EQ(generator_.currentForm, nullptr);
}

// The static page is composed with its resources collected for its form;
// they count once for each page the page is drawn on.
TEST_F(FormPages, TheStaticLayersResourcesCountOnEveryPageItIsDrawnOn)
{
    // The three lists run in parallel: id 42 sits at index 0, so its uses are counted in
    // fontUseCounts[0].
    generator_.fontKeys = {u"Arial"};
    generator_.fontIds = {42};
    generator_.fontUseCounts = {0};
    generator_.countResourceUses = true;
    std::vector<int> collecting;
    // Replaces the fixture's builder with one that also notes the form being collected and uses a
    // font once. It runs a single time for the three pages, so the final count of 3 comes from
    // drawing the captured page, not from three recorded uses.
    generator_.formPageRun.buildFormElements = [this, &collecting](const _form_record*) {
        collecting.push_back(generator_.collectingForm);
        generator_.RecordFontUse(42);  // a text of the static page
        generator_.formElements = &sets_;
        return true;
    };
    for (int record = 0; record < 3; ++record) {
        generator_.run.pageCounter = record + 1;
        generator_.StartFormPage(Start());
    }
    EXPECT_THAT(collecting, ElementsAre(0));
    EXPECT_EQ(generator_.fontUseCounts[0], 3);
    // -1 means that no form is collecting. If it stayed at 0, later font uses would still be
    // booked to the form instead of to the page.
    EXPECT_EQ(generator_.collectingForm, -1);
}

// The page is opened even though the lookup fails. Result 0 tells the caller that there is no
// entry, and no lists are built.
TEST_F(FormPages, AnUnknownFormGetsItsPageButNoLayers)
{
    generator_.run.pageCounter = 1;
    const auto started = generator_.StartFormPage(Start(u"other.dtd"));
    EXPECT_EQ(started.result, 0);
    EXPECT_THAT(pdf_.Named("DPLNewPage"), SizeIs(1));
    EXPECT_THAT(built_, IsEmpty());
}

TEST_F(FormPages, PagesUpToTheBackgroundStartPageGetNothing)
{
    generator_.backgroundStartPage = 2;
    // Crop marks and the sheet label are switched on to show that they are held back too, not just
    // the layers. Page 2 equals the start page and still gets nothing; page 3 is the first to be
    // drawn.
    generator_.job.cropMarks = true;
    generator_.job.sheetLabel = true;
    generator_.run.pageCounter = 2;
    EXPECT_EQ(generator_.StartFormPage(Start()).result, 1);
    EXPECT_THAT(pdf_.calls, IsEmpty());
    generator_.run.pageCounter = 3;
    generator_.StartFormPage(Start());
    EXPECT_THAT(pdf_.Named("DPLNewPage"), SizeIs(2));  // the page and the static page
    EXPECT_THAT(pdf_.Named("DPLDrawCapturedPage"), SizeIs(1));
    EXPECT_THAT(pdf_.Named("DPLDrawText"), SizeIs(1));  // the sheet label
}

TEST_F(FormPages, AFrontBackgroundFormWithFirstPageOnlyIsComposedOnTheFirstPageOnly)
{
    generator_.jobBackground.on = true;
    generator_.jobBackground.front = u"backdrop.DTD";
    generator_.jobBackground.firstPageOnly = true;
    _form_record backdrop;
    generator_.capturedForms.push_back({FormKey(u"backdrop.dtd"), 0, &backdrop});
    std::vector<std::string> asked;
    // The callback receives the name as the job spells it, "backdrop.DTD", while the key it
    // returns is in lower case. The captured entry is still found, since names are compared
    // without case.
    generator_.formPageRun.findJobForm = [&](const CString& name) {
        asked.push_back(platform::Utf16ToUtf8(name));
        CPDFGenerator::FormPageStart start;
        start.form = &backdrop;
        start.key = FormKey(u"backdrop.dtd");
        return std::optional(start);
    };
    // The run counter stays at 1 for both starts, so the single lookup cannot come from that
    // counter moving on.
    generator_.run.pageCounter = 1;
    pdf_.pages = 0;
    generator_.StartFormPage(Start());
    generator_.StartFormPage(Start());
    EXPECT_THAT(asked, ElementsAre("backdrop.DTD"));
    // The backdrop's lists, then the current form's again for the caller,
    // then the static layer's.
    EXPECT_THAT(built_, ElementsAre(&backdrop, &form_, &form_));
}

// The page a static layer is composed on finishes no output page: the page
// before it (here the first, still blank) is marked once, when it is drawn.
TEST_F(FormPages, TheStaticLayersOwnPageMarksNoPage)
{
    generator_.job.cropMarks = true;
    generator_.job.markLength = 30;
    auto start = Start();
    start.keepPage = true;
    generator_.run.pageCounter = 1;
    generator_.StartFormPage(start);
    const auto& calls = pdf_.calls;
    // rfind with position 0 can match only at the start of the string, so this is a prefix test
    // that finds the first capture.
    const auto captured = std::find_if(calls.begin(), calls.end(),
                                       [](const std::string& call) { return call.rfind("DPLCapturePage", 0) == 0; });
    ASSERT_NE(captured, calls.end());
    const auto isLine = [](const std::string& call) { return call.rfind("DPLDrawLine", 0) == 0; };
    // Before the capture, only the static layer's own line.
    EXPECT_EQ(std::count_if(calls.begin(), captured, isLine), 1);
    EXPECT_GT(std::count_if(captured, calls.end(), isLine), 1);
}

TEST_F(FormPages, CropMarksFollowTheDuplexSide)
{
    generator_.job.cropMarks = true;
    generator_.job.markLength = 30;
    // Without a static layer nothing else draws lines, so any DPLDrawLine recorded here is a crop
    // mark.
    generator_.staticLayers.clear();
    // Modes 0 and -1 mark even a back side. Mode 2 needs marksOnBackPages for a back side, and
    // mode 3 needs the marks flag of the page start.
    const struct {
        int32_t duplex;
        bool back;
        bool onBacks;
        bool marksFlag;
        bool drawn;
    } cases[] = {
        {0, true, false, false, true},  {-1, true, false, false, true}, {1, false, false, false, true},
        {2, true, false, false, false}, {2, true, true, false, true},   {3, false, false, false, false},
        {3, false, false, true, true},
    };
    for (const auto& c : cases) {
        generator_.job.duplexMode = c.duplex;
        generator_.composingBackSide = c.back;
        generator_.job.marksOnBackPages = c.onBacks;
        auto start = Start();
        start.marks = c.marksFlag;
        start.keepPage = true;
        generator_.run.pageCounter = 1;
        // All cases start page 1 again, so the record of the last marked page goes back to 0
        // before each of them.
        generator_.run.lastMarkedPage = 0;
        pdf_.Clear();
        generator_.StartFormPage(start);
        EXPECT_EQ(!pdf_.Named("DPLDrawLine").empty(), c.drawn) << c.duplex << " back " << c.back;
    }
}

TEST_F(FormPages, TheFormsBackgroundGivesWayToTheSameJobBackground)
{
    generator_.currentForm = &form_;
    CPDFGenerator::FormBackgroundSettings own;
    // "Images/Card.pdf" and the job's "card.PDF" count as the same file once folder and case are
    // ignored, so the form's own background is left empty. With other.pdf as the job background
    // the form keeps its own, page 3 included.
    own.fileName = u"Images/Card.pdf";
    own.page = 3;
    generator_.jobBackground.on = true;
    generator_.jobBackground.front = u"card.PDF";
    generator_.TakeFormBackgroundSettings(own);
    EXPECT_TRUE(generator_.formBackground.fileName.empty());
    generator_.jobBackground.front = u"other.pdf";
    generator_.TakeFormBackgroundSettings(own);
    EXPECT_EQ(generator_.formBackground.page, 3);
}

}  // namespace
