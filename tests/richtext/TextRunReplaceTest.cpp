/*
 * Checks the replacement of a found word that may lie across several text runs, once in a text
 * object of the document and once through a list of run pointers. The new text is dealt out over
 * the runs the match covered, so the runs keep their number, order and flags while their texts and
 * lengths change. The document's change count and modified flag show whether a call counted as a
 * change.
 */
#include "richtext/ReplaceWordInRuns.h"
#include "richtext/TextRunReplace.h"
#include "model/ModelFixture.h"
#include "model/text_data_record.h"

namespace {

text_data_record MakeRun(std::u16string_view text, uint32_t flags = 0)
{
    text_data_record run;
    run.flags = flags;
    run.text = CString(text);
    run.length = static_cast<uint16_t>(text.size());
    run.lengthPlus1 = static_cast<uint16_t>(text.size() + 1);
    return run;
}

// The tests use this bit as a mark that has to stay with its run.
constexpr uint32_t kBold = text_data_record::kSetsFont;

class TextRunReplace : public ModelFixture {
protected:
    CFormText& Text(std::initializer_list<text_data_record> runs)
    {
        CFormText* text = Doc().AddNewText(0);
        for (const text_data_record& run : runs)
            text->runs.Add(run);
        // Cleared last, so that a mark found later comes from the replacement and not from the
        // setup.
        Doc().SetModifiedFlag(false);
        Doc().Modified = 0;
        return *text;
    }
    static std::vector<CString> Texts(const OCArray<text_data_record>& runs)
    {
        std::vector<CString> texts;
        for (int i = 0; i < runs.GetSize(); ++i)
            texts.push_back(runs[i].text);
        return texts;
    }
};

TEST_F(TextRunReplace, ObjectRunsKeepTheirPlacesAndLengths)
{
    // "cat" starts at position 2 of "a ca" and ends in the next run: "do" replaces the "ca" of the
    // first, "g" the "t" of the second. An empty replacement for "bc" takes one character from
    // each run and removes neither.
    struct Case {
        std::vector<text_data_record> runs;
        int run, position;
        std::u16string_view found, replacement;
        std::vector<CString> expected;
    } const cases[] = {
        {{MakeRun(u"the colour red")}, 0, 4, u"colour", u"color", {u"the color red"}},
        {{MakeRun(u"a ca", kBold), MakeRun(u"t sat")}, 0, 2, u"cat", u"dog", {u"a do", u"g sat"}},
        {{MakeRun(u"I x"), MakeRun(u" end")}, 0, 2, u"x", u"you", {u"I you", u" end"}},
        {{MakeRun(u"ab", kBold), MakeRun(u"cd")}, 0, 1, u"bc", u"", {u"a", u"d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.found));
        CFormText& text = Text({});
        for (const text_data_record& run : c.runs)
            text.runs.Add(run);
        EXPECT_TRUE(ReplaceWordInTextRuns(Doc(), text, CString(c.found), CString(c.replacement), c.run, c.position));
        EXPECT_EQ(Texts(text.runs), c.expected);
        for (int i = 0; i < text.runs.GetSize(); ++i) {
            EXPECT_EQ(text.runs[i].length, text.runs[i].text.size());
            EXPECT_EQ(text.runs[i].lengthPlus1, text.runs[i].text.size() + 1);
            EXPECT_EQ(text.runs[i].flags, c.runs[static_cast<size_t>(i)].flags) << "each run keeps its attributes";
        }
        // One replacement counts once, even where two runs changed.
        EXPECT_EQ(Doc().Modified, 1);
        EXPECT_TRUE(Doc().IsModified()) << "Save and Close see the change";
        Doc().Modified = 0;
        Doc().SetModifiedFlag(false);
    }
}

TEST_F(TextRunReplace, AnInvalidRunIndexChangesNothing)
{
    CFormText& text = Text({MakeRun(u"word")});
    // The text has one run, so index 1 is just past the end.
    EXPECT_FALSE(ReplaceWordInTextRuns(Doc(), text, u"w", u"x", 1, 0));
    EXPECT_EQ(text.runs[0].text, u"word");
    EXPECT_EQ(Doc().Modified, 0);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(TextRunReplace, RunPointersReportWhetherAnythingChanged)
{
    text_data_record first = MakeRun(u"he", kBold), second = MakeRun(u"llo world");
    const std::vector<text_data_record*> runs{&first, &second};
    int run = 0, position = 0;
    // Replacing a word by itself is no change, and the document stays unmarked.
    EXPECT_FALSE(ReplaceTextInRunArray(&Doc(), u"hello", u"hello", runs, run, position));
    EXPECT_FALSE(Doc().IsModified());

    // Run and position are passed by reference and moved by the call, so they go back to the
    // start.
    run = 0, position = 0;
    EXPECT_TRUE(ReplaceTextInRunArray(&Doc(), u"hello", u"hallo!", runs, run, position));
    EXPECT_EQ(first.text, u"ha");
    EXPECT_EQ(second.text, u"llo! world");
    EXPECT_EQ(second.length, 10);
    EXPECT_EQ(second.lengthPlus1, 11);
    // "he" takes "ha" and the other four characters go to the second run, so the place returned is
    // run 1, position 4, right behind the "!".
    EXPECT_EQ(run, 1);
    EXPECT_EQ(position, 4);
    EXPECT_TRUE(Doc().IsModified());
}

}  // namespace
