// Quarter turns and flips of texts and images, Reset Rotation, the turn of
// every text for a new page orientation, and the fonts of turned texts.

#include <gtest/gtest.h>

#include "model/ShownRuns.h"
#include "model/ConditionNode.h"
#include "model/CFormDataBox.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "model/MeasurementValues.h"
#include "fonts/FontSlots.h"
#include "model/FontTableBits.h"
#include "model/PrinterFontNames.h"
#include "model/FontRecords.h"
#include "platform/text/Utf.h"
#include "model/Dictionary_record.h"
#include "model/NameDictionary.h"
#include <memory>
#include <algorithm>
#include "model/font_record.h"
#include "model/CImageSuper.h"
#include "platform/imaging/ImageResult.h"
#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "model/PageCellImagePlacement.h"
#include "view/CDravikView.h"
#include "view/PageCellPlacement.h"
#include "view/ObjectTurns.h"
#include "view/TurnedTextFonts.h"
#include "view/ViewCommandIds.h"

namespace {

// The tests reach the turning code in two ways: through commands sent to the view, which act on
// the selection or the group, and by calling the view's turns member directly with an object.
class ObjectTurns : public ModelFixture {
protected:
    ObjectTurns()
    {
        Doc().PageSetup.pageWidth = At(3000 * 1000);
        Doc().PageSetup.pageHeight = At(3000 * 1000);
        view_.SetDocument(&Doc());
        // The clock moves on by 5000 at every reading, so successive commands do not share a
        // moment in the undo code.
        view_.undo.undoClock = [t = 0u]() mutable { return t += 5000; };
    }

    // An image with real pixels, 8 by 6 at 24 bits, in an 80 by 60 frame. Neither is square, so a
    // turn shows in the bitmap's size as well as in the frame's.
    CFormImage& PixelImage()
    {
        CFormImage* image = Doc().AddNewImage(0);
        image->imageKind = 1;
        image->frameWidth = 80;
        image->frameHeight = 60;
        image->imageHolder = std::make_unique<CImageSuper>(&Doc());
        EXPECT_EQ(image->imageHolder->bitmap.Create(8, 6, 24), platform::kImageSuccess);
        auto bits = image->imageHolder->bitmap.Bits();
        // Multiplying by 7 and keeping the low byte gives different values for the first 256
        // positions, because 7 is odd. The 144 bytes of this picture are therefore all different,
        // and any misplaced pixel is noticed.
        for (size_t i = 0; i < bits.size(); ++i)
            bits[i] = static_cast<uint8_t>(i * 7);
        return *image;
    }
    // Returns a copy, so a picture taken before a turn can still be compared after the bitmap has
    // changed.
    static std::vector<uint8_t> Pixels(const CFormImage& image)
    {
        const auto bits = image.imageHolder->bitmap.Bits();
        return {bits.begin(), bits.end()};
    }
    // Sets the selection directly; the object and its kind have to match, as the commands choose
    // their handling by the kind.
    void Select(CObject* object, int kind)
    {
        view_.selectedObject = object;
        view_.selectedKind = kind;
    }
    // Asks the view's update handler with a new state each time, so the result reflects the form
    // as it is at the call.
    CCmdUI Updated(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        return state;
    }

    CDravikView view_;
};

TEST(ObjectTurnTables, AlignmentAfterTurns)
{
    // Row n - 1 holds the result of n quarter turns for the codes 0 to 9. One turn leads round 0,
    // 3, 1, 4 and back to 0; 2 and 5 to 7 stay as they are. Two turns therefore exchange 0 with 1
    // and 3 with 4.
    const int expected[3][10] = {
        {3, 4, 2, 1, 0, 5, 6, 7, 9, 9},
        {1, 0, 2, 4, 3, 5, 6, 7, 9, 9},
        {4, 3, 2, 0, 1, 5, 6, 7, 9, 9},
    };
    for (int n = 1; n <= 3; ++n)
        for (int code = 0; code <= 9; ++code)
            EXPECT_EQ(TurnedAlignment(code, n), expected[n - 1][code]) << n << " " << code;
    // Four single turns bring every table code back, except 8 which leaves for 9.
    for (int code = 0; code <= 7; ++code) {
        // Fed back into the function turn by turn, unlike the table above, which turns each code
        // in a single call.
        int turned = code;
        for (int i = 0; i < 4; ++i)
            turned = TurnedAlignment(turned, 1);
        EXPECT_EQ(turned, code);
    }
}

TEST(ObjectTurnTables, RelativeTurnsBackToNormal)
{
    // With 0 as the second argument the result is what completes the circle: 4 - 1 = 3 turns lead
    // from 1 back to normal.
    EXPECT_EQ(RelativeQuarterTurns(1, 0), 3);
    EXPECT_EQ(RelativeQuarterTurns(2, 0), 2);
    EXPECT_EQ(RelativeQuarterTurns(3, 0), 1);
    EXPECT_EQ(RelativeQuarterTurns(0, 0), 0);
    // Not a plain difference, which would be 3 for going from 3 to 2: a second argument of 2 comes
    // back as 2.
    EXPECT_EQ(RelativeQuarterTurns(3, 2), 2);
}

// The page has orientation 1. A text's turn is its own orientation less the page's, modulo 4: 3
// gives 2, and 0 gives 3. An image's quarter turns are reported as they are, without the page.
TEST_F(ObjectTurns, SelectionTurnIsCountedFromThePage)
{
    Doc().PageSetup.SetOrientation(1);
    CFormText* text = Doc().AddNewText(0);
    CFormImage& image = PixelImage();
    struct Row {
        int textOrientation;
        int imageTurns;
        int imageAngle;
        int textTurn;
        int imageTurn;
    };
    const Row rows[] = {
        {3, 0, 0, 2, 0},
        {0, 1, 0, 3, 1},
        {4, 3, 0, 0, 3},    // as the page
        {1, 1, 180, 0, 2},  // a free angle of 180 counts as two turns
        {1, 0, 45, 0, 0},
    };
    for (const Row& row : rows) {
        text->fontOrientation = row.textOrientation;
        image.orientation = static_cast<uint32_t>(row.imageTurns);
        image.rotationDegrees = static_cast<uint16_t>(row.imageAngle);
        // Starting both at -1 shows which ones are written: for a text the flag becomes 1 while
        // mirror is left as it was.
        int mirror = -1, flag = -1;
        EXPECT_EQ(GetSelectionTurn(Doc(), KindText, text, mirror, flag), row.textTurn) << row.textOrientation;
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(mirror, -1);
        EXPECT_EQ(GetSelectionTurn(Doc(), KindImage, &image, mirror, flag), row.imageTurn) << row.imageTurns;
    }
    int mirror = -1, flag = -1;
    // A vertical flip alone is enough to report the image as mirrored.
    image.flippedVertical = 1;
    GetSelectionTurn(Doc(), KindImage, &image, mirror, flag);
    EXPECT_EQ(mirror, 1);
    EXPECT_EQ(GetSelectionTurn(Doc(), KindBox, text, mirror, flag), 0);
}

TEST_F(ObjectTurns, TextTurnedFourTimesInAFrameIsGivenBack)
{
    CFormText* text = Doc().AddNewText(0);
    text->x = At(150000);
    text->y = At(120000);
    text->alignment = 0;
    text->direction = 0;
    text->fontOrientation = 0;
    // The frame is in dots while the positions are in thousandths of a dot, so its edges count as
    // 400000 and so on in the results.
    const RECT frame{100, 100, 400, 200};
    CDC dc;
    view_.turns.TurnTextObject(dc, Doc(), *text, frame, 1, false);
    // x' = r + t - y, y' = x + t - l; left becomes top, the direction vertical.
    EXPECT_EQ(ResolveValueUnit(Doc(), text->x), 400000 + 100000 - 120000);
    // In dots, the text goes from (150, 120) to 400 + 100 - 120 = 380 across and 150 + 100 - 100 =
    // 150 down.
    EXPECT_EQ(ResolveValueUnit(Doc(), text->y), 150000 + 100000 - 100000);
    EXPECT_EQ(text->alignment, 3);
    EXPECT_EQ(text->direction, 1);
    EXPECT_EQ(text->fontOrientation, 1);
    // The same frame is passed each time, although it is not square. The position runs through
    // (380, 150), (350, 380) and (120, 350) and is back at (150, 120) after the fourth turn.
    for (int i = 0; i < 3; ++i)
        view_.turns.TurnTextObject(dc, Doc(), *text, frame, 1, false);
    EXPECT_EQ(ResolveValueUnit(Doc(), text->x), 150000);
    EXPECT_EQ(ResolveValueUnit(Doc(), text->y), 120000);
    EXPECT_EQ(text->alignment, 0);
    EXPECT_EQ(text->direction, 0);
    EXPECT_EQ(text->fontOrientation, 0);
}

TEST_F(ObjectTurns, TextKeepsItsPlaceWithAnEmptyFrameAndItsLayoutWhenAsked)
{
    CFormText* text = Doc().AddNewText(0);
    text->x = At(150000);
    text->y = At(120000);
    text->alignment = 1;
    CDC dc;
    // An empty frame means there is nothing to turn around, so the position stays. The last
    // argument keeps the layout: two turns would otherwise have changed alignment 1 to 0. The font
    // orientation is turned in either case.
    view_.turns.TurnTextObject(dc, Doc(), *text, RECT{}, 2, true);
    EXPECT_EQ(ResolveValueUnit(Doc(), text->x), 150000);
    EXPECT_EQ(ResolveValueUnit(Doc(), text->y), 120000);
    EXPECT_EQ(text->alignment, 1);
    EXPECT_EQ(text->fontOrientation, 2);
}

TEST_F(ObjectTurns, DataBoxTurnsInPlaceAndGroupTextsTurnInTheGroupRectangle)
{
    CFormDataBox* box = Doc().AddNewDataBox(0);
    box->x = At(200000);
    box->y = At(300000);
    box->alignment = 1;
    box->direction = 0;
    box->fontOrientation = 0;
    Select(box, KindDataBox);
    // A single selected data box turns around its own position, so x and y stay. Alignment 1
    // becomes 4, as in the table for one turn.
    view_.OnCmdMsg(ID_ROTATE_90, 0, nullptr);
    EXPECT_EQ(ResolveValueUnit(Doc(), box->x), 200000);
    EXPECT_EQ(ResolveValueUnit(Doc(), box->y), 300000);
    EXPECT_EQ(box->fontOrientation, 1);
    EXPECT_EQ(box->direction, 1);
    EXPECT_EQ(box->alignment, 4);

    CFormText* text = Doc().AddNewText(0);
    text->x = At(150000);
    text->y = At(120000);
    // The selection is cleared so that the command acts on the group's members instead of the data
    // box.
    Select(nullptr, KindNone);
    // The group's rectangle is in dots and serves as the frame of the turn. It is set by hand, as
    // no group is drawn up through the view here.
    Doc().GroupRect = RECT{100, 100, 400, 200};
    Doc().GroupMembers[0].RemoveAll();
    Doc().GroupMembers[0].Add({text, KindText});
    view_.OnCmdMsg(ID_ROTATE_180, 0, nullptr);
    // x' = r + l - x, y' = t + b - y
    EXPECT_EQ(ResolveValueUnit(Doc(), text->x), 500000 - 150000);
    // In dots, (150, 120) goes to 400 + 100 - 150 = 350 across and 100 + 200 - 120 = 180 down.
    EXPECT_EQ(ResolveValueUnit(Doc(), text->y), 300000 - 120000);
    EXPECT_EQ(text->fontOrientation, 2);
}

TEST_F(ObjectTurns, ImageTurnedFourTimesAndFlippedTwiceIsGivenBack)
{
    CFormImage& image = PixelImage();
    Select(&image, KindImage);
    // Taken before the first command, as the turns and flips change the image's own bitmap.
    const std::vector<uint8_t> original = Pixels(image);
    view_.OnCmdMsg(ID_TOOLS_ROTATE90, 0, nullptr);
    EXPECT_EQ(image.orientation, 1u);
    EXPECT_EQ(image.frameWidth, 60);
    EXPECT_EQ(image.frameHeight, 80);
    // The pixels are really turned, not just marked as turned: the 8 by 6 bitmap is now 6 wide.
    EXPECT_EQ(image.imageHolder->Width(), 6);
    EXPECT_EQ(Updated(ID_ROTATE_90).GetCheck(), 1);
    EXPECT_EQ(Updated(ID_ROTATE_0).GetCheck(), 0);
    // The command adds two turns to the one already there instead of setting the image to two,
    // hence 3. With the last quarter turn the four turns are made in three commands.
    view_.OnCmdMsg(ID_ROTATE_180, 0, nullptr);
    EXPECT_EQ(image.orientation, 3u);
    view_.OnCmdMsg(ID_TOOLS_ROTATE90, 0, nullptr);  // wraps to 0
    EXPECT_EQ(image.orientation, 0u);
    EXPECT_EQ(image.frameWidth, 80);
    // The frame and the orientation would also be right if a turn went the wrong way round in the
    // pixels; comparing them rules that out.
    EXPECT_EQ(Pixels(image), original);

    view_.OnCmdMsg(ID_TOOLS_FLIPHORIZONTAL, 0, nullptr);
    EXPECT_EQ(image.mirrored, 1);
    // Guards the comparison further down: a flip that only set the flag would also leave the
    // original pixels after two commands.
    EXPECT_NE(Pixels(image), original);
    view_.OnCmdMsg(ID_TOOLS_FLIPHORIZONTAL, 0, nullptr);
    EXPECT_EQ(image.mirrored, 0);
    EXPECT_EQ(Pixels(image), original);
    EXPECT_TRUE(Doc().IsModified());
}

// An image centred in its box stays centred when a quarter turn exchanges
// its sides.
TEST_F(ObjectTurns, AnImageCentredInItsBoxStaysCentredWhenTurned)
{
    CFormImage& image = PixelImage();
    image.placement = 1;
    // Position 4 is the centre of the box, the same code that the tied text gets for its centre.
    image.boxPosition = 4;
    PlaceImageAt(Doc(), image, 1000 * 1000, 1000 * 1000, 400, 300);
    // The cell is worked out once, before the turn, because the box itself must not change with
    // the image.
    const CellArea cell = PlacedCellArea(Doc(), image);
    // The left margin less the right one, and the top less the bottom; both are 0 for a centred
    // image. The rectangle is read anew at each call, so the same lambda serves before and after
    // the turn.
    const auto offCentre = [&] {
        const RECT& r = image.objectRect;
        return std::pair{(r.left - cell.left) - (cell.right - r.right), (r.top - cell.top) - (cell.bottom - r.bottom)};
    };
    // With a square image the exchange of sides would change nothing, and the test would pass even
    // if the image was not placed again.
    ASSERT_NE(image.objectRect.right - image.objectRect.left, image.objectRect.bottom - image.objectRect.top);
    ASSERT_LE(std::abs(offCentre().first), 1);

    CDC dc;
    view_.turns.RotateImageObject(dc, Doc(), image, 1);
    // One dot of difference is allowed, as an odd remainder cannot be shared equally between two
    // margins.
    EXPECT_LE(std::abs(offCentre().first), 1);
    EXPECT_LE(std::abs(offCentre().second), 1);
}

TEST_F(ObjectTurns, HorizontalFlipOfAVerticallyFlippedImageLeavesItHorizontalOnly)
{
    CFormImage& image = PixelImage();
    const std::vector<uint8_t> original = Pixels(image);
    CDC dc;
    // The third argument is the axis, 1 for vertical and 0 for horizontal; the last one says
    // whether a flip that is already there is taken back.
    view_.turns.FlipImageObject(dc, image, 1, true);
    // The second axis replaces the first instead of joining it, so the image is never left with
    // both flags after these two calls.
    view_.turns.FlipImageObject(dc, image, 0, true);
    EXPECT_EQ(image.mirrored, 1);
    EXPECT_EQ(image.flippedVertical, 0);
    // Its pixels are those of a single horizontal flip.
    view_.turns.FlipImageObject(dc, image, 0, true);
    EXPECT_EQ(Pixels(image), original);
    // Without the toggle an image already flipped stays.
    view_.turns.FlipImageObject(dc, image, 0, true);
    view_.turns.FlipImageObject(dc, image, 0, false);
    EXPECT_EQ(image.mirrored, 1);
}

TEST_F(ObjectTurns, APdfImageCannotBeFlippedNorSetToNoRotation)
{
    CFormImage& image = PixelImage();
    // The ending is in capitals, so the check for a PDF must not depend on case. Only the name
    // counts here: the image keeps the pixels it was made with and no file is read.
    image.fileName = u"/tmp/Letter.PDF";
    Select(&image, KindImage);
    EXPECT_FALSE(Updated(ID_TOOLS_FLIPHORIZONTAL).IsEnabled());
    EXPECT_FALSE(Updated(ID_ROTATE_0).IsEnabled());
    // Changing the name alone makes the commands available again, as nothing about the earlier
    // kind is remembered.
    image.fileName = u"/tmp/photo.png";
    EXPECT_TRUE(Updated(ID_TOOLS_FLIPVERTICAL).IsEnabled());
}

TEST_F(ObjectTurns, ResetRotationUndoesTurnsAndFlipsOrOpensTheDialog)
{
    int dialogs = 0;
    // Replaces the dialog with a counter, so the test can tell the two outcomes of the command
    // apart and no window is opened.
    view_.turns.rotateFlipDialog = [&] { ++dialogs; };
    CFormImage& image = PixelImage();
    const std::vector<uint8_t> original = Pixels(image);
    Select(&image, KindImage);
    // With nothing to reset, the command opens the dialog and must not leave an undo step behind.
    const int16_t undoBefore = Doc().UndoLevel;
    view_.OnCmdMsg(ID_RESET_ROTATION, 0, nullptr);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Doc().UndoLevel, undoBefore);

    // Flipped, then turned: the reset takes the flip back across the
    // turned picture's other axis.
    CDC dc;
    view_.turns.FlipImageObject(dc, image, 0, true);
    // After the quarter turn, what was a horizontal flip runs along the picture's vertical axis. A
    // reset that simply repeated the horizontal flip would give wrong pixels, which the comparison
    // with the original would show.
    view_.turns.RotateImageObject(dc, Doc(), image, 1);
    EXPECT_EQ(Updated(ID_RESET_ROTATION).GetCheck(), 1);
    view_.OnCmdMsg(ID_RESET_ROTATION, 0, nullptr);
    // Still 1: this time there was something to reset, so the dialog was not opened again.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(image.orientation, 0u);
    EXPECT_EQ(image.mirrored, 0);
    EXPECT_EQ(Pixels(image), original);
    EXPECT_EQ(Updated(ID_RESET_ROTATION).GetCheck(), 0);
}

TEST_F(ObjectTurns, TurnAllTextsGivesBackTheCompactionPreference)
{
    CFormText* text = Doc().AddNewText(0);
    text->fontOrientation = 0;
    // A reference to the live preference word, so the checks after each call read what the call
    // left there. Bit 23 holds the compaction preference.
    uint32_t& word = frame_.m_Preferences.OptionWords[2];
    word &= ~(1u << 23);
    // The bit is clear before the call and must be clear afterwards, whatever the call needs it to
    // be while it turns the fonts.
    view_.turns.TurnAllTexts(Doc(), 1);
    EXPECT_EQ(text->fontOrientation, 1);
    EXPECT_EQ(word & (1u << 23), 0u);
    // A caller that had set it keeps it.
    word |= 1u << 23;
    view_.turns.TurnAllTexts(Doc(), 3);
    // One turn from the first call and three from this one make four, which wraps to 0.
    EXPECT_EQ(text->fontOrientation, 0);
    EXPECT_NE(word & (1u << 23), 0u);
}

class TurnedFonts : public ObjectTurns {
protected:
    // Makes a text with one run for each number given. The flag is needed as well as the number,
    // since a run without it sets no font.
    CFormText& TextWithFonts(std::initializer_list<int16_t> fonts)
    {
        CFormText* text = Doc().AddNewText(0);
        text->runs.RemoveAll();
        for (const int16_t font : fonts) {
            text_data_record run{};
            run.flags = text_data_record::kSetsFont;
            run.fontNumber = font;
            text->runs.Add(run);
        }
        return *text;
    }
};

TEST_F(TurnedFonts, EachDistinctFontIsLookedUpOnce)
{
    CFormText& text = TextWithFonts({3, 3, 4, 3});
    text.fontOrientation = 1;
    std::vector<int> asked;
    // Stands in for the real font lookup: it notes the numbers in the order they are asked for and
    // answers with the number plus 10, so a replaced run can be recognised.
    const auto lookup = [&](int number, int code) {
        asked.push_back(number);
        EXPECT_EQ(code, 1);
        return number + 10;
    };
    frame_.m_Preferences.OptionWords[2] |= 1u << 23;  // the caller compacts
    // Set to 0 here so that the count below belongs to this call alone.
    view_.turns.deferredFontCompactions = 0;
    EXPECT_TRUE(RemapTextFontsToOrientation(nullptr, Doc(), &view_, text, lookup));
    // The four runs use two fonts, and the later runs in font 3 reuse the first answer.
    EXPECT_EQ(asked, (std::vector<int>{3, 4}));
    EXPECT_EQ(text.runs[0].fontNumber, 13);
    EXPECT_EQ(text.runs[1].fontNumber, 13);
    EXPECT_EQ(text.runs[2].fontNumber, 14);
    // One for the whole text, although two fonts were replaced.
    EXPECT_EQ(view_.turns.deferredFontCompactions, 1);
}

TEST_F(TurnedFonts, RunsAlreadyInTheOrientationStayAndNothingIsCompacted)
{
    CFormText& text = TextWithFonts({3});
    // Font 3 is given the orientation the text asks for, so there is nothing to look up. The
    // function then returns false, and no compaction is put off even though the preference is set.
    SetFontOrientationCode(Doc(), OrientationPosition(3), 2);
    text.fontOrientation = 2;
    int lookups = 0;
    frame_.m_Preferences.OptionWords[2] |= 1u << 23;
    view_.turns.deferredFontCompactions = 0;
    EXPECT_FALSE(RemapTextFontsToOrientation(nullptr, Doc(), &view_, text, [&](int n, int) {
        ++lookups;
        return n;
    }));
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(view_.turns.deferredFontCompactions, 0);
}

// A conditional box's branches and a box's rule fonts turn with it; the
// box's runs start in the first branch's font.
TEST_F(TurnedFonts, ADataBoxsBranchesAndRuleFontsTakeTheTurnedFonts)
{
    const auto run = [](int16_t font) {
        text_data_record r{};
        r.flags = text_data_record::kSetsFont;
        r.fontNumber = font;
        return r;
    };
    const auto lookup = [](int number, int) { return number + 10; };
    frame_.m_Preferences.OptionWords[2] |= 1u << 23;
    // The numbers the lookup hands out are marked as already turned to orientation 1. Without
    // this, a font replaced in one place and met again in another could be turned twice, 14
    // becoming 24.
    for (const int turned : {13, 14, 15, 16})
        SetFontOrientationCode(Doc(), OrientationPosition(turned), 1);

    CFormDataBox* conditional = Doc().AddNewDataBox(0);
    conditional->fontOrientation = 1;
    conditional->conditionalText = 1;
    conditional->runs.RemoveAll();
    conditional->runs.Add(run(3));
    // The runs shown in the window are kept apart from the box's own runs, so both must take the
    // new font and both are checked below.
    Doc().WindowMerged().Show(*conditional, conditional->runs);
    text_condition branch;
    branch.node_type = kNodeTextRuns;
    branch.text_runs.Create().Add(run(4));
    // Copied before the branch gets any children. The copy's font is then set to 5 while the
    // branch keeps 4, so the expected 15 and 14 show that the nested level is reached too.
    text_condition inner = branch;
    (*inner.text_runs)[0].fontNumber = 5;
    branch.children.Create().Add(inner);
    conditional->textConditions.Add(branch);
    EXPECT_TRUE(RemapDataBoxFontsToOrientation(nullptr, Doc(), &view_, *conditional, lookup));
    EXPECT_EQ((*conditional->textConditions[0].text_runs)[0].fontNumber, 14);
    EXPECT_EQ((*(*conditional->textConditions[0].children)[0].text_runs)[0].fontNumber, 15);
    EXPECT_EQ(ShownRuns(Doc(), *conditional)[0].fontNumber, 14);
    // 14 and not 13: in a conditional box the runs take the first branch's turned font, not the
    // turned form of their own font 3.
    EXPECT_EQ(conditional->runs[0].fontNumber, 14);

    CFormDataBox* ruled = Doc().AddNewDataBox(0);
    ruled->fontOrientation = 1;
    ruled->runs.RemoveAll();
    ruled->runs.Add(run(3));
    rcd_condition_tree own;
    own.node_type = kNodeFontFormat;
    own.font_number = 6;
    rcd_condition_tree current = own;
    // This child rule uses the font in force where it applies, so its stored number is not its own
    // choice and must stay 6 while the parent's becomes 16.
    current.use_current_font = -1;
    own.children.Create().Add(current);
    ruled->recordConditions.Add(own);
    EXPECT_TRUE(RemapDataBoxFontsToOrientation(nullptr, Doc(), &view_, *ruled, lookup));
    EXPECT_EQ(ruled->recordConditions[0].font_number, 16);
    EXPECT_EQ((*ruled->recordConditions[0].children)[0].font_number, 6) << "the box's own font, not this one";
    // Without conditional text the box's runs keep to their own font, so 3 becomes 13.
    EXPECT_EQ(ruled->runs[0].fontNumber, 13);
}

TEST_F(TurnedFonts, AFontWithoutATableEntryKeepsItsNumberAndIsMarkedUsed)
{
    // Starts with some text, so that the empty name afterwards shows that the function cleared it.
    CString name = u"x";
    EXPECT_EQ(GetOrientedFontNumber(7, 1, name, nullptr, Doc()), 7);
    EXPECT_TRUE(name.empty());
    // The number is handed back for use, so it has to be marked as used even though the table has
    // no entry behind it.
    EXPECT_TRUE(IsFontMarkedUsed(Doc().FontTable, 7));
}

TEST_F(TurnedFonts, APrinterFontTurnsToItsIdentifierForTheOrientation)
{
    // A printer font in slot 5, its portrait form named by its identifier.
    auto owned = std::make_unique<font_record>();
    // Taken before the owner is moved into the document's list. The record itself stays where it
    // is on the heap, so this reference and the slot's pointer remain valid.
    font_record& record = *owned;
    // The flags mark the record as a printer font and say which orientation it has so far: just
    // the one for code 1.
    record.flags = kFontPrinterTemplate | (1u << VariantIndexOfCode(1));
    record.variants[VariantIndexOfCode(1)].nameRecord =
        AddDictionaryName(Doc(), u"Arial12.5B-8UP", kDictFont, 1, true, false, true, false, 0, &record);
    Doc().Fonts.instantiated.push_front(std::move(owned));
    // The slot only points at the record; the list above owns it and has to keep it for as long as
    // the slot refers to it.
    Doc().FontTable.fontSlots[5] = &record;
    // The count must reach slot 5 for the number to be valid, but is never lowered if the table is
    // already longer.
    Doc().FontTable.fontCount = std::max<uint16_t>(Doc().FontTable.fontCount, 5);

    CString name;
    // Asks for another orientation than the one the record has, so a new number has to come back
    // together with the name made for it.
    const int turned = GetOrientedFontNumber(5, 2, name, nullptr, Doc());
    EXPECT_NE(turned, 5);
    const DecodedFontName decoded = DecodePrinterFontName(Doc(), name);
    // The name is decoded rather than compared as a whole: family, size and weight must survive
    // the turn, 12.5 points being 1250 in hundredths, while the orientation letter must no longer
    // be P.
    ASSERT_TRUE(decoded.decoded) << platform::Utf16ToUtf8(name);
    EXPECT_EQ(decoded.baseName, u"Arial");
    EXPECT_EQ(decoded.pointSize, 1250);
    EXPECT_TRUE(decoded.bold);
    EXPECT_NE(decoded.orientationLetter, u'P');

    // A printer font whose name does not decode keeps its number.
    record.variants[VariantIndexOfCode(1)].nameRecord =
        AddDictionaryName(Doc(), u"NOSIZE", kDictFont, 1, true, false, true, false, 0, &record);
    // Without a size in the name no turned form can be made, so 5 comes back. The name still held
    // the result of the earlier call and must be emptied.
    EXPECT_EQ(GetOrientedFontNumber(5, 2, name, nullptr, Doc()), 5);
    EXPECT_TRUE(name.empty());
}

}  // namespace
