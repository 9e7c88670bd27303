/*
 * Checks the formatting rules of form texts and data boxes: alignment codes, raised and underlined
 * runs, line spacing, the fit of attached texts, and the underline and tab dialogs. Plain rules
 * run from tables of cases, while the other tests change a document or a text and read back its
 * records, the returned values and the messages shown. A dialog test queues its script and message
 * box answers on a headless host first, because DoModal plays them before it returns. Only then
 * are the dialog's members and the recorded message boxes compared.
 */
#include <gtest/gtest.h>

#include "colours/ColourConversions.h"

#include "colours/ui/CFOColorDialog.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "richtext/TextAlignment.h"
#include "model/TextRecordDefaults.h"
#include "richtext/ui/CUnderlineOptions.h"

namespace {

TEST(TextAlignment, CodesFollowTheRotation)
{
    // In these cases the flag is true exactly at rotations 1 and 3. There a code has a meaning
    // only together with its rotation: code 3 is Left at rotation 1 but Right at rotation 3, and
    // code 4 is the reverse. That is why the read-back below passes the rotation along with the
    // code.
    const struct {
        TextAlign align;
        int rotation;
        TextAlignmentCode code;
    } cases[] = {
        {TextAlign::Left, 0, {0, false}},   {TextAlign::Left, 2, {0, false}},   {TextAlign::Left, 1, {3, true}},
        {TextAlign::Left, 3, {4, true}},    {TextAlign::Right, 0, {1, false}},  {TextAlign::Right, 1, {4, true}},
        {TextAlign::Right, 3, {3, true}},   {TextAlign::Centre, 3, {2, true}},  {TextAlign::Justified, 0, {5, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlignmentCodeFor(c.align, c.rotation), c.code) << int(c.align) << " at " << c.rotation;
        // Read back, every code stands for the command that stored it.
        EXPECT_EQ(NormalisedAlignment(c.code.code, c.rotation), static_cast<int>(c.align));
    }
}

class TextFormat : public ModelFixture {};

TEST_F(TextFormat, DataBoxesWithoutAColumnRefuseAllButLeft)
{
    CFormDataBox box;
    CFormText text;
    // Rotation 3 turns Left into code 4 with direction 1, the same pair as {4, true} in the table
    // above.
    text.rotation = 3;
    EXPECT_TRUE(SetTextAlignment(Doc(), text, TextAlign::Left));
    EXPECT_EQ(text.alignment, 4);
    EXPECT_EQ(text.direction, 1);

    // Left is accepted even with no column record. The alignment is then set to 0 by hand, so that
    // the check after the refusal starts from a known value.
    EXPECT_TRUE(SetTextAlignment(Doc(), box, TextAlign::Left));
    box.alignment = 0;
    EXPECT_FALSE(SetTextAlignment(Doc(), box, TextAlign::Centre));
    EXPECT_EQ(box.alignment, 0);
    // The list has a single entry, so the refusal of Centre showed its message once and the two
    // accepted calls before it showed none.
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{15267}));

    // The record and its switch are both set before Right is tried; at the box's default rotation
    // Right is stored as code 1.
    box.columns = NewTextColumnRecord();
    box.columnWidthOn = 1;
    EXPECT_TRUE(SetTextAlignment(Doc(), box, TextAlign::Right));
    EXPECT_EQ(box.alignment, 1);
}

TEST_F(TextFormat, RaisedAndLoweredMarkEveryRun)
{
    CFormText text;
    // Two runs are needed to show that the mark reaches past the first one: the checks below look
    // at run 1 after setting and at run 0 after clearing.
    for (const char16_t* chars : {u"a", u"b"}) {
        text_data_record run;
        InitTextDataRecord(run, chars);
        text.runs.Add(run);
    }
    EXPECT_TRUE(SetRunsShifted(text, true, true));
    // The result tells whether a run changed, so repeating the same request gives false.
    EXPECT_FALSE(SetRunsShifted(text, true, true));
    EXPECT_TRUE(text.runs[1].flags & text_data_record::kSuperscript);
    EXPECT_FALSE(text.runs[1].flags & text_data_record::kSubscript);
    // With false as the last argument the mark is taken off again, which counts as a change and
    // returns true.
    EXPECT_TRUE(SetRunsShifted(text, true, false));
    EXPECT_EQ(text.runs[0].flags & text_data_record::kSuperscript, 0u);
}

TEST(UnderlineThickness, IsReadInQuarterPoints)
{
    // Quarters are cut off, not rounded: 2.999 is 11.996 quarters and gives 11, and 0.2 is 0.8
    // quarters and gives 0. Unreadable or empty text gives no value at all, which keeps it apart
    // from a thickness that comes to 0.
    const struct {
        const char16_t* text;
        std::optional<int> quarters;
    } cases[] = {
        {u"1.0", 4}, {u"0.25", 1}, {u"0.2", 0}, {u"14", 56}, {u"2.999", 11}, {u"abc", std::nullopt}, {u"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUnderlineOptions::QuarterPoints(c.text), c.quarters) << platform::Utf16ToUtf8(c.text);
}

TEST_F(TextFormat, ColourWellPicksTheUnderlineColourInTheColourDialog)
{
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    // The click on the well opens the colour dialog, so the second script runs to its own IDOK
    // inside the first one, before the outer dialog is confirmed.
    ui.OnDialog(CUnderlineOptions::IDD, [](platform::DialogDriver& d) {
          d.Click(CUnderlineOptions::kColourWellId);
          d.Click(IDOK);
      })
        .OnDialog(CFOColorDialog::IDD, [](platform::DialogDriver& d) {
            // The driver hands out the dialog by its base type. The cast holds because this script
            // is registered under the colour dialog's own id.
            static_cast<CFOColorDialog&>(d.Dialog()).SetCurrentColor(0x00FF00, CFOColorDialog::kFormRgb);
            d.Click(IDOK);
        });
    CUnderlineOptions dialog;
    // The colour flag has to be on before the dialog opens, since the well is disabled while the
    // colour check is off.
    dialog.m_ColourFlag = 1;
    // The dialog starts from another colour than the one the script picks, so 0x00FF00 afterwards
    // can only have come from the colour dialog.
    dialog.m_Colour = 0x0000FF;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_Colour, 0x00FF00u);
    EXPECT_TRUE(dialog.m_Changed);
}

// In a CMYK form a colour chosen in the well is kept as CMYK too.
TEST_F(TextFormat, UnderlineDialogConvertsAChosenColourForACmykForm)
{
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    // The script sends the well's message itself, with the colour as its last parameter, so no
    // colour dialog needs a script here.
    ui.OnDialog(CUnderlineOptions::IDD, [](platform::DialogDriver& d) {
        d.Dialog().SendMessage(CUnderlineOptions::kColourChosen, 0, 0x0000FF);
        d.Click(IDOK);
    });
    {
        CUnderlineOptions plain;
        EXPECT_EQ(plain.DoModal(), IDOK);
        EXPECT_EQ(plain.m_Cmyk, 255u) << "without CMYK Default the value stays";
    }
    // The bit must be set before the dialog object is built: m_CmykFlag is already 1 before
    // DoModal runs.
    GetWorkspace()->m_Preferences.OptionWords[2] |= 1u << 18;
    ui.OnDialog(CUnderlineOptions::IDD, [](platform::DialogDriver& d) {
        d.Dialog().SendMessage(CUnderlineOptions::kColourChosen, 0, 0x0000FF);
        d.Click(IDOK);
    });
    CUnderlineOptions dialog;
    EXPECT_EQ(dialog.m_CmykFlag, 1);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_Cmyk, RgbToCmyk(0x0000FF));
    // The checks above are EXPECTs, which let the test go on after a failure, so the bit is
    // cleared even when one of them fails.
    GetWorkspace()->m_Preferences.OptionWords[2] &= ~(1u << 18);
}

TEST_F(TextFormat, UnderlineDialogKeepsTheThicknessInRangeAndAsksBeforeDiscarding)
{
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    // The answers queued behind the script are used in order: OK for the two range messages, then
    // No for the question about discarding.
    ui.OnDialog(CUnderlineOptions::IDD, [](platform::DialogDriver& d) {
          EXPECT_EQ(d.Text(CUnderlineOptions::kThicknessId), u"1.0");
          EXPECT_FALSE(d.IsEnabled(CUnderlineOptions::kColourWellId));
          // A value outside the range is replaced by the nearest limit once its message is
          // answered: 20 becomes 14 and 0 becomes 0.5.
          d.Type(CUnderlineOptions::kThicknessId, u"20");
          EXPECT_EQ(d.Text(CUnderlineOptions::kThicknessId), u"14");
          d.Type(CUnderlineOptions::kThicknessId, u"0");
          EXPECT_EQ(d.Text(CUnderlineOptions::kThicknessId), u"0.5");
          d.Type(CUnderlineOptions::kThicknessId, u"0.25");
          // A colour chosen in the well ticks the colour check.
          d.Dialog().SendMessage(CUnderlineOptions::kColourChosen, 0, 0x0000FF);
          EXPECT_TRUE(d.IsEnabled(CUnderlineOptions::kColourWellId));
          // By now the dialog holds changes, so Cancel asks first. The answer No keeps it open
          // with the changes intact, and the IDOK that follows stores them.
          d.Click(CUnderlineOptions::kDoubleId).Select(CUnderlineOptions::kStyleId, 2).Click(IDCANCEL);
          d.Click(IDOK);  // No kept the dialog open
      })
        .AnswerMessageBox(IDOK)
        .AnswerMessageBox(IDOK)
        .AnswerMessageBox(IDNO);
    CUnderlineOptions dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // An ASSERT, because the lines below index the list and would read past its end if fewer boxes
    // had come up.
    ASSERT_EQ(ui.MessageBoxes().size(), 3u);
    // The message quotes the value as typed, not the limit that replaced it.
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, u"Value (20) outside of valid range (0.5 .. 14)");
    EXPECT_EQ(ui.MessageBoxes()[1].request.text, u"Value (0) outside of valid range (0.5 .. 14)");
    EXPECT_EQ(ui.MessageBoxes()[2].request.text, u"Discard changes made in dialog box?");
    // These values were entered before the refused Cancel, so they show that the question lost
    // nothing: Double gives type 1 and the third style entry gives 2.
    EXPECT_EQ(dialog.m_Type, 1);
    EXPECT_EQ(dialog.m_LineStyle, 2);
    EXPECT_EQ(dialog.m_Thickness, u"0.25");
    EXPECT_EQ(dialog.m_ColourFlag, 1);
    EXPECT_EQ(dialog.m_Colour, 0x0000FFu);
}

}  // namespace

#include "platform/ui/CPropertySheet.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/SheetDriver.h"
#include "richtext/ui/CTextTabsPage.h"

namespace {

// Converts the stops to UTF-8 in their stored order, so that one comparison checks both values and
// order and a mismatch prints as readable text.
std::vector<std::string> StopTexts(const CTextTabsPage& page)
{
    std::vector<std::string> texts;
    for (const CString& s : page.m_Stops)
        texts.push_back(platform::Utf16ToUtf8(s));
    return texts;
}

TEST_F(TextFormat, TabsPageKeepsStopsInOrderAndConvertsThemBetweenUnits)
{
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    CTextTabsPage page(&Doc());
    page.m_Stops = {u"1", u"3", u"5"};
    page.m_TabEveryMode = 0;
    // The result is the index of the stop to insert before: 2.5 goes before the 3 at index 1. A
    // stop already in the list gives -2, and one beyond the last gives -1, so both negative
    // results must be told apart before indexing.
    EXPECT_EQ(page.FindStopInsertIndex(u"2.5"), 1);
    EXPECT_EQ(page.FindStopInsertIndex(u"3"), -2);
    EXPECT_EQ(page.FindStopInsertIndex(u"9"), -1);

    // The script captures the page by reference and reads its members while the sheet is still
    // open, so each click must already have changed m_Stops.
    ui.OnSheet([&](platform::SheetDriver& s) {
        auto d = s.Page();
        EXPECT_FALSE(d.IsEnabled(CTextTabsPage::kLeaderedId));  // stops exclude leaders
        d.Type(CTextTabsPage::kPositionId, u"2.5").Click(CTextTabsPage::kAddId);
        d.Type(CTextTabsPage::kPositionId, u"3").Click(CTextTabsPage::kAddId);  // a duplicate: nothing
        EXPECT_EQ(StopTexts(page), (std::vector<std::string>{"1", "2.5", "3", "5"}));
        // The selected 1 updated to 4 moves between 3 and 5.
        d.Select(CTextTabsPage::kStopsId, 0).Type(CTextTabsPage::kPositionId, u"4").Click(CTextTabsPage::kUpdateId);
        EXPECT_EQ(StopTexts(page), (std::vector<std::string>{"2.5", "3", "4", "5"}));
        // The stops are converted from inches: 2.5 x 300 = 750, 3 x 300 = 900, 4 x 300 = 1200 and
        // 5 x 300 = 1500.
        d.Select(CTextTabsPage::kUnitId, 2);  // Dots at 300 per inch
        EXPECT_EQ(StopTexts(page), (std::vector<std::string>{"750", "900", "1200", "1500"}));
        for (int i = 0; i < 4; ++i)
            d.Select(CTextTabsPage::kStopsId, 0).Click(CTextTabsPage::kDeleteId);
        // The loop deletes index 0 each time because the remaining stops move up. With the list
        // empty the page is in mode 1, and leaders can be chosen again.
        EXPECT_TRUE(page.m_Stops.empty());
        EXPECT_EQ(page.m_TabEveryMode, 1);
        EXPECT_TRUE(d.IsEnabled(CTextTabsPage::kLeaderedId));
        // An interval of 0 cannot repeat, and typing it puts the mode back to 0.
        d.Type(CTextTabsPage::kTabEveryId, u"0");
        EXPECT_EQ(page.m_TabEveryMode, 0);
        // A CMYK form keeps a leader colour chosen in the well as CMYK too.
        page.m_CmykFlag = 1;
        page.SendMessage(0x465, 0, 0x0000FF);
        EXPECT_EQ(page.m_LeaderColour, 0x0000FFu);
        EXPECT_EQ(page.m_Cmyk, RgbToCmyk(0x0000FF));
        // The page has changes, so Cancel asks once; the queued Yes discards them and DoModal
        // returns IDCANCEL.
        s.Cancel();
    })
        .AnswerMessageBox(IDYES);
    CPropertySheet sheet(u"Options");
    // The sheet gets the address of a local. The page is declared before the sheet and so is
    // destroyed after it.
    sheet.AddPage(&page);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, u"Discard changes made in dialog box?");
}

}  // namespace

#include "platform/ui/CView.h"
#include "model/AttachedTextFit.h"

namespace {

TEST_F(TextFormat, AttachedTextsThatDoNotFitTheirBoxAreReportedHeightFirst)
{
    // The box is 100 by 100 dots in these cases. A text of 105 passes and one of 106 does not, so
    // five dots too many are tolerated. Height and width are judged separately and can give a
    // message each, while the waiver drops the height at rotation 1 and the width at rotation 0.
    const struct {
        const char* name;
        int width, height, rotation;
        bool waiver;
        int messages;
    } cases[] = {
        {"fits within the tolerance", 105, 105, 0, false, 0},
        {"six dots too tall", 100, 106, 0, false, 1},
        {"too tall and too wide", 200, 200, 0, false, 2},
        {"a vertical text's height is waived", 100, 200, 1, true, 0},
        {"a horizontal text's width is waived", 200, 100, 0, true, 0},
    };
    for (const auto& c : cases) {
        // The host collects messages across calls, so the list is emptied for each case to make
        // its size comparable with the result.
        host_.shown.clear();
        EXPECT_EQ(CheckAttachedTextFit(Doc(), c.width, c.height, 100, 100, u"Horizontal text", c.rotation, c.waiver,
                                       nullptr),
                  c.messages)
            << c.name;
        EXPECT_EQ(host_.shown.size(), static_cast<size_t>(c.messages)) << c.name;
    }
    host_.shown.clear();
    CheckAttachedTextFit(Doc(), 300, 300, 100, 100, u"Vertical text", 0, false, nullptr);
    ASSERT_EQ(host_.shown.size(), 2u);
    EXPECT_NE(platform::Utf16ToUtf8(host_.shown[0].text).find("Vertical text attached to box of height"),
              std::string::npos);
    EXPECT_NE(platform::Utf16ToUtf8(host_.shown[1].text).find("of width"), std::string::npos);

    // In design with data the check is quiet; an output run reports it.
    CView view;
    // The document is given the address of a local view, which is why it is detached again at the
    // end of the test, before the view goes out of scope.
    Doc().SetFirstView(&view);
    Doc().DataSettings.dataFileName = u"addresses.csv";
    EXPECT_EQ(CheckAttachedTextFit(Doc(), 100, 106, 100, 100, u"Horizontal text", 0, false, nullptr), 0);
    Doc().InOutputRun = 1;
    EXPECT_EQ(CheckAttachedTextFit(Doc(), 100, 106, 100, 100, u"Horizontal text", 0, false, nullptr), 1);
    Doc().InOutputRun = 0;
    Doc().SetFirstView(nullptr);
}

}  // namespace

#include "richtext/LineSpacing.h"

namespace {

TEST(LineSpacing, DistancesAreClassifiedWithinTheTolerance)
{
    // At this base 60000 is one and a half lines, code 1, and 100000 is two and a half, code 5;
    // 70000 matches no entry and gives 7. The tolerance shrinks with the number of lines: 60999 is
    // 999 off and still passes with 10 lines but not with 11, where 60400 does. A distance of 0
    // counts as single spacing.
    const int32_t base = 40000;  // internal units
    const struct {
        int32_t distance;
        int lines;
        int code;
    } cases[] = {
        {0, 1, 0},          {40900, 1, 0},      {60000, 1, 1},      {60999, 10, 1},     {60999, 11, 7},
        {60400, 11, 1},     {80000, 3, 2},      {100000, 3, 5},     {120000, 3, 6},     {70000, 3, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyLineSpacing(base, c.distance, LineSpacingTolerance(c.lines)), c.code)
            << c.distance << " with " << c.lines << " lines";
    // Codes and list positions differ: code 5 stands at index 3, where the entries below have "2,5
    // Lines".
    EXPECT_EQ(LineSpacingComboIndex(5), 3);
    EXPECT_EQ(LineSpacingComboIndex(7), 5);
    // The character passed in becomes the decimal mark of the entries.
    EXPECT_EQ(LineSpacingEntries(u',')[1], u"1,5 Lines");
    EXPECT_EQ(LineSpacingEntries(u',')[3], u"2,5 Lines");
    EXPECT_EQ(LineSpacingEntries(u'.')[1], u"1.5 Lines");
}

}  // namespace

#include "model/TextParagraphRecords.h"
#include "richtext/TextUnderline.h"

namespace {

TEST_F(TextFormat, UnderliningInAStyleMakesItsRecordOnce)
{
    CFormText text;
    text_data_record run;
    InitTextDataRecord(run, u"under");
    text.runs.Add(run);

    // "Double - Solid Line" while underline is off: the text is underlined double.
    const UnderlineStyle doubleSolid{true, 0, 4};
    EXPECT_TRUE(UnderlineText(Doc(), text, true, doubleSolid));
    // The text started without an underline record, so the call must have made one; the ASSERT
    // guards the dereferences below.
    ASSERT_TRUE(text.underline);
    EXPECT_EQ(text.underline->flags, 1u);  // double, no colour
    EXPECT_EQ(text.underline->value4, 4u);
    EXPECT_EQ(text.underline->value14, 6u);  // the distance
    EXPECT_TRUE(text.runs[0].flags & text_data_record::kUnderlined);

    // The record already has this style, so applying it again reports no change. The next style
    // differs in two parts: single instead of double clears flags, and the 2 goes to value2.
    EXPECT_FALSE(ApplyUnderlineStyle(*text.underline, doubleSolid));
    EXPECT_TRUE(ApplyUnderlineStyle(*text.underline, {false, 2, 4}));
    EXPECT_EQ(text.underline->flags, 0u);
    EXPECT_EQ(text.underline->value2, 2u);

    EXPECT_TRUE(UnderlineText(Doc(), text, false, doubleSolid));
    EXPECT_FALSE(text.runs[0].flags & text_data_record::kUnderlined);
}

}  // namespace
