// The view's text format commands on the selected text: alignment by the
// text's turn, a data box that may not take it, underline in the view's
// style, and lowered text on every run.

#include <gtest/gtest.h>

#include "app/FrameCommandIds.h"
#include "commands/FormatCommandIds.h"
#include "model/DocColorSlots.h"
#include "commands/ResolveStyledFont.h"
#include "model/font_record.h"
#include "richtext/TextLayoutRecords.h"
#include "richtext/TextUnderline.h"
#include "richtext/ui/CUnderlineOptions.h"
#include "model/CFormDataBox.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "view/TextCommandsFixture.h"

namespace {

class ViewFormatCommands : public TextCommandsFixture {
protected:
    // A font of a fixed family in the table at `number`.
    void AddFixedFont(int number, font_family_table* family, uint16_t hundredths, bool bold, bool italic,
                      uint32_t flags = 0)
    {
        auto& r = Doc().Fonts.instantiated.emplace_back(std::make_unique<font_record>());
        r->flags = flags | ((bold ? 11u : 5u) << kFontWeightShift);
        r->style = italic ? 1 : 0;
        r->pointSize = hundredths;
        r->family = family;
        Doc().FontTable.fontSlots[static_cast<size_t>(number)] = r.get();
        Doc().FontTable.fontCount = std::max<uint16_t>(Doc().FontTable.fontCount, static_cast<uint16_t>(number));
    }
};

TEST_F(ViewFormatCommands, AlignmentFollowsTheTurnAndADataBoxWithoutAColumnRefusesIt)
{
    CFormText* text = AddSelectedText({Run(u"alla", dravis_)});
    text->rotation = 3;
    Command(ID_ALIGN_LEFT);
    EXPECT_EQ(text->alignment, 4);
    EXPECT_EQ(text->direction, 1) << "vertical at a quarter turn";
    EXPECT_TRUE(Update(ID_ALIGN_LEFT).GetCheck() != 0);
    EXPECT_FALSE(Update(ID_ALIGN_RIGHT).GetCheck() != 0);
    Command(ID_ALIGN_RIGHT);
    EXPECT_EQ(text->alignment, 3);
    EXPECT_TRUE(Doc().IsModified());

    CFormDataBox* box = Doc().AddNewDataBox(0);
    ASSERT_NE(box, nullptr);
    view_.selectedKind = KindDataBox;
    view_.selectedObject = box;
    dialogs_.AnswerMessageBox(IDOK);
    Command(ID_ALIGN_CENTER);
    EXPECT_EQ(box->alignment, 0);
    ASSERT_EQ(dialogs_.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs_.MessageBoxes()[0].request.text,
              u"Data block must have a column width defined before alignments are permitted");
    EXPECT_FALSE(Update(ID_ALIGN_CENTER).IsEnabled());
    EXPECT_TRUE(Update(ID_ALIGN_LEFT).IsEnabled());
}

TEST_F(ViewFormatCommands, UnderlineTakesTheViewsStyleAndLoweredMarksEveryRun)
{
    CFormText* text = AddSelectedText({Run(u"all", dravis_), Run(u"la", 0)});
    // Double - Solid Line while underline is off: underlined, double.
    Command(ID_TOOLBAR_UNDERLINE_DOUBLESOLID);
    ASSERT_TRUE(text->underline);
    EXPECT_EQ(text->underline->flags & 1, 1u);
    for (const text_data_record& run : text->runs)
        EXPECT_NE(run.flags & text_data_record::kUnderlined, 0u);
    EXPECT_TRUE(Update(ID_UNDERLINE).GetCheck() != 0);
    EXPECT_TRUE(Update(ID_TOOLBAR_UNDERLINE_DOUBLESOLID).GetCheck() != 0);
    EXPECT_FALSE(Update(ID_TOOLBAR_UNDERLINE_SINGLESOLID).GetCheck() != 0);
    // A single solid style restyles the record in place.
    Command(ID_TOOLBAR_UNDERLINE_SINGLESOLID);
    EXPECT_EQ(text->underline->flags & 1, 0u);
    Command(ID_UNDERLINE);
    for (const text_data_record& run : text->runs)
        EXPECT_EQ(run.flags & text_data_record::kUnderlined, 0u);

    Command(ID_SUBSCRIPT);
    for (const text_data_record& run : text->runs)
        EXPECT_NE(run.flags & text_data_record::kSubscript, 0u);
    EXPECT_TRUE(Update(ID_SUBSCRIPT).GetCheck() != 0);
    Command(ID_SUBSCRIPT);
    for (const text_data_record& run : text->runs)
        EXPECT_EQ(run.flags & text_data_record::kSubscript, 0u);
}

// While a text is edited the commands go to the editor: the alignment
// chosen is stored with the text when the edit ends, and underlining gives
// the text a record in the view's style.
TEST_F(ViewFormatCommands, WhileEditingTheEditorTakesTheCommands)
{
    CFormText* text = AddSelectedText({Run(u"alla", dravis_)});
    text->displayRect = {100, 100, 600, 200};
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    ASSERT_TRUE(view_.inPlaceText.OpenEditorOver(*dc, Doc(), KindText, *text));
    Command(ID_ALIGN_CENTER);
    EXPECT_EQ(view_.textFormatting.pendingAlignment, 2);
    EXPECT_TRUE(Update(ID_ALIGN_CENTER).GetCheck() != 0);
    EXPECT_FALSE(Update(ID_ALIGN_LEFT).GetCheck() != 0);
    view_.inPlaceText.inPlaceEditor.SelectRange(0, -1, 0);
    Command(ID_TOOLBAR_UNDERLINE_DOUBLESOLID);
    ASSERT_TRUE(text->underline);
    EXPECT_EQ(text->underline->flags & 1, 1u);
    view_.inPlaceText.EndInPlaceTextEdit(*dc, Doc());
    EXPECT_EQ(text->alignment, 2);
    EXPECT_EQ(view_.textFormatting.pendingAlignment, 9);
}

// Bold restyles the selected text's font and the frame's state follows it;
// a size step changes the frame's size and the text's.
TEST_F(ViewFormatCommands, BoldAndSizeStepsGoToTheSelectedText)
{
    CFormText* text = AddSelectedText({Run(u"alla", dravis_)});
    frame_.m_CurrentFontName = u"Dravis";  // as the ribbon shows the selected text's font
    Command(ID_BOLD);
    EXPECT_TRUE(frame_.m_CurrentBold);
    EXPECT_TRUE(StyleOfFont(Doc(), text->runs[0].fontNumber).bold);
    EXPECT_TRUE(Update(ID_BOLD).GetCheck() != 0);
    Command(ID_BOLD);
    EXPECT_FALSE(frame_.m_CurrentBold);
    EXPECT_FALSE(StyleOfFont(Doc(), text->runs[0].fontNumber).bold);

    const int32_t size = frame_.m_CurrentFontSize;
    Command(ID_FONT_INCREASE);
    EXPECT_EQ(frame_.m_CurrentFontSize, size + 100);
    EXPECT_EQ(StyleOfFont(Doc(), text->runs[0].fontNumber).pointSize, size + 100);
    EXPECT_TRUE(Update(ID_FONT_DECREASE).IsEnabled());
}

// Underline Options sets the view's style; with underline off the text is
// underlined in it.
TEST_F(ViewFormatCommands, UnderlineOptionsSetTheViewsStyleAndUnderline)
{
    CFormText* text = AddSelectedText({Run(u"alla", dravis_)});
    dialogs_.OnDialog(CUnderlineOptions::IDD, [](platform::DialogDriver& d) {
        d.Click(CUnderlineOptions::kDoubleId);
        d.Type(CUnderlineOptions::kThicknessId, u"2");
        d.Click(IDOK);
    });
    Command(ID_TOOLBAR_UNDERLINE_OPTIONS);
    EXPECT_TRUE(view_.textFormatting.underlineDouble);
    EXPECT_EQ(view_.textFormatting.underlineThickness, 8);
    ASSERT_TRUE(text->underline);
    EXPECT_EQ(text->underline->flags & 1, 1u);
    EXPECT_NE(text->runs[0].flags & text_data_record::kUnderlined, 0u);
}

// Bold and italic are offered for a font that can show them: a fixed
// family only in the styles it has at that size, bold italic counting when
// the other style is on; a scaled printer font in every style.
TEST_F(ViewFormatCommands, BoldAndItalicAreOfferedInTheStylesTheFontsFamilyHas)
{
    auto& halden = Doc().Fonts.families.emplace_back(std::make_unique<font_family_table>());
    halden->name = u"Halden";
    AddFixedFont(200, halden.get(), 1200, false, false);
    AddFixedFont(201, halden.get(), 1200, false, true);
    AddFixedFont(202, halden.get(), 1000, true, false);  // bold only at 10 points
    CFormText* text = AddSelectedText({Run(u"alla", 200)});
    struct Case {
        const char* what;
        bool italicOn;
        bool boldOn;
        bool boldEnabled;
        bool italicEnabled;
    };
    const Case plain[] = {
        {"regular: italic only", false, false, false, true},
        {"with italic on, bold needs bold italic", true, false, false, true},
        {"with bold on, italic needs bold italic", false, true, false, false},
    };
    for (const Case& c : plain) {
        SCOPED_TRACE(c.what);
        frame_.m_CurrentItalic = c.italicOn;
        frame_.m_CurrentBold = c.boldOn;
        EXPECT_EQ(Update(ID_BOLD).IsEnabled(), c.boldEnabled);
        EXPECT_EQ(Update(ID_ITALIC).IsEnabled(), c.italicEnabled);
    }
    frame_.m_CurrentItalic = frame_.m_CurrentBold = false;
    EXPECT_FALSE(Update(ID_ITALIC).GetCheck() != 0);

    // A bold italic within a quarter point counts as the same size.
    AddFixedFont(203, halden.get(), 1210, true, true);
    frame_.m_CurrentItalic = true;
    EXPECT_TRUE(Update(ID_BOLD).IsEnabled());
    frame_.m_CurrentItalic = false;
    text->runs[0].fontNumber = 201;
    EXPECT_TRUE(Update(ID_ITALIC).GetCheck() != 0) << "checked by the text's own font";

    // A scaled printer font takes any style, unless the design is read-only
    // or the text is a barcode.
    AddFixedFont(204, nullptr, 1200, false, false, kFontPrinterTemplate);
    text->runs[0].fontNumber = 204;
    frame_.m_CurrentItalic = true;
    EXPECT_TRUE(Update(ID_BOLD).IsEnabled());
    frame_.m_ReadOnlyDesign = true;
    EXPECT_FALSE(Update(ID_BOLD).IsEnabled());
    frame_.m_ReadOnlyDesign = false;
    text->qrCode = 1;
    EXPECT_FALSE(Update(ID_BOLD).IsEnabled());
}

// The underline dialog's distance goes into the selected text's record, and
// with underlining on so does the colour chosen, in a slot of its own.
TEST_F(ViewFormatCommands, UnderlineOptionsKeepTheDistanceAndColourOfTheRecord)
{
    CFormText* text = AddSelectedText({Run(u"alla", dravis_, text_data_record::kUnderlined)});
    text->underline = NewUnderlineRecord(Doc(), UnderlineTemplateFor({}), 0);
    frame_.m_CurrentUnderline = true;
    CString shownDistance;
    dialogs_.OnDialog(CUnderlineOptions::IDD, [&](platform::DialogDriver& d) {
        shownDistance = d.Text(CUnderlineOptions::kDistanceId);
        d.Type(CUnderlineOptions::kDistanceId, u"9");
        d.Dialog().SendMessage(CUnderlineOptions::kColourChosen, 0, 0x0000FF);
        d.Click(IDOK);
    });
    Doc().SetModifiedFlag(false);
    Command(ID_TOOLBAR_UNDERLINE_OPTIONS);
    EXPECT_EQ(shownDistance, u"6");
    ASSERT_TRUE(text->underline);
    EXPECT_EQ(UnderlineDistance(*text->underline), 9);
    EXPECT_NE(text->underline->flags & 2, 0u);
    ColorReference slot;
    slot.slot = static_cast<uint8_t>(text->underline->colour & 0xFF);
    EXPECT_EQ(GetDocColorValue(Doc(), slot, false), 0x0000FFu);
    EXPECT_EQ(view_.textFormatting.underlineColour, 0x0000FFu);
    EXPECT_TRUE(Doc().IsModified());

    // Shown again from the record; OK without a change changes nothing.
    dialogs_.OnDialog(CUnderlineOptions::IDD, [&](platform::DialogDriver& d) {
        shownDistance = d.Text(CUnderlineOptions::kDistanceId);
        EXPECT_TRUE(d.IsEnabled(CUnderlineOptions::kColourWellId));
        d.Click(IDOK);
    });
    Doc().SetModifiedFlag(false);
    const uint32_t colour = text->underline->colour;
    Command(ID_TOOLBAR_UNDERLINE_OPTIONS);
    EXPECT_EQ(shownDistance, u"9");
    EXPECT_EQ(text->underline->colour, colour);
    EXPECT_FALSE(Doc().IsModified());
}

}  // namespace
