/*
 * Loads printer fonts from small metrics files, gives a text runs in them, and checks three paths:
 * a font change reaching the runs of a selection, a new text getting its font from the ribbon, and
 * the ribbon showing a selection's font and field kind. A run holds just a slot number in the
 * document's font table, so the checks go from run to slot to variant name. That name carries
 * family, size, style and orientation: Koral12B-P is Koral, 12 points, bold, for portrait text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "fonts/SystemFontListing.h"
#include "model/FontRecords.h"
#include "model/FontTableBits.h"
#include "fonts/FontSlots.h"
#include "model/font_record.h"
#include "app/FrameCommandIds.h"
#include "model/CFormDataBox.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// Printer font families from metrics files and a portrait text whose runs
// use two of them, selected in a view.
class ApplyFontRuns : public ModelFixture {
protected:
    ApplyFontRuns()
    {
        AcceptingType1Fonts accepting(frame_, window_, Doc());  // until the fonts are read
        for (const std::string family : {"Dravis", "Koral", "Bullet", "Arial", "Courier"}) {
            // The stream is a temporary and closes at the end of this statement, so the file is
            // complete before ReadAfmFile opens it.
            std::ofstream(Path(family + ".afm"))
                << "StartFontMetrics 4.1\nFontName " << family << "\nWeight Medium\n"
                << "FontBBox -50 -210 1000 790\nStartCharMetrics 2\n"
                << "C 32 ; WX 250 ; N space ;\nC 97 ; WX 500 ; N a ;\nEndCharMetrics\nEndFontMetrics\n";
            EXPECT_TRUE(ReadAfmFile(Doc(), WidePath(family + ".afm"), nullptr, false));
        }
        // The same names are listed as system faces too; Arial and Courier turn up as the
        // fallbacks for new texts.
        ListFontFaces(frame_, {u"Dravis", u"Koral", u"Bullet", u"Arial", u"Courier"});
        dravis_ = DefineFontSlot(Doc(), u"Dravis10-P", true, false, true);
        koral_ = DefineFontSlot(Doc(), u"Koral12B-P", true, false, true);
        bullet_ = DefineFontSlot(Doc(), u"Bullet10-P", true, false, true);
        text_ = Doc().AddNewText(0);
        // Goes with the "-P" variants defined above.
        text_->fontOrientation = 1;
        Doc().SetFirstView(&view_);
        view_.selectedKind = KindText;
        view_.selectedObject = text_;
        // In hundredths of a point, so 14 points. The size change test expects this size in its
        // runs.
        frame_.m_CurrentFontSize = 1400;
        Doc().SetModifiedFlag(false);
    }
    // The view is a member and is destroyed before the base class, so the document has to let go
    // of it first.
    ~ApplyFontRuns() override { Doc().SetFirstView(nullptr); }

    // Sets the font flag in each run, since a run without it follows the text's default font and
    // its number would not count.
    void AddRun(const char16_t* content, int font, uint32_t flags = 0)
    {
        text_data_record run;
        run.flags = text_data_record::kSetsFont | flags;
        run.fontNumber = static_cast<int16_t>(font);
        run.text = content;
        text_->runs.Add(run);
    }
    CString FontOfRun(int i)
    {
        // An empty slot gives "none", so a check fails with a readable name where a null record
        // would have been used.
        const font_record* record = Doc().FontTable.fontSlots[static_cast<size_t>(text_->runs[i].fontNumber)];
        return record ? GetFontVariantName(record) : CString(u"none");
    }

    CDravikView view_;
    CFormText* text_ = nullptr;
    int dravis_ = 0;
    int koral_ = 0;
    int bullet_ = 0;
};

TEST_F(ApplyFontRuns, ASizeChangeKeepsEachRunsFamilyAndStyle)
{
    AddRun(u"aa", dravis_);
    AddRun(u"a", koral_);
    // The flag limits the change to the size. Dravis is passed as the name, yet the second run
    // stays Koral.
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Dravis", true, kFontChangeSize, 0));
    EXPECT_EQ(FontOfRun(0), u"Dravis14-P");
    EXPECT_EQ(FontOfRun(1), u"Koral14B-P") << "the second run keeps its family and bold";
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ApplyFontRuns, OnePointStepsMoveEveryRunsPrinterFont)
{
    AddRun(u"aa", dravis_);
    AddRun(u"a", koral_);
    // The step counts from each run's own size, 10 to 11 and 12 to 13; the 14 points on the ribbon
    // play no part.
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Dravis", true, kFontChangeSize | kFontChangeOnePointLarger, 0));
    EXPECT_EQ(FontOfRun(0), u"Dravis11-P");
    EXPECT_EQ(FontOfRun(1), u"Koral13B-P");
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Dravis", true, kFontChangeSize | kFontChangeOnePointSmaller, 0));
    EXPECT_EQ(FontOfRun(0), u"Dravis10-P");
}

TEST_F(ApplyFontRuns, ANewFaceLeavesTheBulletsOfABulletedTextInTheirFont)
{
    text_->bulleted = 1;
    AddRun(u"*", bullet_);
    // The hard line end puts the second bullet, run 2, at the start of a line of its own.
    AddRun(u"aa", dravis_, text_data_record::kHardLineEnd);
    AddRun(u"*", bullet_);
    AddRun(u"a", dravis_);
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Koral", true, kFontChangeFace, 0));
    // The change must neither join nor split runs, and the four checks below rely on these
    // indexes.
    ASSERT_EQ(text_->runs.GetSize(), 4);
    EXPECT_EQ(FontOfRun(0), u"Bullet10-P");
    EXPECT_EQ(FontOfRun(1), u"Koral10-P");
    EXPECT_EQ(FontOfRun(2), u"Bullet10-P");
    EXPECT_EQ(FontOfRun(3), u"Koral10-P");
}

TEST_F(ApplyFontRuns, TheGroupSelectionTakesTheFontInEveryTextMember)
{
    AddRun(u"aa", dravis_);
    CFormText* second = Doc().AddNewText(0);
    second->fontOrientation = 1;
    text_data_record run;
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = static_cast<int16_t>(koral_);
    run.text = u"a";
    second->runs.Add(run);
    Doc().GroupMembers[0].Add(s_FormGroupElements{text_, KindText, {}});
    Doc().GroupMembers[0].Add(s_FormGroupElements{second, KindText, {}});
    // In this mode the change goes to the members of group 0. The selected object is still the
    // first text, so the second one shows that the group was used.
    view_.editMode = EditMode::Selection;
    EXPECT_TRUE(view_.fonts.SetCurrentFont(window_, Doc(), u"Koral", true, kFontChangeFace, 0));
    EXPECT_EQ(FontOfRun(0), u"Koral10-P");
    const font_record* other = Doc().FontTable.fontSlots[static_cast<size_t>(second->runs[0].fontNumber)];
    EXPECT_EQ(GetFontVariantName(other), u"Koral12B-P") << "already in the face: unchanged";
    Doc().GroupMembers[0].RemoveAll();
}

// The font a new text takes from the ribbon, by the ribbon's name and size,
// the design rotation and the "No True Type" preference.
TEST_F(ApplyFontRuns, NewTextsTakeTheRibbonFontOrTheFallbackInTheirOrientation)
{
    // An empty or unknown ribbon name falls back to Arial, or to Courier when TrueType is ruled
    // out. An unknown name keeps its size, 199 giving 1.99, while size -1 becomes 12 points. The
    // last case repeats the first, whose font has a slot by then but has lost its mark of use.
    struct Case {
        const char16_t* ribbonName;
        int32_t size;
        int rotation;
        bool noTrueType;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"", 1200, 0, false, u"Arial12-L"},
        {u"", 1200, 1, false, u"Arial12-I"},  // turned against the design rotation
        {u"", -1, 0, true, u"Courier12-L"},
        {u"Dravis", 1000, 0, false, u"Dravis10-L"},
        {u"Nowhere", 199, 0, false, u"Arial1.99-L"},
        {u"", 1200, 0, false, u"Arial12-L"},  // a font the document holds, not yet in use
    };
    CDC dc;
    for (const Case& c : cases) {
        frame_.m_CurrentFontName = c.ribbonName;
        frame_.m_CurrentFontSize = c.size;
        frame_.m_Preferences.OptionWords[1] = c.noTrueType ? Preferences::kNoTrueType : 0;
        view_.designRotation = c.rotation;
        // Wiped for each case, so the check for use below cannot pass on a mark left by an earlier
        // one.
        std::fill(std::begin(Doc().FontTable.usedFonts), std::end(Doc().FontTable.usedFonts), 0u);
        const int number = view_.fonts.GetNewTextFontIndex(dc, Doc());
        // Number 0 does not count as a font here.
        ASSERT_GT(number, 0) << platform::Utf16ToUtf8(c.expected);
        const font_record* record = Doc().FontTable.fontSlots[static_cast<size_t>(number)];
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(GetFontVariantName(record), c.expected);
        // The new text's font is in use: an output run draws in no other.
        EXPECT_TRUE(IsFontMarkedUsed(Doc().FontTable, number)) << platform::Utf16ToUtf8(c.expected);
    }
    view_.designRotation = 0;
}

TEST_F(ApplyFontRuns, ReverseAndMirrorEffectsMarkTheNewTextsFont)
{
    struct Case {
        bool reverse, mirror;
        const char16_t* expected;
    };
    // The sign before the orientation letter tells the effect: "+" mirrored, "_" reversed, "-"
    // neither. The plain case comes last and shows that no effect sticks from the ones before.
    const Case cases[] = {{false, true, u"Arial12+L"}, {true, false, u"Arial12_L"}, {false, false, u"Arial12-L"}};
    CDC dc;
    frame_.m_CurrentFontName = u"";
    frame_.m_CurrentFontSize = 1200;
    for (const Case& c : cases) {
        frame_.m_CurrentReverse = c.reverse;
        frame_.m_CurrentMirror = c.mirror;
        const int number = view_.fonts.GetNewTextFontIndex(dc, Doc());
        ASSERT_GT(number, 0);
        EXPECT_EQ(GetFontVariantName(Doc().FontTable.fontSlots[static_cast<size_t>(number)]), c.expected);
    }
}

TEST_F(ApplyFontRuns, MirrorFontTurnsTheSelectedTextsMirrorOnAndOffAgain)
{
    // The command takes no document argument, unlike SetCurrentFont, so the view has to know its
    // own.
    view_.SetDocument(&Doc());
    AddRun(u"aa", dravis_);
    frame_.m_CurrentFontName = u"Dravis";  // as the ribbon shows the selected text's font
    view_.fonts.OnMirrorFont();
    EXPECT_TRUE(frame_.m_CurrentMirror);
    EXPECT_EQ(FontOfRun(0), u"Dravis10+P");
    view_.fonts.OnMirrorFont();
    EXPECT_FALSE(frame_.m_CurrentMirror);
    EXPECT_EQ(FontOfRun(0), u"Dravis10-P");
}

TEST_F(ApplyFontRuns, TheSelectedTextsReferenceRunShowsItsFontAndEffectsOnTheRibbon)
{
    AddRun(u"aa", koral_, text_data_record::kUnderlined | text_data_record::kSubscript);
    // True means the run's font was shown; the size goes to the ribbon in hundredths, 12 points as
    // 1200.
    EXPECT_TRUE(view_.statusUpdates.ShowTextRunFontOnRibbon(Doc(), window_, *text_, true, true));
    EXPECT_EQ(frame_.m_CurrentFontName, u"Koral");
    EXPECT_EQ(frame_.m_CurrentFontSize, 1200);
    EXPECT_TRUE(frame_.m_CurrentBold);
    EXPECT_FALSE(frame_.m_CurrentItalic);
    EXPECT_TRUE(frame_.m_CurrentUnderline);
    EXPECT_TRUE(frame_.m_CurrentSubscript);
    EXPECT_FALSE(frame_.m_CurrentSuperscript);
    EXPECT_EQ(FontOfRun(0), u"Koral12B-P") << "showing never changes the text";

    text_->runs[0].flags = 0;  // follows the text's default font
    EXPECT_FALSE(view_.statusUpdates.ShowTextRunFontOnRibbon(Doc(), window_, *text_, true, true));
    // With no font set by the run the size becomes -1, the value for which a new text above takes
    // 12 points.
    EXPECT_EQ(frame_.m_CurrentFontSize, -1);
}

// The field gallery names a formula box as one and a conditional box as
// such; a plain box shows its field's own kind.
TEST_F(ApplyFontRuns, ADataBoxShowsItsKindInTheFieldGallery)
{
    window_.OnCreate();  // the ribbon
    CFormDataBox* box = Doc().AddNewDataBox(0);
    text_data_record run;
    run.flags = text_data_record::kSetsFont;
    run.fontNumber = static_cast<int16_t>(koral_);
    run.text = u"$$TOTAL.";
    // Cleared first, so the run added next is the box's only one.
    box->runs.RemoveAll();
    box->runs.Add(run);
    box->fieldReference = u"$$TOTAL.";
    box->formulaBox = 1;
    view_.statusUpdates.ShowTextRunFontOnRibbon(Doc(), window_, *box, true, true);
    EXPECT_EQ(window_.GetRibbonEditText(ID_DATA_SELECTED_TYPE), u"Formula");
    // Switched off before the other flag goes on, so each name is checked with one flag set.
    box->formulaBox = 0;
    box->conditionalText = 1;
    view_.statusUpdates.ShowTextRunFontOnRibbon(Doc(), window_, *box, true, true);
    EXPECT_EQ(window_.GetRibbonEditText(ID_DATA_SELECTED_TYPE), u"Conditional");
}

}  // namespace
