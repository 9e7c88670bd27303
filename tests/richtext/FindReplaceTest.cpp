/*
 * Checks searching and replacing in a document's text objects, through TextFinder directly and
 * through the dialog that drives it. The fixture builds objects from lists of runs, hands them to
 * the document and remembers them in order, so that results can be given as an object index and a
 * position. Positions run on across the runs of an object, and a hard line end takes one position
 * of its own. The later tests cover the conversion of line ends for the editor, conditional texts
 * and the cursor below the search.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/text_condition.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "platform/text/Utf.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "richtext/TextFinder.h"
#include "model/TextRecordDefaults.h"
#include "richtext/ui/CFindReplaceDlg.h"
#include "richtext/ui/EditorSelection.h"

namespace {

using R = text_data_record;

// Flags are added to those InitTextDataRecord has set, so the defaults of a run stay in place.
R FindRun(const CString& text, uint32_t flags = 0)
{
    R run;
    InitTextDataRecord(run, text);
    run.flags |= flags;
    return run;
}

// Objects are texts, except those whose first run starts with '#': data boxes.
class FindReplace : public ModelFixture {
protected:
    // The '#' that selects a data box stays in its text and takes position 0, so "#one" has its
    // "one" at 1. It may be called with no runs for an object, which then becomes a plain text.
    void AddObjects(const std::vector<std::vector<R>>& objects)
    {
        for (const auto& runs : objects) {
            std::unique_ptr<CFormText> object;
            if (!runs.empty() && !runs.front().text.empty() && runs.front().text[0] == u'#')
                object = std::make_unique<CFormDataBox>();
            else
                object = std::make_unique<CFormText>();
            for (const R& r : runs)
                object->runs.Add(r);
            // The raw pointer is noted before ownership moves into one of the document's lists.
            objects_.push_back(object.get());
            if (auto* box = dynamic_cast<CFormDataBox*>(object.get())) {
                // A pointer to the base class cannot be moved into a list of data boxes, so
                // ownership is released here and taken up again under the derived type in the next
                // statement.
                object.release();
                Doc().ListOf<CFormDataBox>().AddTail(std::unique_ptr<CFormDataBox>(box));
            } else {
                Doc().ListOf<CFormText>().AddTail(std::move(object));
            }
        }
    }

    int IndexOf(const CFormText* object) const
    {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i] == object)
                return static_cast<int>(i);
        // An object that AddObjects did not create, or null, gives -1, which no expected hit uses.
        return -1;
    }

    // Joins the runs of an object and marks a hard line end with "|". How a replacement is divided
    // between runs is therefore not visible in the result.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const CFormText* object : objects_) {
            std::string all;
            for (const R& r : object->runs)
                all += platform::Utf16ToUtf8(r.text) + ((r.flags & R::kHardLineEnd) ? "|" : "");
            texts.push_back(all);
        }
        return texts;
    }

    // Not owned: the document's lists hold the objects. Tests that empty the lists clear this too,
    // so that indexes start at 0 again and no stale pointer is compared.
    std::vector<CFormText*> objects_;
};

TEST_F(FindReplace, FindNextWalksTheScopeOnce)
{
    using Hits = std::vector<std::pair<int, int>>;  // object, first position
    const struct {
        const char* name;
        std::vector<std::vector<R>> objects;
        CString find;
        bool matchCase;
        bool wholeWord;
        // A hit's position counts from the start of its object, not of its run. In "line ends
        // count one", a=0 b=1, the line end is 2 and c=3, so the second "ab" is at 4. In "whole
        // word at a run start", "cat" is accepted at 3 although "con" comes right before it in the
        // previous run. In "after a partial match", the attempt at 0 fails on its third character
        // and the search must resume at 1, not behind the characters already read.
        Hits hits;
    } cases[] = {
        {"case folded", {{FindRun(u"Cat cat CAT")}}, u"cat", false, false, {{0, 0}, {0, 4}, {0, 8}}},
        {"case kept", {{FindRun(u"Cat cat CAT")}}, u"cat", true, false, {{0, 4}}},
        {"ASCII folding only", {{FindRun(u"\u00c9lan \u00e9lan ELAN")}}, u"\u00e9lan", false, false, {{0, 5}}},
        {"inside words", {{FindRun(u"cats cat. concat")}}, u"cat", false, false, {{0, 0}, {0, 5}, {0, 13}}},
        {"whole word before a full stop", {{FindRun(u"cats cat. concat")}}, u"cat", false, true, {{0, 5}}},
        {"whole word at a run start", {{FindRun(u"con"), FindRun(u"cat x")}}, u"cat", false, true, {{0, 3}}},
        {"after a partial match", {{FindRun(u"aaab")}}, u"aab", false, false, {{0, 1}}},
        {"line ends count one", {{FindRun(u"ab", R::kHardLineEnd), FindRun(u"cab")}}, u"ab", false, false,
         {{0, 0}, {0, 4}}},
        {"across objects and data boxes",
         {{FindRun(u"one")}, {FindRun(u"two one")}, {FindRun(u"#one")}},
         u"one", false, false, {{0, 0}, {1, 4}, {2, 1}}},
        {"nothing", {{FindRun(u"abc")}}, u"x", false, false, {}},
        {"empty search", {{FindRun(u"abc")}}, u"", false, false, {}},
    };
    for (const auto& c : cases) {
        objects_.clear();
        Doc().ListOf<CFormText>().DetachAll();
        Doc().ListOf<CFormDataBox>().DetachAll();
        AddObjects(c.objects);
        TextFinder finder(Doc(), TextFinder::kWholePage, nullptr);
        Hits hits;
        // The limit of 10 ends the loop should the search start over. No case expects more than
        // three hits.
        while (hits.size() < 10 && finder.FindNext(c.find, c.matchCase, c.wholeWord))
            hits.push_back({IndexOf(finder.CurrentObject()), finder.SelectionFirst()});
        EXPECT_EQ(hits, c.hits) << c.name;
        EXPECT_FALSE(finder.FindNext(c.find, c.matchCase, c.wholeWord)) << c.name << ": the search never wraps";
    }
}

TEST_F(FindReplace, ReplaceAllCountsItsReplacements)
{
    const struct {
        const char* name;
        std::vector<std::vector<R>> objects;
        CString find, replacement;
        bool wholeWord;
        // The replacement goes in as typed, whatever the case of the match. In "shorter", both
        // matches in the first run and the whole second run vanish, but the line end between them
        // stays: "ab |".
        std::vector<std::string> texts;
        int count;
    } cases[] = {
        {"every case", {{FindRun(u"cat Cat CAT")}}, u"cat", u"dog", false, {"dog dog dog"}, 3},
        {"whole words", {{FindRun(u"cat cats cat")}}, u"cat", u"lion", true, {"lion cats lion"}, 2},
        {"across runs", {{FindRun(u"a ca"), FindRun(u"t b")}}, u"cat", u"dog", false, {"a dog b"}, 1},
        {"shorter", {{FindRun(u"aXXb XX", R::kHardLineEnd), FindRun(u"XX")}}, u"XX", u"", false, {"ab |"}, 3},
        {"all objects", {{FindRun(u"red")}, {FindRun(u"#red red")}}, u"red", u"blue", false,
         {"blue", "#blue blue"}, 3},
    };
    for (const auto& c : cases) {
        objects_.clear();
        Doc().ListOf<CFormText>().DetachAll();
        Doc().ListOf<CFormDataBox>().DetachAll();
        AddObjects(c.objects);
        TextFinder finder(Doc(), TextFinder::kWholePage, nullptr);
        finder.ReplaceAll(c.find, c.replacement, false, c.wholeWord);
        EXPECT_EQ(Texts(), c.texts) << c.name;
        EXPECT_EQ(finder.ReplacementCount(), c.count) << c.name;
    }
}

TEST_F(FindReplace, ReplaceTakesTheSelectionFirstAndReportsTheCountAtTheEnd)
{
    AddObjects({{FindRun(u"cat dog cat")}, {FindRun(u"cat")}});
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    // One answer for each of the two message boxes expected below.
    ui.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);

    // Only the first object is in scope, so the "cat" in the second must come through both
    // replacements unchanged.
    CFindReplaceDlg dialog(Doc(), true, TextFinder::kSelectedObject, objects_[0]);
    dialog.m_FindWhat = u"cat";
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetWindowText(), u"Replace - Search selected text only");
    platform::DialogDriver d(dialog);
    // The first click on IDOK selects the "cat" at 0, the second the one at 8.
    d.Type(CFindReplaceDlg::kReplaceWithId, u"cow").Click(IDOK).Click(IDOK);
    EXPECT_EQ(dialog.Finder().SelectionFirst(), 8);
    // After replacing at 8 the dialog looks for the next match. There is none behind it, which
    // brings up the first message box.
    d.Click(CFindReplaceDlg::kReplaceId);  // the selected occurrence first
    EXPECT_EQ(Texts(), (std::vector<std::string>{"cat dog cow", "cat"}));
    EXPECT_EQ(ui.MessageBoxes().size(), 1u);
    // The object was taken again from its start at the end of the search.
    d.Click(CFindReplaceDlg::kReplaceAllId);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"cow dog cow", "cat"}));
    ASSERT_EQ(ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, u"Finished searching page for 'cat'\n1 replacements were made");
    // The count starts again for each search: the second message reports 1, not 2 in total.
    EXPECT_EQ(ui.MessageBoxes()[1].request.text, u"Finished searching page for 'cat'\n1 replacements were made");
    dialog.DestroyWindow();
}

TEST_F(FindReplace, FindDialogSearchesTheWholePageWithItsChecks)
{
    AddObjects({{FindRun(u"Tea tea")}, {FindRun(u"#steam TEA")}});
    platform::HeadlessUiHost ui;
    platform::UiSession session(ui);
    ui.AnswerMessageBox(IDOK);
    CFindReplaceDlg dialog(Doc(), false, TextFinder::kWholePage);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetWindowText(), u"Find - Search all text on form");
    platform::DialogDriver d(dialog);
    // With both checks on, "Tea" and "tea" fail on case and "steam" on both. Only the word at 7 in
    // the data box is left: # is 0, "steam" is 1 to 5 and the space is 6.
    d.Type(CFindReplaceDlg::kFindWhatId, u"TEA").Check(CFindReplaceDlg::kMatchCaseId).Check(CFindReplaceDlg::kWholeWordId);
    d.Click(IDOK);
    EXPECT_EQ(IndexOf(dialog.Finder().CurrentObject()), 1);
    EXPECT_EQ(dialog.Finder().SelectionFirst(), 7);
    d.Click(IDOK);
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    // The find dialog's message has no line with a replacement count.
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, u"Finished searching page for 'TEA'");
    dialog.DestroyWindow();
}

TEST_F(FindReplace, EditorSelectionCountsLineEndsTwice)
{
    CFormText object;
    object.runs.Add(FindRun(u"ab", R::kHardLineEnd));
    object.runs.Add(FindRun(u"cd", R::kHardLineEnd | R::kSoftLineEnd));  // a wrap, not a line end
    object.runs.Add(FindRun(u"ef"));
    // Finder positions: a=0 b=1 (end 2) c=3 d=4 e=5 f=6.
    EXPECT_EQ(LineEndsBefore(object, 0), 0);
    EXPECT_EQ(LineEndsBefore(object, 3), 1);
    EXPECT_EQ(LineEndsBefore(object, 6), 1);
}

TEST_F(FindReplace, ConditionalTextsAreReplacedButNotFound)
{
    AddObjects({{FindRun(u"#box tea")}});
    auto* box = static_cast<CFormDataBox*>(objects_[0]);
    text_condition condition;
    condition.SetCondition(u"$$CODE.", u"Equal", u"1", 0);
    text_condition text;
    // The node type tells that this child carries text runs, so it is set together with text_runs.
    // The child is complete before it is added to the condition, and the condition before it is
    // added to the box.
    text.node_type = kNodeTextRuns;
    text.text_runs.Create().Add(FindRun(u"more tea"));
    condition.children.Create().Add(text);
    box->textConditions.Add(condition);
    // Reads through the box at each call, so it shows the text as it stands after the replacement.
    const auto conditional = [box] { return (*(*box->textConditions[0].children)[0].text_runs)[0].text; };

    TextFinder finder(Doc(), TextFinder::kSelectedObject, box);
    EXPECT_TRUE(finder.InConditionalTexts());
    // Both the box's own runs and the conditional text contain "tea" as a whole word, yet neither
    // is reported.
    EXPECT_FALSE(finder.FindNext(u"tea", false, true));
    finder.ReplaceAll(u"tea", u"cup", false, true);
    EXPECT_EQ(conditional(), u"more cup");
    EXPECT_EQ(box->runs[0].text, u"#box tea") << "the box's own runs are not its conditional texts";
    EXPECT_EQ(finder.ReplacementCount(), 0) << "only object runs are counted";
}

// The cursor steps both ways over a line end and finds a match's first
// character in an earlier run.
TEST_F(FindReplace, CursorStepsBackOverLineEndsAndRuns)
{
    AddObjects({{FindRun(u"ab", R::kHardLineEnd), FindRun(u"cd")}});
    TextFinder finder(Doc(), TextFinder::kSelectedObject, objects_[0]);
    EXPECT_EQ(finder.CurrentChar(), 0) << "before the first character";
    EXPECT_EQ(finder.PrevChar(), 0);
    std::u16string read;
    // NextChar returns 0 at the end of the object, which ends the loop. A hard line end is read as
    // character 10.
    for (char16_t ch = finder.NextChar(); ch != 0; ch = finder.NextChar())
        read += ch;
    EXPECT_EQ(read, u"ab\ncd");

    // The position counts the line end: a=0 b=1, the line end is 2 and c=3.
    finder.PositionToRunIndex(3);  // the c
    EXPECT_EQ(finder.CurrentChar(), u'c');
    ASSERT_NE(finder.CurrentRun(), nullptr);
    EXPECT_EQ(finder.CurrentRun()->text, u"cd");
    EXPECT_EQ(finder.PrevChar(), 10) << "the line end of the first run";
    EXPECT_EQ(finder.CurrentChar(), 10);
    EXPECT_EQ(finder.PrevChar(), u'b');
    EXPECT_EQ(finder.CurrentRun()->text, u"ab");
    EXPECT_EQ(finder.NextChar(), 10);
    EXPECT_EQ(finder.NextChar(), u'c');

    int run = -1, first = -1;
    // The cursor is on c, the last character of the supposed match. Two characters back from there
    // lead to b, at index 1 of run 0, as the line end between them is passed over and not counted.
    ASSERT_TRUE(finder.StepBackToMatchStart(2, run, first)) << "b, c";
    EXPECT_EQ(std::make_pair(run, first), std::make_pair(0, 1));
    // Only a, b and c lie up to the cursor, so a match of four characters has no room.
    EXPECT_FALSE(finder.StepBackToMatchStart(4, run, first)) << "it would start before the runs";

    finder.ResetCursor();
    EXPECT_EQ(finder.CurrentObject(), nullptr);
    EXPECT_EQ(finder.CurrentRun(), nullptr);
}

}  // namespace
