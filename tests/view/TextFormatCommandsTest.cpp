// The text commands: selection tests, the case of a group's texts, marked
// runs joined again, Remove Wrapping and Remove Paragraph Markers, and the
// selection's line spacing.

#include <fstream>

#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "model/FontLookup.h"
#include "fonts/MeasuredFontFixture.h"
#include "model/TextRecordDefaults.h"
#include "view/SelectionColoursFixture.h"
#include "view/TextFormatCommands.h"

namespace {

// Adds a run builder to the shared command fixture. Its flags are passed straight through, so a
// test can mark a run as split off by wrapping or as ending a line.
class TextFormatCommands : public FormatCommands {
protected:
    static text_data_record Run(const char16_t* words, uint32_t flags)
    {
        text_data_record run;
        run.text = words;
        run.flags = flags;
        run.length = static_cast<uint16_t>(run.text.size());
        run.lengthPlus1 = static_cast<uint16_t>(run.length + 1);
        return run;
    }
};

// A run marked kSoftLineEnd is joined to the one before it. "two " goes into "one ", making 4 + 4
// = 8 characters; "three" sets a colour, so it stays apart and only loses its mark; "four" has no
// look of its own and joins "three".
TEST_F(TextFormatCommands, MarkedRunsJoinUnlessTheyCarryTheirOwnLook)
{
    using R = text_data_record;
    CFormText& text = Text(100, 100, u"one ");
    // The hard line end sits on the run that disappears, so joining has to move it to the run that
    // takes the words.
    text.runs.Add(Run(u"two ", R::kSoftLineEnd | R::kHardLineEnd));
    text.runs.Add(Run(u"three", R::kSoftLineEnd | R::kSetsColour | R::kHardLineEnd));
    text.runs.Add(Run(u"four", R::kSoftLineEnd));
    // This record holds no widths and no indentation, so nothing keeps it alive once the runs are
    // joined and it is removed with the column switch.
    text.columns = NewTextColumnRecord();
    text.columnWidthOn = 1;
    EXPECT_TRUE(RejoinMarkedRuns(Doc().WindowMerged(), text, false));
    ASSERT_EQ(text.runs.GetSize(), 2);
    EXPECT_EQ(text.runs[0].text, u"one two ");
    EXPECT_EQ(text.runs[0].length, 8);
    EXPECT_TRUE(text.runs[0].flags & R::kHardLineEnd) << "the line end goes with the joined run";
    EXPECT_EQ(text.runs[1].text, u"threefour");
    EXPECT_FALSE(text.runs[1].flags & R::kSoftLineEnd) << "a run that stays apart drops its mark";
    EXPECT_FALSE(text.columns);
    EXPECT_EQ(text.columnWidthOn, 0);
}

// The indentation flag is what saves the record here: its width list is emptied, but the record
// itself remains, unlike the plain one in the test above.
TEST_F(TextFormatCommands, AnIndentedColumnRecordStaysWithItsColumnsEmptied)
{
    CFormText& text = Text(100, 100, u"one ");
    text.columns = NewTextColumnRecord();
    text.columns->flags |= text_column_record::kIndentation;
    text.columns->widths.Add(Dots(500));
    text.columnWidthOn = 1;
    RejoinMarkedRuns(Doc().WindowMerged(), text, false);
    ASSERT_TRUE(text.columns);
    EXPECT_EQ(text.columns->widths.GetSize(), 0);
}

// The text has one run and no column, so the command must leave neither an undo step nor a
// modified document.
TEST_F(TextFormatCommands, RemoveWrappingOnATextThatDoesNotWrapDoesNothing)
{
    CFormText& text = Text(100, 100, u"one");
    Select(&text, KindText);
    Command(ID_REMOVE_WRAPPING);
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(Doc().IsModified());
}

// The command switches wrapping on and creates the column record. As that record has no width the
// first time, the user gets one message; after a width has been entered through the column dialog,
// the same command runs silently.
TEST_F(TextFormatCommands, RemoveParagraphMarkersWrapsTheTextAndAsksForAColumnWidth)
{
    GiveDocumentMeasuredFont(Doc());
    CFormText& text = Text(100, 100, u"one");
    text.runs[0].flags |= text_data_record::kSetsFont;
    // Font 1 is the measured font put into the document above, so the run can be measured when it
    // wraps.
    text.runs[0].fontNumber = 1;
    text.runs[0].flags |= text_data_record::kHardLineEnd;
    text.runs.Add(Run(u"two", 0));
    Select(&text, KindText);
    Command(ID_REMOVE_PARAGRAPH_MARKERS);
    EXPECT_EQ(text.columnWidthOn, 1);
    ASSERT_TRUE(text.columns);
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].text, u"A column width needs to be defined for word wrapping; see Format Text > Column");
    EXPECT_TRUE(Doc().IsModified());

    // Emptied so that the check at the end sees only messages from the second command.
    host_.shown.clear();
    Type(ID_FORMAT_COLUMN, u"600");
    Command(ID_REMOVE_PARAGRAPH_MARKERS);
    EXPECT_TRUE(host_.shown.empty());
}

// The box between the two texts is passed over. Title case also lowers the other letters and
// starts a word after a hyphen, so "SECOND-HALF" becomes "Second-Half".
TEST_F(TextFormatCommands, CaseOfAGroupChangesItsTextsOnly)
{
    CFormText& first = Text(100, 100, u"first words");
    CFormText& second = Text(100, 400, u"SECOND-HALF text");
    CFormBox& box = Box(100, 700, 200, 100);
    Group({{&first, KindText}, {&box, KindBox}, {&second, KindText}});
    Command(ID_TEXT_TITLE_CASE);
    EXPECT_EQ(first.runs[0].text, u"First Words");
    EXPECT_EQ(second.runs[0].text, u"Second-Half Text");
    EXPECT_TRUE(CanUndo());
}

// The tests depend on the kind selected and on the barcode fields. A text with qrCode set is still
// a text, but its case and paragraph commands are disabled until the field is 0 again.
TEST_F(TextFormatCommands, SelectionTestsByKind)
{
    CFormText& text = Text(100, 100, u"one");
    CFormBox& box = Box(100, 400, 200, 100);
    Select(&box, KindBox);
    EXPECT_FALSE(view_.textFormatting.SelectionHasTextKind());
    EXPECT_TRUE(view_.textFormatting.SelectionHasBorderKind());
    EXPECT_FALSE(view_.textFormatting.SelectionCanBeTied());
    Select(&text, KindText);
    EXPECT_TRUE(view_.textFormatting.SelectionHasTextKind());
    EXPECT_TRUE(view_.textFormatting.SelectionCanBeTied());
    EXPECT_TRUE(view_.textFormatting.SelectionCanRotate());
    EXPECT_FALSE(view_.textFormatting.SelectionIsBarcodeText());
    text.qrCode = 1;
    EXPECT_TRUE(view_.textFormatting.SelectionIsBarcodeText());
    EXPECT_FALSE(Updated(ID_TEXT_CHANGE_CASE).IsEnabled());
    EXPECT_FALSE(Updated(ID_FORMAT_PARAGRAPH).IsEnabled());
    text.qrCode = 0;
    EXPECT_TRUE(Updated(ID_TEXT_CHANGE_CASE).IsEnabled());
    Group({{&box, KindBox}, {&text, KindText}});
    EXPECT_TRUE(view_.textFormatting.GroupHasTextKind());
}

// Only a change leaves an undo step: switching off a spacing that is already off is ignored. A
// stored spacing of 90000 comes back unrounded.
TEST_F(TextFormatCommands, LineSpacingIsStoredOnceAndReadBackInItsUnit)
{
    CFormText& text = Text(100, 100, u"one");
    Select(&text, KindText);
    int32_t height = 0, spacing = 0;
    uint32_t unit = 0;
    view_.textFormatting.SetSelectionLineSpacing(false, 0);
    EXPECT_FALSE(CanUndo()) << "switching off what is off does nothing";
    view_.textFormatting.SetSelectionLineSpacing(true, 90000);
    EXPECT_EQ(text.customLineSpacingOn, 1);
    EXPECT_TRUE(CanUndo());
    view_.textFormatting.GetSelectionLineSpacing(height, spacing, unit);
    EXPECT_EQ(spacing, 90000);
    // UnitDot300 is expected as it stands if it does not come after UnitPoint in the unit order;
    // otherwise the form unit of the preferences is expected.
    EXPECT_EQ(unit, static_cast<uint32_t>(UnitDot300 <= UnitPoint ? UnitDot300 : frame_.m_Preferences.FormUnit()));

    // Without a selection the height is 0 and the spacing -1, a value that cannot be taken for a
    // real spacing.
    Select(nullptr, KindNone);
    view_.textFormatting.GetSelectionLineSpacing(height, spacing, unit);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(spacing, -1);
}

// The preference chooses the kind and each call toggles it. Type 5 sets qrCode with its starting
// values and clears pdf417, so one kind is on at a time; the second call clears qrCode again.
TEST_F(TextFormatCommands, AQuickBarcodeKindSwitchesOnAloneAndOffAgain)
{
    CFormText& text = Text(100, 100, u"DATA");
    text.pdf417 = 1;
    Select(&text, KindText);
    frame_.m_Preferences.QuickkeyBarcodeType = 5;
    view_.textFormatting.ApplyQuickBarcode(Doc());
    EXPECT_EQ(text.qrCode, 1);
    EXPECT_EQ(text.pdf417, 0);
    EXPECT_EQ(text.qrScale, 100);
    EXPECT_EQ(text.qrVersion, 40);
    EXPECT_EQ(text.word59, 0xFFFF);
    view_.textFormatting.ApplyQuickBarcode(Doc());
    EXPECT_EQ(text.qrCode, 0);
    frame_.m_Preferences.QuickkeyBarcodeType = 2;
    // Given a value beforehand to show that switching on overwrites the mode with 4 and does not
    // keep an earlier one.
    text.maxiCodeMode = 2;
    view_.textFormatting.ApplyQuickBarcode(Doc());
    EXPECT_EQ(text.maxiCode, 1);
    EXPECT_EQ(text.maxiCodeMode, 4);
    EXPECT_EQ(view_.textFormatting.quickBarcodeType, 2);
}

// Three runs become two: "TWO" carries the wrap mark and joins "ONE", while "THREE" has its own
// font and colour and stays apart. Afterwards its font and colour flags are cleared, and the first
// run sets the printer font for the whole code.
TEST_F(TextFormatCommands, ANewQrCodeRejoinsItsRunsAndTakesTheDefaultPrinterFont)
{
    std::ofstream(Path("Arial.afm")) << "StartFontMetrics 4.1\nFontName Arial\nWeight Medium\n"
                                     << "FontBBox -50 -210 1000 790\nStartCharMetrics 1\n"
                                     << "C 32 ; WX 250 ; N space ;\nEndCharMetrics\nEndFontMetrics\n";
    {
        // Held in its own block so that it is gone before the barcode is applied.
        AcceptingType1Fonts accepting(frame_, window_, Doc());
        ASSERT_TRUE(ReadAfmFile(Doc(), WidePath("Arial.afm"), nullptr, false));
    }
    CFormText& text = Text(100, 100, u"ONE");
    // A run that wrapping split off, and one in its own font and colour.
    text_data_record wrapped;
    wrapped.text = u"TWO";
    wrapped.flags = text_data_record::kSoftLineEnd;
    text.runs.Add(wrapped);
    text_data_record own;
    own.text = u"THREE";
    own.flags = text_data_record::kSetsFont | text_data_record::kSetsColour;
    own.fontNumber = 1;
    own.colour = 2;
    text.runs.Add(own);
    Select(&text, KindText);
    frame_.m_Preferences.QuickkeyBarcodeType = 5;

    view_.textFormatting.ApplyQuickBarcode(Doc());
    ASSERT_EQ(text.qrCode, 1);
    ASSERT_EQ(text.runs.GetSize(), 2);
    EXPECT_EQ(text.runs[0].text, u"ONETWO");
    EXPECT_EQ(text.runs[1].flags & (text_data_record::kSetsFont | text_data_record::kSetsColour), 0u);
    ASSERT_TRUE(text.runs[0].SetsFont());
    // Run font numbers count from 1, but this lookup takes an index from 0, hence the subtraction.
    EXPECT_TRUE(FontMatchesName(u"Arial12-L", Doc(), text.runs[0].fontNumber - 1));

    // Switched off again: the runs keep what they have.
    const int font = text.runs[0].fontNumber;
    // Switching off clears the barcode field only; the font given to the runs is not taken back.
    view_.textFormatting.ApplyQuickBarcode(Doc());
    EXPECT_EQ(text.qrCode, 0);
    EXPECT_EQ(text.runs[0].fontNumber, font);
}

}  // namespace
