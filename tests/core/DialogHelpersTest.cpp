/*
 * Tests the helpers behind dialogs: delimiters, number checks, shortened texts, file lists, list
 * and tree items, the active MDI view and the dialog font. Most tests pass small literal inputs
 * and compare the results; where a helper shows a message, Texts reads it back from host_.shown.
 * The file listing works on real files in the fixture's folder, and the missing-file question
 * needs its answers queued before each call.
 */
#include <cstring>

#include "CoreFixture.h"
#include "model/CurrentDocument.h"
#include "model/DelimitedTexts.h"
#include "core/DialogFontMetrics.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CView.h"
#include "core/FileNotFoundQuestion.h"
#include "core/ListHelpers.h"
#include "core/TreeHelpers.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/Messages.h"
#include "core/NumberTextChecks.h"

namespace {

class DialogHelpers : public CoreFixture {
protected:
    std::vector<CString> Texts() const
    {
        std::vector<CString> texts;
        for (const auto& box : host_.shown)
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(DialogHelpers, DelimitersFromTheirTexts)
{
    // An escape is taken with either slash and in either case, and /124 is a decimal character
    // code, which gives |. An empty text falls back to a comma, while /0 and ~~ come back as they
    // stand, so a result can be longer than one character.
    struct Case {
        std::u16string_view text;
        std::string expected;
    } const cases[] = {
        {u"/t", "\t"}, {u"\\T", "\t"}, {u"/n", "\n"}, {u"/f", "\f"}, {u"/124", "|"},
        {u";", ";"},   {u"", ","},     {u"/0", "/0"}, {u"~~", "~~"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DelimiterCharFromText(doc(), c.text), c.expected) << platform::Utf16ToUtf8(c.text);
}

TEST_F(DialogHelpers, DelimitedFieldsWithQuotes)
{
    // A doubled quote inside a quoted field becomes one quote, quotes of either kind shield the
    // delimiter, and blanks after a delimiter are dropped. The last field leaves an empty rest.
    struct Case {
        std::u16string_view text;
        CString first, rest;
    } const cases[] = {
        {u"\"a\"\"b\",c", u"a\"b", u"c"},
        {u"one,  two,three", u"one", u"two,three"},
        {u"'x,y',z", u"x,y", u"z"},
        {u"last", u"last", u""},
    };
    for (const Case& c : cases) {
        CString first, rest;
        SeparateDelimitedStrings(c.text, u',', first, rest);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(rest, c.rest);
    }
    // An empty input leaves first as it was, so a caller cannot tell from first alone that nothing
    // was read.
    CString first = u"kept", rest = u"kept";
    SeparateDelimitedStrings(u"", u',', first, rest);
    EXPECT_EQ(first, u"kept");
}

TEST_F(DialogHelpers, NumberTextsAreCheckedBeforeTheirUnit)
{
    // The message quotes 1.2, the part in front of the second point.
    CString text = u"1.2.3";
    EXPECT_TRUE(ValidateNumberText(text, false));
    EXPECT_EQ(Texts(), std::vector<CString>{u"Not valid representation of a number - '1.2'"});

    // With the second argument set, a negative number is repaired by dropping its sign, yet the
    // message still quotes the text as entered. Messages pile up over the test, hence back() for
    // the newest.
    text = u"-5";
    EXPECT_TRUE(ValidateNumberText(text, true));
    EXPECT_EQ(text, u"5");
    EXPECT_EQ(Texts().back(), u"Number must be greater/equal than zero - '-5'");

    EXPECT_TRUE(IsValidNumberText(u" -12.5 "));
    EXPECT_TRUE(IsValidNumberText(u"12.5mm"));
    EXPECT_FALSE(IsValidNumberText(u"12x5"));
    // The result is the index at which the number stops. Without a suffix that is the length of
    // the text, so both calls give 4.
    EXPECT_EQ(NumberEndBeforeUnitSuffix(u"12.5mm"), 4u);
    EXPECT_EQ(NumberEndBeforeUnitSuffix(u"12.5"), 4u);
}

TEST_F(DialogHelpers, SixteenthsAndHalves)
{
    SixteenthsReader reader;
    // Values are scaled by sixteen, so 1.25 gives 20. A malformed text still yields its leading
    // digits: 2x gives 2 * 16 = 32.
    EXPECT_EQ(ParseSixteenths(reader, u"12"), 192);
    EXPECT_EQ(ParseSixteenths(reader, u"0.5"), 8);
    EXPECT_EQ(ParseSixteenths(reader, u" 1.25"), 20);
    EXPECT_EQ(ParseSixteenths(reader, u"2x"), 32);
    EXPECT_EQ(ParseSixteenths(reader, u"3y"), 48);
    // The reader remembers that it has complained, so 3y adds no second message; hearing about it
    // would take a new reader.
    EXPECT_EQ(Texts(), std::vector<CString>{u"Not valid representation of a number - '2x'"})
        << "reported once per reader";
    EXPECT_TRUE(HalfOfSmallerReached(4, 10, 12));
    EXPECT_FALSE(HalfOfSmallerReached(3, 10, 12));
}

}  // namespace

#include <fstream>

#include "core/DisplayTexts.h"
#include "platform/ui/CComboBox.h"

namespace {

TEST_F(DialogHelpers, LongTextsAreShortenedInTheMiddle)
{
    CString out;
    EXPECT_FALSE(ShortenLongText(CString(67, u'a'), out));
    EXPECT_EQ(out.size(), 67u);
    // A text of 67 characters is left alone and 68 is the first length to be shortened. The result
    // has 77 characters: 36 from the start, the 5 of the gap and 36 more, so it can be longer than
    // the input.
    const CString long68 = CString(36, u'b') + CString(32, u'c');
    EXPECT_TRUE(ShortenLongText(long68, out));
    EXPECT_EQ(out.size(), 77u);
    EXPECT_EQ(out.substr(36, 5), u" ... ");
    EXPECT_EQ(LoadProductName(), u"Torvanis");
}

TEST_F(DialogHelpers, FilterEntriesAndFolders)
{
    const std::u16string_view filter = u"Images (*.bmp)|*.bmp|Data files|*.csv;*.txt|";
    CString out = u"kept";
    // Entries are counted from 1 in pairs of description and pattern. Entry 2 offers *.csv;*.txt
    // and only its first pattern is taken; entry 3 lies past the end, returns nonzero and leaves
    // out untouched.
    EXPECT_EQ(ExtensionOfFilterEntry(out, filter, 1), 0);
    EXPECT_EQ(out, u"*.bmp");
    EXPECT_EQ(ExtensionOfFilterEntry(out, filter, 2), 0);
    EXPECT_EQ(out, u"*.csv");
    out = u"kept";
    EXPECT_NE(ExtensionOfFilterEntry(out, filter, 3), 0);
    EXPECT_EQ(out, u"kept");

    CString path = u"/work/Forms/card.dtd";
    // A folder that differs leaves the path whole, which the next call relies on. That call
    // matches without regard to case and strips the folder.
    EXPECT_FALSE(StripFolderIfEqual(path, u"/work/Data/"));
    EXPECT_TRUE(StripFolderIfEqual(path, u"/WORK/forms/"));
    EXPECT_EQ(path, u"card.dtd");
}

TEST_F(DialogHelpers, FilesAreListedByExtensionWithTheirCase)
{
    for (const char* name : {"a.png", "B.PNG", "c.txt", "a.bmp"})
        std::ofstream(folder_ / name) << "x";
    const CString pattern = platform::FromOsPath(folder_.string() + "/*.*");
    CStringArray names;
    // Extensions are compared with their case, so the list must name both spellings to catch a.png
    // and B.PNG. Each call replaces what names held before.
    std::u16string_view both = u"png;PNG";
    ListFilesToArray(names, pattern, false, true, true, &both);
    EXPECT_EQ(names, (CStringArray{u"a.png", u"B.PNG"}));
    std::u16string_view lower = u"png";
    ListFilesToArray(names, pattern, false, true, true, &lower);
    EXPECT_EQ(names, CStringArray{u"a.png"});
    // Without extensions a.png and a.bmp share the title a, which is listed once.
    ListFilesToArray(names, pattern, true, true, true, nullptr);
    EXPECT_EQ(names, (CStringArray{u"a", u"B", u"c"})) << "one name per file title";

    CComboBox combo;
    FillComboWithFiles(combo, pattern, u"c", true);
    // The search ignores case, finds B at 2 and gives -1 for a text that is absent. The title
    // passed when filling, c, is the one left selected.
    EXPECT_EQ(FindComboStringNoCase(combo, u"b"), 2);
    EXPECT_EQ(FindComboStringNoCase(combo, u"zz"), -1);
    EXPECT_EQ(combo.GetCurSel(), 3);
}

TEST_F(DialogHelpers, ListViewItemsAskForTextAndParameter)
{
    LVITEM item;
    // Stale values go in first to show that the item is cleared before it is filled: state and
    // image must return to zero.
    item.state = 3;
    item.iImage = 7;
    item.text = u"old";
    const CString text = u"Name";
    MakeListViewItem(item, 4, &text, 99);
    EXPECT_EQ(item.mask, LVIF_TEXT | LVIF_PARAM);
    EXPECT_EQ(item.iItem, 4);
    EXPECT_EQ(item.text, u"Name");
    EXPECT_EQ(item.lParam, 99);
    EXPECT_EQ(item.state, 0u);
    EXPECT_EQ(item.iImage, 0);

    // A null text must empty the item's text, or Name from the call before would linger.
    MakeListViewItem(item, 2, nullptr, 5);
    EXPECT_TRUE(item.text.empty());
    EXPECT_EQ(item.lParam, 5);
}

TEST_F(DialogHelpers, AMissingFileAsksWhetherToGoOn)
{
    // The pressed button comes back unchanged for all three answers. Clearing the record on each
    // turn lets the size check count the box of that turn alone.
    for (const int pressed : {IDYES, IDNO, kFileNotFoundYesToAll}) {
        host_.shown.clear();
        host_.answers.push_back({pressed, false, false});
        CString text;
        EXPECT_EQ(AskFileNotFoundContinue(u"LOGO.BMP", text), pressed);
        EXPECT_EQ(text, u"File 'LOGO.BMP' not found; continue?");
        ASSERT_EQ(host_.shown.size(), 1u);
        EXPECT_EQ(host_.shown[0].icon, platform::MessageIcon::Question);
        EXPECT_EQ(host_.shown[0].buttons.size(), 3u);
    }
}

// Records as the tree's item data: the first byte 1 marks a line entry, a
// 16-bit value at byte 260 is zero for an empty one.
struct TreeEntry {
    uint8_t bytes[264] = {};
    TreeEntry(bool line, int16_t mark)
    {
        bytes[0] = line ? 1 : 0;
        // memcpy writes the value at bytes 260 and 261 without treating the byte array as an
        // aligned int16_t.
        std::memcpy(bytes + 260, &mark, sizeof mark);
    }
};

TEST_F(DialogHelpers, TreeItemsAreFoundUnderTheirTopLevelBranch)
{
    CTreeCtrl tree;
    TreeEntry heading(false, 0), full(true, 5), empty(true, 0), plain(false, 0);
    const HTREEITEM root = tree.InsertItem(u"Form");
    const HTREEITEM first = tree.InsertItem(u"Line 1");
    const HTREEITEM second = tree.InsertItem(u"Line 2");
    const HTREEITEM other = tree.InsertItem(u"Other");
    const HTREEITEM child = tree.InsertItem(u"Field", second);
    const HTREEITEM grandchild = tree.InsertItem(u"Part", child);
    const HTREEITEM loose = tree.InsertItem(u"Loose", first);
    // The tree holds bare pointers to the local entries, which must outlive the calls that read
    // them.
    tree.SetItemData(root, reinterpret_cast<DWORD_PTR>(&heading));
    tree.SetItemData(first, reinterpret_cast<DWORD_PTR>(&full));
    tree.SetItemData(second, reinterpret_cast<DWORD_PTR>(&empty));
    tree.SetItemData(other, reinterpret_cast<DWORD_PTR>(&plain));
    tree.SetItemData(grandchild, reinterpret_cast<DWORD_PTR>(&full));

    EXPECT_TRUE(TreeSubtreeContains(tree, grandchild, first));  // a following sibling holds it
    EXPECT_TRUE(TreeSubtreeContains(tree, second, second));
    EXPECT_FALSE(TreeSubtreeContains(tree, first, second));
    EXPECT_FALSE(TreeSubtreeContains(tree, loose, child));

    struct Case {
        HTREEITEM item;
        int index;
        bool itemIsLine;
    } const cases[] = {
        {root, 0, false}, {first, 1, true}, {loose, 1, false}, {grandchild, 2, true}, {other, 3, false},
        {0, -1, false},
    };
    for (const Case& c : cases) {
        const TopLevelTreeLocation found = LocateTopLevelTreeItem(tree, c.item);
        EXPECT_EQ(found.index, c.index) << tree.GetItemText(c.item).size();
        EXPECT_EQ(found.itemIsLine, c.itemIsLine);
        // The count and the empty mark describe the whole top level, so they are the same for each
        // case, even the null item. Part has a line record too but is nested, so the count stays
        // at 2.
        EXPECT_EQ(found.lineCount, 2);
        EXPECT_TRUE(found.emptyFound);
    }
    tree.SetItemData(second, reinterpret_cast<DWORD_PTR>(&full));
    EXPECT_FALSE(LocateTopLevelTreeItem(tree, first).emptyFound);
}

TEST_F(DialogHelpers, TheActiveChildWindowGivesItsViewAndDocument)
{
    // The test builds the chain one link at a time, from frame to active child to active view to
    // document, and a missing link must give null at each stage.
    EXPECT_EQ(ActiveMdiView(), nullptr);
    EXPECT_EQ(ActiveMdiDocument(), nullptr);

    ASSERT_TRUE(window_.Create(nullptr, 0));
    CMDIChildWnd child;
    ASSERT_TRUE(child.Create(&window_, 1));
    CView view;
    ASSERT_TRUE(view.Create(&child, 2));
    CDravikDoc document;
    window_.MDIActivate(&child);
    EXPECT_EQ(ActiveMdiView(), nullptr);  // the child has no active view yet
    EXPECT_EQ(ActiveMdiDocument(), nullptr);

    child.SetActiveView(&view);
    EXPECT_EQ(ActiveMdiView(), &view);
    EXPECT_EQ(ActiveMdiDocument(), nullptr);  // a view without a document
    view.SetDocument(&document);
    EXPECT_EQ(ActiveMdiDocument(), &document);

    // With no active child the view is out of reach, although child itself was never told to drop
    // it.
    window_.MDIActivate(nullptr);
    EXPECT_EQ(ActiveMdiView(), nullptr);
}

TEST_F(DialogHelpers, TheDialogFontIsEightPointsOnTheScreen)
{
    // 8 points at 96 dpi are an 11-pixel character height; the average
    // character is narrower than that and wider than a hairline.
    const int width = AverageCharWidthOfDialogFont(nullptr);
    EXPECT_GE(width, 3);
    EXPECT_LT(width, 11);
}

}  // namespace
