/*
 * Exercises font changes on the object selected in a view: the fixture writes small metrics files,
 * reads them as font families, defines two font slots and builds a text whose runs refer to those
 * slots by number. Each test then changes face or size through the view's font code or the text
 * itself, and follows the stored font number back through the document's slot table to a variant
 * name such as Dravis10-P. The order in the fixture matters: families before slots, slots before
 * runs, and the modified flag cleared last so that it reports only what the test did.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "model/ShownRuns.h"
#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "fonts/SystemFontListing.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "model/font_record.h"
#include "model/CFormDataBox.h"
#include "model/CFormDDGraph.h"
#include "model/CFormOMR.h"
#include "model/ModelFixture.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// Two printer font families from metrics files, a portrait text of two runs
// in 10-point Dravis and 12-point Koral, selected in the view.
class ApplyFont : public ModelFixture {
protected:
    ApplyFont()
    {
        AcceptingType1Fonts accepting(frame_, window_, Doc());  // until the fonts are read
        // Arial and Courier are loaded although no run uses them at first: the unknown-family test
        // expects them as fallbacks.
        for (const std::string family : {"Dravis", "Koral", "Arial", "Courier"}) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before ReadAfmFile opens it.
            std::ofstream(Path(family + ".afm"))
                << "StartFontMetrics 4.1\nFontName " << family << "\nWeight Medium\n"
                << "FontBBox -50 -210 1000 790\nStartCharMetrics 2\n"
                << "C 32 ; WX 250 ; N space ;\nC 97 ; WX 500 ; N a ;\nEndCharMetrics\nEndFontMetrics\n";
            EXPECT_TRUE(ReadAfmFile(Doc(), WidePath(family + ".afm"), nullptr, false));
        }
        // The faces a user may name; "Nowhere" has no family in the document.
        ListFontFaces(frame_, {u"Dravis", u"Koral", u"Arial", u"Courier", u"Nowhere"});
        const int dravis = DefineFontSlot(Doc(), u"Dravis10-P", true, false, true);
        const int koral = DefineFontSlot(Doc(), u"Koral12-P", true, false, true);
        // A positive result is the slot's number, which the runs store and which later indexes
        // fontSlots.
        EXPECT_GT(dravis, 0);
        EXPECT_GT(koral, 0);

        text_ = Doc().AddNewText(0);
        text_->fontOrientation = 1;
        text_->runs.Add(Run(u"aa", dravis));
        text_->runs.Add(Run(u"a", koral));
        Doc().SetFirstView(&view_);
        view_.selectedKind = KindText;
        view_.selectedObject = text_;
        // Sizes count in hundredths of a point, so this is 10 point, the size of the first run but
        // not of the second.
        frame_.m_CurrentFontSize = 1000;
        Doc().SetModifiedFlag(false);
    }
    // view_ is destroyed before the base fixture, so the document must drop its pointer to it here
    // or be left with a dangling one.
    ~ApplyFont() override { Doc().SetFirstView(nullptr); }

    // Builds a run that carries its own font mark; without the flag the number would not count as
    // a font change.
    static text_data_record Run(const char16_t* text, int font)
    {
        text_data_record run;
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = static_cast<int16_t>(font);
        run.text = text;
        return run;
    }

    // The name and size of the font of run i.
    std::pair<CString, int> FontOfRun(int i)
    {
        // The font number must be a valid index into the table; only an empty slot is caught here,
        // and it gives "none" and 0 so that the comparison fails readably.
        const font_record* record = Doc().FontTable.fontSlots[static_cast<size_t>(text_->runs[i].fontNumber)];
        if (!record)
            return {u"none", 0};
        return {GetFontVariantName(record), GetFontCellHeight(*record)};
    }

    CDravikView view_;
    CFormText* text_ = nullptr;
};

TEST_F(ApplyFont, ANudgeGivesTheSelectedTextsRunsTheirFamiliesOnePointLarger)
{
    text_->NudgeFontSize(Doc(), +1);
    EXPECT_EQ(frame_.m_CurrentFontSize, 1100);
    EXPECT_EQ(FontOfRun(0), std::make_pair(CString(u"Dravis11-P"), 1100));
    // The new size comes from the frame's current size, 1000 + 100 = 1100, and not from each run's
    // own, so the 12-point run ends at 11 point.
    EXPECT_EQ(FontOfRun(1), std::make_pair(CString(u"Koral11-P"), 1100)) << "each run keeps its family";
    EXPECT_GT(text_->measuredWidth, 0);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ApplyFont, ANewFaceGoesToEveryRunExceptWhenOnlyTheFirstRunIsAsked)
{
    // Deliberately different from both runs: if the size were applied without its flag, the first
    // run would become Koral14-P.
    frame_.m_CurrentFontSize = 1400;
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Koral", true, kFontChangeFace | kFontChangeFirstRunOnly, 0));
    EXPECT_EQ(FontOfRun(0).first, u"Koral10-P") << "the size stays without the size flag";
    EXPECT_EQ(FontOfRun(1).first, u"Koral12-P");

    // Without the first-run flag both runs get Dravis14-P, which makes the second run's mark
    // redundant.
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Dravis", true, kFontChangeFace | kFontChangeSize, 0));
    EXPECT_EQ(FontOfRun(0).first, u"Dravis14-P");
    // The two runs are not joined; only the second one's mark goes. The assertion also guards the
    // index below.
    ASSERT_EQ(text_->runs.GetSize(), 2);
    EXPECT_FALSE(text_->runs[1].SetsFont()) << "a font mark that repeats the current font is dropped";
}

// These objects keep one font number in a field of their own instead of in runs, so the test reads
// that field back.
TEST_F(ApplyFont, AGraphOrAnOmrMarkTakesTheFaceAsItsOneFont)
{
    const int16_t dravis = text_->runs[0].fontNumber;
    CFormDDGraph* graph = Doc().AddNewDDGraph(0);
    graph->fontNumber = dravis;
    CFormOMR* mark = Doc().AddNewOmrField(0);
    mark->textFont = dravis;
    mark->orientation = 1;
    const auto nameOf = [this](int number) {
        const font_record* record = Doc().FontTable.fontSlots[static_cast<size_t>(number)];
        return record ? GetFontVariantName(record) : CString(u"none");
    };
    view_.selectedKind = KindOmr;
    view_.selectedObject = mark;
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Koral", true, kFontChangeFace, 0));
    EXPECT_EQ(nameOf(mark->textFont), u"Koral10-P") << "the size stays without the size flag";
    EXPECT_TRUE(Doc().IsModified());

    view_.selectedKind = KindDDGraph;
    view_.selectedObject = graph;
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Koral", true, kFontChangeFace, 0));
    // Only the first seven characters, family and size, are compared; the orientation suffix is
    // left open because the graph was given no orientation here.
    EXPECT_EQ(nameOf(graph->fontNumber).substr(0, 7), u"Koral10");
    EXPECT_FALSE(view_.fonts.SetCurrentFont(window_, Doc(), u"Koral", true, kFontChangeFace, 0)) << "already that font";
}

TEST_F(ApplyFont, ADataBoxIsMergedAgainFromItsTemplateInTheNewFace)
{
    const int16_t dravis = text_->runs[0].fontNumber;
    CFormDataBox* box = Doc().AddNewDataBox(0);
    box->fontOrientation = 1;
    OCArray<text_data_record> shown;
    shown.Add(Run(u"shown", dravis));
    // The merged runs say "shown" while the template is then changed to "typed". The text found
    // afterwards therefore tells whether the box was merged again or its old shown runs were
    // merely given a new font.
    Doc().WindowMerged().Show(*box, shown);
    box->runs.RemoveAll();
    box->runs.Add(Run(u"typed", dravis));
    view_.selectedKind = KindDataBox;
    view_.selectedObject = box;
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Koral", true, kFontChangeFace, 0));
    ASSERT_FALSE(ShownRuns(Doc(), *box).IsEmpty());
    EXPECT_EQ(ShownRuns(Doc(), *box)[0].text, u"typed") << "the shown runs come from the template";
    const font_record* record = Doc().FontTable.fontSlots[static_cast<size_t>(ShownRuns(Doc(), *box)[0].fontNumber)];
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(GetFontVariantName(record), u"Koral10-P");
}

TEST_F(ApplyFont, BarcodesCommandsWithoutChangesAndUnappliedFontsLeaveTheTextAlone)
{
    const auto before = text_->runs[0];
    // Three refusals follow: no change flag at all, a change with the fourth argument false, and a
    // size change on a text that is a Data Matrix code.
    EXPECT_FALSE(view_.fonts.SetCurrentFont(window_, Doc(), u"Dravis", true, 0, 0));
    EXPECT_FALSE(view_.fonts.SetCurrentFont(window_, Doc(), u"Dravis", false, kFontChangeSize, 0));
    text_->dataMatrix = 1;
    EXPECT_FALSE(view_.fonts.SetCurrentFont(window_, Doc(), u"Dravis", true, kFontChangeSize, 0));
    text_->dataMatrix = 0;
    EXPECT_EQ(text_->runs[0], before);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ApplyFont, AnUnknownFamilyFallsBackToArialOrWithoutTrueTypeToCourierAndSaysSo)
{
    struct Case {
        bool noTrueType;
        const char16_t* expected;
    };
    for (const Case& c : {Case{false, u"Arial10-P"}, Case{true, u"Courier10-P"}}) {
        GetWorkspace()->m_Preferences.OptionWords[1] = c.noTrueType ? Preferences::kNoTrueType : 0;
        // Emptied in each pass, so that exactly one message is expected from each call.
        host_.shown.clear();
        EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Nowhere", true, kFontChangeFace, 0));
        EXPECT_EQ(FontOfRun(0).first, c.expected);
        EXPECT_EQ(ShownIds(), std::vector<uint32_t>{15663});
        EXPECT_NE(host_.shown.front().text.find(u"'Nowhere'"), CString::npos);
        // The first pass must not leave its face name behind for the second one to start from.
        frame_.m_CurrentFontName.clear();
    }
}

TEST_F(ApplyFont, ABoldRunTakesTheRegularFaceOfAFamilyWithoutBold)
{
    // The first run's font made bold; Koral has no bold of its own.
    font_record& own = *Doc().FontTable.fontSlots[static_cast<size_t>(text_->runs[0].fontNumber)];
    // The weight occupies four bits, so the old value is masked out before 10 is put in; merely
    // or-ing it would mix the two, as 5 | 10 gives 15.
    own.flags = (own.flags & ~(0xFu << kFontWeightShift)) | (10u << kFontWeightShift);
    frame_.m_CurrentFontName = u"Koral";  // the same face: the family flags stay as set here
    frame_.m_FamilyLacksBold = true;
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Koral", true, kFontChangeFace, 0));
    EXPECT_EQ(FontOfRun(0).first, u"Koral10-P");

    // A new face clears what the face before it lacked.
    frame_.m_FamilyLacksItalic = true;
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Dravis", true, kFontChangeFace, 0));
    EXPECT_FALSE(frame_.m_FamilyLacksBold);
    EXPECT_FALSE(frame_.m_FamilyLacksItalic);
}

// Unlike "Nowhere", which is listed but has no family and so falls back with a message, "Unlisted"
// is not among the listed faces: the call is refused silently and the frame keeps its face name.
TEST_F(ApplyFont, AFaceTheCatalogueDoesNotListChangesNothing)
{
    frame_.m_CurrentFontName = u"Dravis";
    const auto before = text_->runs[0];
    EXPECT_FALSE(view_.fonts.SetCurrentFont(window_, Doc(), u"Unlisted", true, kFontChangeFace, 0));
    EXPECT_EQ(frame_.m_CurrentFontName, u"Dravis");
    EXPECT_EQ(text_->runs[0], before);
    EXPECT_TRUE(host_.shown.empty());
    EXPECT_FALSE(Doc().IsModified());
}

}  // namespace
