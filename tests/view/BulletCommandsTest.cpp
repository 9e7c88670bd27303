// Bullets and numbering of a selected text: toggled on and off, restyled,
// and the menus' check marks.

#include <gtest/gtest.h>

#include "model/FontLookup.h"
#include "model/CFormText.h"
#include "view/TextCommandsFixture.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"

namespace {

using R = text_data_record;

// Applies bullet and numbering commands to a selected text and checks the runs, the font in
// effect, the indent and the menu state. Styles 0 to 6 are symbols and 7 to 10 numbers; the frame
// keeps the active style and the last numbering style, which the two list toggles use. A text
// stores its style plus one in `bulletDefinition`. Taking bullets off must give back the look of
// the text, so tests compare effective formatting before and after.
class BulletCommands : public TextCommandsFixture {
protected:
    // Three paragraphs: the first with its own colour, the second without a
    // font of its own.
    CFormText* ThreeParagraphs()
    {
        // A hard line end closes a paragraph, and font 0 stands for a run that sets none. "Two"
        // thus relies on the font carried over from "One", which a bullet in another font would
        // disturb.
        CFormText* text = AddSelectedText({Run(u"One", dravis_, R::kHardLineEnd, 3), Run(u"Two", 0, R::kHardLineEnd),
                                           Run(u"Three", dravis_)});
        // Differs from the 0 that bulleting sets, so the change of alignment can be seen.
        text->alignment = 2;
        return text;
    }

    CString FontName(int number)
    {
        // Gives "?" when the number has no font, so a failed lookup shows up as a readable
        // mismatch.
        FontNameOfNumber name;
        return GetFontNameByIndex(Doc(), number, name, false, false) ? name.name : CString(u"?");
    }

    // Each run's text with the font in effect and its colour.
    struct Shown {
        CString text;
        int font;
        uint32_t colour;
        // Compares text, font and colour member by member, which lets whole vectors be compared.
        bool operator==(const Shown&) const = default;
    };
    // The font carries on from run to run, beginning with 1, while a run that sets no colour
    // counts as 0. "Two" is therefore listed with the font of "One", whether it inherits that font
    // or sets it itself.
    static std::vector<Shown> Effective(const CFormText& text)
    {
        std::vector<Shown> shown;
        int font = 1;
        for (const R& run : text.runs) {
            if (run.SetsFont())
                font = run.fontNumber;
            shown.push_back({run.text, font, run.SetsColour() ? run.colour : 0u});
        }
        return shown;
    }
};

TEST_F(BulletCommands, SymbolBulletsGoBeforeEveryParagraphAndComeOffAgain)
{
    CFormText* text = ThreeParagraphs();
    const std::vector<Shown> before = Effective(*text);
    // Style 0 is the filled circle, so the toggle below puts that symbol on and the definition
    // becomes 1.
    frame_.m_BulletActive = 0;
    Command(ID_BULLETED_LIST);

    const CString bullet{char16_t(0x6C), u' '};
    // Each bullet is a run of its own because its font differs. Bullets stand at the even indexes
    // and the paragraphs' texts at the odd ones, which the index checks below build on.
    EXPECT_EQ(Texts(*text), (std::vector<CString>{bullet, u"One", bullet, u"Two", bullet, u"Three"}));
    EXPECT_EQ(FontName(text->runs[0].fontNumber), u"Wingdings12-P");
    EXPECT_EQ(text->runs[0].flags & (R::kSetsFont | R::kSoftLineEnd), R::kSetsFont | R::kSoftLineEnd);
    EXPECT_TRUE(text->runs[0].SetsColour()) << "the bullet takes its paragraph's colour";
    EXPECT_EQ(text->runs[0].colour, 3u);
    EXPECT_FALSE(text->runs[2].SetsColour());
    // The paragraph without a font keeps the one in effect before the bullet.
    EXPECT_EQ(text->runs[3].fontNumber, dravis_);
    EXPECT_TRUE(text->bulleted);
    EXPECT_EQ(text->bulletDefinition, 1);
    EXPECT_EQ(text->alignment, 0);
    // The indent lives in the column record, so the test stops here if there is none to read.
    ASSERT_TRUE(text->columns);
    EXPECT_NE(text->columns->flags & text_column_record::kIndentation, 0);
    EXPECT_LT(text->columns->indentation.value, 0) << "a hanging indent as wide as the bullet";
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Update(ID_BULLETED_LIST).GetCheck(), 1);
    EXPECT_FALSE(Update(ID_NUMBERED_LIST).IsEnabled()) << "numbering is off while symbols are on";
    EXPECT_EQ(Update(ID_BULLET_FILLED_CIRCLE).GetCheck(), 1);
    EXPECT_EQ(Update(ID_BULLETS_NONE_NUMBERS).GetCheck(), 1);
    EXPECT_EQ(Update(ID_BULLETS_NONE_SYMBOLS).GetCheck(), 0);

    Command(ID_BULLETED_LIST);
    // Compares the effective look and not the raw runs, since "Two" was given an explicit font
    // while the bullets were on.
    EXPECT_EQ(Effective(*text), before);
    EXPECT_FALSE(text->bulleted);
    EXPECT_EQ(text->columns->flags & text_column_record::kIndentation, 0);
    EXPECT_EQ(text->alignment, 0) << "the alignment stays left";
}

TEST_F(BulletCommands, SymbolsRestyledAsNumbersNumberTheParagraphsFromOne)
{
    CFormText* text = ThreeParagraphs();
    const std::vector<Shown> before = Effective(*text);
    frame_.m_BulletActive = 3;
    Command(ID_BULLETED_LIST);
    Command(ID_NUMBERING_DIGITS);
    // When symbols are restyled, the number is expected at the head of the paragraph's own text.
    // Numbering started directly, as in the next test, is expected in a run of its own.
    EXPECT_EQ(Texts(*text), (std::vector<CString>{u"1. One", u"2. Two", u"3. Three"}));
    EXPECT_EQ(text->bulletDefinition, 8);
    EXPECT_EQ(frame_.m_LastNumberStyle, 7);
    EXPECT_EQ(frame_.m_BulletActive, 3) << "the current style comes back after the command";
    EXPECT_EQ(Update(ID_NUMBERED_LIST).GetCheck(), 1);
    EXPECT_EQ(Update(ID_NUMBERING_DIGITS).GetCheck(), 1);

    // Numbers have their own "none" entry, which must restore the same look as switching symbols
    // off.
    Command(ID_BULLETS_NONE_NUMBERS);
    EXPECT_EQ(Effective(*text), before);
}

TEST_F(BulletCommands, NumberingStylesWriteTheirNumbersAndTheToggleTakesTheLastStyle)
{
    struct Case {
        UINT command;
        const char16_t* first;
        const char16_t* second;
    } const cases[] = {{ID_NUMBERING_UPPER, u"A. ", u"B. "}, {ID_NUMBERING_LOWER, u"a. ", u"b. "},
                       {ID_NUMBERING_ROMAN, u"i. ", u"ii. "}};
    for (const Case& c : cases) {
        CFormText* text = ThreeParagraphs();
        Command(c.command);
        // Stops before the indexing below if a number did not get its own run: three numbers and
        // three texts make six.
        ASSERT_EQ(text->runs.GetSize(), 6);
        EXPECT_EQ(text->runs[0].text, c.first);
        EXPECT_EQ(text->runs[2].text, c.second);
        EXPECT_EQ(text->runs[0].fontNumber, dravis_) << "numbers are written in the paragraph's font";
        // The toggle removes numbering of whichever style is on, without a need to know which one
        // was chosen.
        Command(ID_NUMBERED_LIST);
        EXPECT_EQ(Texts(*text), (std::vector<CString>{u"One", u"Two", u"Three"}));
    }
    // The numbered list toggle starts the last numbering style.
    CFormText* text = ThreeParagraphs();
    // The last case of the loop was the roman style, so the toggle starts it again and the third
    // paragraph, at index 4, gets "iii. ".
    Command(ID_NUMBERED_LIST);
    EXPECT_EQ(text->runs[4].text, u"iii. ");
}

TEST_F(BulletCommands, RemovingNumbersKeepsTheTextOfAParagraphOfSeveralRuns)
{
    // "2024 plans" begins with a digit: only the number put before it goes.
    CFormText* text = AddSelectedText({Run(u"Dear ", dravis_), Run(u"John", dravis_, R::kHardLineEnd),
                                       Run(u"2024 plans", dravis_)});
    // Goes through symbols first, so the numbers come from restyling. The paragraph made of "Dear
    // " and "John" must get one number, before its first run.
    Command(ID_BULLETED_LIST);
    Command(ID_NUMBERING_DIGITS);
    EXPECT_EQ(Texts(*text), (std::vector<CString>{u"1. Dear ", u"John", u"2. 2024 plans"}));
    // The symbols' "none" entry takes numbers off as well. It must remove just "2. " and leave the
    // digits of "2024" alone.
    Command(ID_BULLETS_NONE_SYMBOLS);
    EXPECT_EQ(Texts(*text), (std::vector<CString>{u"Dear ", u"John", u"2024 plans"}));
}

TEST_F(BulletCommands, NothingHappensWhileEditingInPlaceOrWithoutAText)
{
    CFormText* text = ThreeParagraphs();
    // The command must do nothing while the text is open for editing, so the three runs stay as
    // they are.
    view_.editingInPlace = true;
    Command(ID_BULLETED_LIST);
    EXPECT_FALSE(text->bulleted);
    EXPECT_EQ(text->runs.GetSize(), 3);
    view_.editingInPlace = false;

    // Object and kind are cleared together so that the view never holds a kind without its object.
    view_.selectedObject = nullptr;
    view_.selectedKind = KindNone;
    EXPECT_FALSE(Update(ID_BULLETED_LIST).IsEnabled());
    EXPECT_EQ(view_.textFormatting.GetSelectionBulletStyle(), 7) << "no text: the last numbering style";
}

TEST_F(BulletCommands, BulletCommandsMapToTheirStyles)
{
    EXPECT_EQ(ViewTextFormatting::BulletStyleOfCommand(ID_BULLET_FILLED_CIRCLE), 0);
    EXPECT_EQ(ViewTextFormatting::BulletStyleOfCommand(ID_BULLET_CHECK), 6);
    EXPECT_EQ(ViewTextFormatting::BulletStyleOfCommand(ID_NUMBERING_DIGITS), 7);
    EXPECT_EQ(ViewTextFormatting::BulletStyleOfCommand(ID_NUMBERING_ROMAN), 10);
    // The list toggle names no style of its own, hence -1; its style comes from the frame's state.
    EXPECT_EQ(ViewTextFormatting::BulletStyleOfCommand(ID_BULLETED_LIST), -1);
}

}  // namespace
