/*
 * Checks how runs of text are cut into words and how the spelling dialog walks through these
 * words, corrects them and takes corrections back. The scanner tests hand runs straight to
 * SpellWordScanner and read until its cursor reports the end. The dialog tests put text objects or
 * data boxes into the fixture's document, queue dialog steps and message answers in a headless
 * host, and then call DoModal, during which the steps run. The queue therefore has to be filled
 * first. Each test that opens the dialog also requires the installed dictionary, since its words
 * decide where the checker stops.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/text_condition.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/spell/SpellEngine.h"
#include "platform/text/Utf.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "richtext/SpellWordScanner.h"
#include "model/TextRecordDefaults.h"
#include "richtext/ui/CSpellChk.h"
#include "platform/ui/CDrawnPicture.h"
#include "richtext/ui/CSpellPropSheet.h"

namespace {

using R = text_data_record;

// The flags are added to those set by InitTextDataRecord, so the defaults of a fresh run are kept.
R SpellRun(const CString& text, uint32_t flags = 0)
{
    R run;
    InitTextDataRecord(run, text);
    run.flags |= flags;
    return run;
}

OCArray<R> SpellRuns(std::initializer_list<R> runs)
{
    OCArray<R> list;
    for (const R& r : runs)
        list.Add(r);
    return list;
}

// Reads the scanner to its end and returns the words as UTF-8. If a second list is given, it gets
// one entry per word, telling whether the scanner marked that word as a field reference.
std::vector<std::string> AllWords(SpellWordScanner& scanner, std::vector<bool>* references = nullptr)
{
    std::vector<std::string> words;
    // The bound turns a scanner that never reports its end into a failed comparison instead of a
    // hanging test.
    for (int guard = 0; guard < 100; ++guard) {
        bool reference = false;
        const CString word = scanner.GetNextWord(reference);
        // An empty word at the end means nothing was left to read, as with text made of dots and
        // blanks. The last real word can arrive together with the end mark, so it is stored before
        // the second check below.
        if (word.empty() && scanner.Cursor().ended)
            break;
        words.push_back(platform::Utf16ToUtf8(word));
        if (references)
            references->push_back(reference);
        if (scanner.Cursor().ended)
            break;
    }
    return words;
}

// Writes "|" after each run that ends a line. Other run borders stay invisible, so a comparison
// does not depend on how a line is split into runs.
std::string Text(const CFormText& text)
{
    std::string all;
    for (const R& r : text.runs)
        all += platform::Utf16ToUtf8(r.text) + ((r.flags & R::kHardLineEnd) ? "|" : "");
    return all;
}

TEST(SpellWordScanner, CutsTextIntoWords)
{
    const struct {
        std::vector<R> runs;
        std::vector<std::string> words;
    } cases[] = {
        // Apostrophes and U+2019 join letters; a trailing one is no part of the word.
        {{SpellRun(u"don't stop the dogs' bone")}, {"don't", "stop", "the", "dogs", "bone"}},
        {{SpellRun(u"it\u2019s late")}, {"it\u2019s", "late"}},
        // Words go on across runs without a line end and stop at one.
        {{SpellRun(u"wor"), SpellRun(u"ds end", R::kHardLineEnd), SpellRun(u"next")}, {"words", "end", "next"}},
        {{SpellRun(u"one", R::kHardLineEnd), SpellRun(u""), SpellRun(u"two")}, {"one", "two"}},
        // Non-ASCII letters are letters; digits stay in the word (the checker skips it).
        {{SpellRun(u"caf\u00e9 4th, \u00fcber!")}, {"caf\u00e9", "4th", "\u00fcber"}},
        {{SpellRun(u"  ...  ")}, {}},
    };
    for (const auto& c : cases) {
        OCArray<R> runs;
        for (const R& r : c.runs)
            runs.Add(r);
        // The scanner is given a pointer to the runs, so the list has to outlive it; both live for
        // one turn of the loop.
        SpellWordScanner scanner({&runs});
        EXPECT_EQ(AllWords(scanner), c.words) << platform::Utf16ToUtf8(c.runs.front().text);
    }
}

TEST(SpellWordScanner, PositionsCountLineEndsAsTheEditorDoes)
{
    const OCArray<R> runs = SpellRuns({SpellRun(u"ab", R::kHardLineEnd), SpellRun(u"cd efg")});
    SpellWordScanner scanner({&runs});
    bool reference = false;
    EXPECT_EQ(scanner.GetNextWord(reference), u"ab");
    EXPECT_EQ(scanner.GetNextWord(reference), u"cd");
    EXPECT_EQ(scanner.Cursor().position, 4);  // a, b, line end, c, d
    // The index counts within the run, unlike the position: "d" is character 1 of "cd efg". The
    // cursor rests on the last letter of the word just read, not behind it.
    EXPECT_EQ(scanner.Cursor().charIndex, 1);
}

TEST(SpellWordScanner, FieldReferencesOfDataBoxesAreMarked)
{
    const OCArray<R> runs = SpellRuns({SpellRun(u"Dear $$First_Name. and $$Nosuch.")});
    // The second value switches on the reading of field references, in which a name runs from the
    // dollars to its full stop and keeps its underscore.
    SpellWordScanner::Source source{&runs, true};
    source.isFieldName = [](const CString& name) { return name == u"First_Name"; };
    SpellWordScanner scanner(source);
    std::vector<bool> references;
    EXPECT_EQ(AllWords(scanner, &references), (std::vector<std::string>{"Dear", "First_Name", "and", "Nosuch"}));
    // Both names lose their dollars, but only the one accepted by isFieldName is marked. "Nosuch"
    // comes out as an ordinary word.
    EXPECT_EQ(references, (std::vector<bool>{false, true, false, false}));

    // In a text object the dollars mean nothing: the name is cut at its underscore.
    SpellWordScanner plain({&runs});
    EXPECT_EQ(AllWords(plain), (std::vector<std::string>{"Dear", "First", "Name", "and", "Nosuch"}));
}

TEST(SpellWordScanner, SymbolFontTextIsNeverRead)
{
    R symbols = SpellRun(u"xqzv wvut");
    symbols.fontNumber = 7;
    const OCArray<R> runs = SpellRuns({SpellRun(u"alpha "), symbols, SpellRun(u" omega")});
    SpellWordScanner::Source source{&runs};
    // Kind 2 makes the scanner pass over the whole run, so neither word in slot 7 is returned,
    // while the runs around it are read as usual.
    source.fontKind = [](int slot) { return slot == 7 ? 2 : 0; };
    SpellWordScanner scanner(source);
    EXPECT_EQ(AllWords(scanner), (std::vector<std::string>{"alpha", "omega"}));
}

// Supplies a document with its frame, a headless host for the dialogs, and helpers to add text and
// read what the checker shows. The user dictionary is switched on for every test; one that needs
// it off clears the bit before making a checker.
class SpellChecker : public ModelFixture {
protected:
    SpellChecker() : session_(ui_)
    {
        frame_.m_Preferences.OptionWords[1] |= 1u << 5;  // Use Custom Dictionary
    }

    // The document's list owns the new object. The reference lets a test look at the runs while
    // the dialog is open and after it has closed.
    CFormText& AddText(std::initializer_list<R> runs)
    {
        auto text = std::make_unique<CFormText>();
        for (const R& r : runs)
            text->runs.Add(r);
        return *Doc().ListOf<CFormText>().AddTail(std::move(text));
    }

    // The cast is unchecked, so this may be used only in steps registered for CSpellChk::IDD.
    static CSpellChk& Checker(platform::DialogDriver& d) { return static_cast<CSpellChk&>(d.Dialog()); }
    static std::string Shown(platform::DialogDriver& d) { return platform::Utf16ToUtf8(Checker(d).CurrentWord()); }

    // Returns the texts of all boxes shown so far, in order. Comparing the whole list also proves
    // that no further message came up.
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : ui_.MessageBoxes())
            texts.push_back(platform::Utf16ToUtf8(box.request.text));
        return texts;
    }

    // The host is declared ahead of the session because the session is constructed with it and has
    // to be destroyed first.
    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
};

TEST_F(SpellChecker, DeviceFontSlotsAreKindTwoAndOtherSlotsLeaveTheKind)
{
    font_record device, substitute, plain;
    // The device flag gives kind 2 even with another flag beside it. This is the kind whose text
    // the scanner skips.
    device.flags = kFontPrinterTemplate | kFontDevice;
    substitute.flags = kFontTrueTypeSubstitute;
    Doc().FontTable.fontSlots[1] = &device;
    Doc().FontTable.fontSlots[2] = &substitute;
    Doc().FontTable.fontSlots[3] = &plain;
    EXPECT_EQ(SpellFontKindOfSlot(Doc(), 1), 2);
    EXPECT_EQ(SpellFontKindOfSlot(Doc(), 2), 4);
    EXPECT_EQ(SpellFontKindOfSlot(Doc(), 3), -1);
    EXPECT_EQ(SpellFontKindOfSlot(Doc(), 4), -1);  // an empty slot
    // A number equal to the slot count lies outside the table and gives -1, like an empty slot.
    EXPECT_EQ(SpellFontKindOfSlot(Doc(), kFontSlotCount), -1);
    // The slots point at records local to this test, while the document belongs to the fixture and
    // lives longer. They are cleared so that no dangling pointers stay behind.
    for (int slot : {1, 2, 3})
        Doc().FontTable.fontSlots[slot] = nullptr;
}

TEST_F(SpellChecker, IgnoresAddsAndChangesWordsAndKeepsTheUserDictionary)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary()) << "the en-US dictionary is not installed";
    // Three unknown words, one for each button tried: Ignore for the first, Add for the second and
    // Change for the third.
    CFormText& text = AddText({SpellRun(u"The wrold of Torvanisque", R::kHardLineEnd), SpellRun(u"will recieve it")});

    std::vector<std::string> suggestions;
    ui_.OnDialog(CSpellChk::IDD, [&](platform::DialogDriver& d) {
           EXPECT_EQ(d.Dialog().GetWindowText(), u"Spelling Checker - Search all static text on form");
           EXPECT_EQ(d.Text(CSpellChk::kLanguageId), u"American English");
           EXPECT_EQ(Shown(d), "wrold");
           // The context is the line that holds the word. It stops at the hard line end, so "will
           // recieve it" is not part of it.
           EXPECT_EQ(platform::Utf16ToUtf8(Checker(d).ContextText()), "The wrold of Torvanisque");
           d.Click(CSpellChk::kIgnoreId);
           EXPECT_EQ(Shown(d), "Torvanisque");
           d.Click(CSpellChk::kAddId);
           EXPECT_EQ(Shown(d), "recieve");
           // The field already holds a suggestion, so Change can be clicked without typing.
           EXPECT_EQ(d.Text(CSpellChk::kChangeToId), u"receive");
           d.Click(CSpellChk::kChangeId);
       })
        .AnswerMessageBox(IDOK);
    {
        // The block destroys the first checker before the next one is made. The second can then
        // know the added word only from the stored user dictionary.
        CSpellChk checker(Doc(), CSpellChk::kWholePage);
        // Even a check that ran to its end returns IDCANCEL, so the result does not tell whether
        // anything was corrected. CorrectedCount does, and it counts the Change but not the Ignore
        // or the Add.
        EXPECT_EQ(checker.DoModal(), IDCANCEL);
        EXPECT_EQ(checker.CorrectedCount(), 1);
    }
    EXPECT_EQ(Text(text), "The wrold of Torvanisque|will receive it");
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Spell check complete.\n1 word(s) corrected"}));
    EXPECT_EQ(Doc().Modified, 1);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_FALSE(std::filesystem::exists(Path("scratch.hvw")));

    // A new checker knows the added word; the ignored one is shown again.
    ui_.OnDialog(CSpellChk::IDD, [&](platform::DialogDriver& d) {
           EXPECT_EQ(Shown(d), "wrold");
           d.Click(CSpellChk::kIgnoreId);
       })
        .AnswerMessageBox(IDOK);
    CSpellChk again(Doc(), CSpellChk::kWholePage);
    again.DoModal();
    // No step is left over, so the dialog was opened and its closing message answered. One Ignore
    // was enough, because "Torvanisque" is known and "recieve" has been corrected.
    EXPECT_EQ(ui_.PendingSteps(), 0u);
}

TEST_F(SpellChecker, ChangeAllChangesLaterWordsAndUndoLastRestoresThemNewestFirst)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary());
    CFormText& text = AddText({SpellRun(u"recieve a recieve b recieve wrold")});
    ui_.OnDialog(CSpellChk::IDD, [&](platform::DialogDriver& d) {
           EXPECT_EQ(Shown(d), "recieve");
           // The pair is remembered and applied to later matches without stopping, so one click
           // corrects three words and the next stop is "wrold".
           d.Type(CSpellChk::kChangeToId, u"receive").Click(CSpellChk::kChangeAllId);
           EXPECT_EQ(Shown(d), "wrold");
           EXPECT_EQ(Text(text), "receive a receive b receive wrold");
           EXPECT_EQ(Checker(d).CorrectedCount(), 3);

           // Undo Last takes back single words, not the whole Change All: first the third
           // "recieve", then the second. The count falls from 3 to 2 to 1.
           d.Click(CSpellChk::kUndoLastId);
           EXPECT_EQ(Text(text), "receive a receive b recieve wrold");
           EXPECT_EQ(Shown(d), "recieve");  // shown again, not changed again
           d.Click(CSpellChk::kUndoLastId);
           EXPECT_EQ(Text(text), "receive a recieve b recieve wrold");
           EXPECT_EQ(Checker(d).CorrectedCount(), 1);
           d.Click(CSpellChk::kIgnoreId);  // the second stays; the third follows the pair again
           EXPECT_EQ(Shown(d), "wrold");
           EXPECT_EQ(Text(text), "receive a recieve b receive wrold");
           d.Click(CSpellChk::kIgnoreId);
       })
        .AnswerMessageBox(IDOK);
    CSpellChk checker(Doc(), CSpellChk::kWholePage);
    checker.DoModal();
    // One correction was left after the two undos, and the third word was changed again by the
    // pair, which makes 2. The ignored words add nothing.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Spell check complete.\n2 word(s) corrected"}));
}

TEST_F(SpellChecker, SkipsDigitsCapitalsAndAbbreviationsAndOffersRemoveForDuplicates)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary());
    frame_.m_Preferences.OptionWords[1] |= 1u << 3;  // Ignore Upper Case
    // With the option set, an ASCII capital at the start is enough to skip "Xqzvb". The digit
    // excuses "4xqzv" and the full stop "etc.", so the first stop is the repeated "the".
    CFormText& text = AddText({SpellRun(u"Xqzvb 4xqzv etc. the the \u00c9xqzv")});
    ui_.OnDialog(CSpellChk::IDD, [&](platform::DialogDriver& d) {
           EXPECT_EQ(Shown(d), "the");
           EXPECT_EQ(d.Text(CSpellChk::kLabelId), u"Duplicated word");
           EXPECT_TRUE(d.IsVisible(CSpellChk::kRemoveId));
           // A duplicate is spelled correctly, so Remove is offered while Change and Add are
           // hidden. They have to come back for the next unknown word.
           EXPECT_FALSE(d.IsVisible(CSpellChk::kChangeId));
           EXPECT_FALSE(d.IsVisible(CSpellChk::kAddId));
           d.Click(CSpellChk::kRemoveId);
           // A non-ASCII capital is checked.
           EXPECT_EQ(Shown(d), "\u00c9xqzv");
           EXPECT_EQ(d.Text(CSpellChk::kLabelId), u"Not in dictionary");
           EXPECT_TRUE(d.IsVisible(CSpellChk::kChangeId));
           d.Click(CSpellChk::kIgnoreId);
       })
        .AnswerMessageBox(IDOK);
    CSpellChk checker(Doc(), CSpellChk::kWholePage);
    checker.DoModal();
    // Remove takes out the second "the" alone. The blanks on both sides of it stay, which leaves
    // two in a row.
    EXPECT_EQ(Text(text), "Xqzvb 4xqzv etc. the  \u00c9xqzv");
}

TEST_F(SpellChecker, NothingMisspelledInTheSelectedObjectIsReported)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary());
    CFormText& text = AddText({SpellRun(u"All is well")});
    // With no word to stop at, the dialog still opens, with Change disabled, and has to be
    // cancelled by the steps.
    ui_.AnswerMessageBox(IDOK).OnDialog(CSpellChk::IDD, [](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(CSpellChk::kChangeId));
        d.Click(IDCANCEL);
    });
    // In this mode the object to check is passed in, and the message speaks of selected text
    // instead of a completed check.
    CSpellChk one(Doc(), CSpellChk::kSelectedObject, &text);
    one.DoModal();
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"No words misspelled in selected text"}));
}

TEST_F(SpellChecker, OptionsSwitchTheUserListAndEditItAtOnce)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary());
    // Undoes the fixture's setting, so that the checker starts without a user list and the option
    // sheet has to open one.
    frame_.m_Preferences.OptionWords[1] &= ~(1u << 5);
    AddText({SpellRun(u"Zorbleflax wrold")});
    ui_.OnDialog(CSpellChk::IDD, [&](platform::DialogDriver& d) {
           EXPECT_EQ(Checker(d).UserListId(), 0);
           EXPECT_FALSE(d.IsEnabled(CSpellChk::kAddId)) << "no list open: Add would add nothing";
           // Moves on to "wrold", so that a word is still being shown while the options are
           // changed twice.
           d.Click(CSpellChk::kIgnoreId);
           EXPECT_EQ(Shown(d), "wrold");
           d.Click(CSpellChk::kOptionsId);
           // OK in the sheet opens the list in the running checker; the dialog need not be closed
           // and opened again.
           EXPECT_NE(Checker(d).UserListId(), 0);
           EXPECT_TRUE(d.IsEnabled(CSpellChk::kAddId));
           d.Click(CSpellChk::kOptionsId);
           // Leaving while a word is still shown ends the check without a closing message, so no
           // answer is queued for one.
           d.Click(IDCANCEL);
       })
        .OnSheet([](platform::SheetDriver& s) {
            s.SelectTab(1);
            // No list is open yet, so this Add stores nothing and brings up the message answered
            // below. Only the second sheet, opened once the option is on, can add the word.
            s.Page().Type(CSpellModifyDlg::kWordId, u"Zorbleflax").Click(CSpellModifyDlg::kAddId);
            s.SelectTab(0);
            s.Page().Check(CSpellOptionsDlg::kUseCustomId, true);
            s.Ok();
        })
        .AnswerMessageBox(IDOK)
        .OnSheet([](platform::SheetDriver& s) {
            // Words added here stay added although the sheet is cancelled.
            s.SelectTab(1);
            s.Page().Type(CSpellModifyDlg::kWordId, u"Zorbleflax").Click(CSpellModifyDlg::kAddId);
            EXPECT_EQ(s.Page().Text(CSpellModifyDlg::kWordId), u"");
            s.Cancel();
        });
    CSpellChk checker(Doc(), CSpellChk::kWholePage);
    checker.DoModal();
    EXPECT_TRUE(frame_.m_Preferences.OptionWords[1] & (1u << 5));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"User dictionary is not being used"}));

    // A fresh engine reads the list from its file. Finding the word there shows that it was saved
    // and not just held by the checker, although the second sheet was cancelled.
    platform::SpellEngine engine;
    const auto list = engine.OpenUserList(Path("english.hvw"), false);
    ASSERT_TRUE(list);
    EXPECT_EQ(engine.NextWord(*list, u" "), u"Zorbleflax");
}

TEST_F(SpellChecker, ConditionalTextsOfADataBoxAreCheckedInTheirNodesAndUndoneThere)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary()) << "the en-US dictionary is not installed";
    auto made = std::make_unique<CFormDataBox>();
    made->runs.Add(SpellRun(u"$$NAME."));
    // Builds a condition node that carries its own list of one run; the checker has to correct the
    // text inside this node.
    const auto textNode = [](const CString& words) {
        text_condition node;
        node.node_type = kNodeTextRuns;
        node.text_runs.Create().Add(SpellRun(words));
        return node;
    };
    text_condition rule;
    // One text node sits below a rule and the other at the top level, so the checker has to go
    // down into children as well as along the list.
    rule.children.Create().Add(textNode(u"Dear frend"));
    made->textConditions.Add(rule);
    made->textConditions.Add(textNode(u"Kind regrads"));
    CFormDataBox& box = *Doc().ListOf<CFormDataBox>().AddTail(std::move(made));
    // Node 0 means the child of the first condition, any other number the second condition itself.
    // The text is looked up anew at each call.
    const auto nodeText = [&box](int node) {
        const text_condition& n = node == 0 ? (*box.textConditions[0].children)[0] : box.textConditions[1];
        return platform::Utf16ToUtf8((*n.text_runs)[0].text);
    };

    ui_.OnDialog(CSpellChk::IDD, [&](platform::DialogDriver& d) {
           EXPECT_EQ(Shown(d), "frend");
           EXPECT_EQ(platform::Utf16ToUtf8(Checker(d).ContextText()), "Dear frend");
           // "fiend" is the wrong correction but a real word, so the checker moves on to the other
           // node and Undo Last has to cross back.
           d.Type(CSpellChk::kChangeToId, u"fiend").Click(CSpellChk::kChangeId);
           EXPECT_EQ(nodeText(0), "Dear fiend");
           EXPECT_EQ(Shown(d), "regrads");
           d.Click(CSpellChk::kUndoLastId);  // back in the first node
           EXPECT_EQ(nodeText(0), "Dear frend");
           EXPECT_EQ(Shown(d), "frend");
           d.Type(CSpellChk::kChangeToId, u"friend").Click(CSpellChk::kChangeId);
           EXPECT_EQ(Shown(d), "regrads");
           d.Type(CSpellChk::kChangeToId, u"regards").Click(CSpellChk::kChangeId);  // the last word of all
       })
        .AnswerMessageBox(IDOK);
    CSpellChk checker(Doc(), CSpellChk::kWholePage);
    checker.DoModal();
    // The undone "fiend" no longer counts; "friend" and "regards" make 2.
    EXPECT_EQ(checker.CorrectedCount(), 2);
    EXPECT_EQ(nodeText(0), "Dear friend");
    EXPECT_EQ(nodeText(1), "Kind regards");
    EXPECT_EQ(Text(box), "$$NAME.") << "the box's own runs are not checked";
}

TEST_F(SpellChecker, APlainDataBoxKeepsItsCorrectedTemplate)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary()) << "the en-US dictionary is not installed";
    auto made = std::make_unique<CFormDataBox>();
    // Without conditional texts the box's own runs are checked, unlike in the test before. The
    // reference stands in front of the misspelled word, so a correction that miscounts its dollars
    // or full stop would damage the text.
    made->runs.Add(SpellRun(u"Dear $$NAME. frend"));
    CFormDataBox& box = *Doc().ListOf<CFormDataBox>().AddTail(std::move(made));
    ui_.OnDialog(CSpellChk::IDD, [&](platform::DialogDriver& d) {
           EXPECT_EQ(Shown(d), "frend");
           d.Type(CSpellChk::kChangeToId, u"friend").Click(CSpellChk::kChangeId);
       })
        .AnswerMessageBox(IDOK);
    CSpellChk checker(Doc(), CSpellChk::kWholePage);
    checker.DoModal();
    ASSERT_EQ(box.runs.GetSize(), 1);
    EXPECT_EQ(box.runs[0].text, u"Dear $$NAME. friend");
}

// The context box is painted white in a sunken frame with the word shown in
// red; the text wraps inside the box and stops at its bottom edge.
TEST_F(SpellChecker, ContextBoxShowsTheWordInRedWrappedInsideTheBox)
{
    ASSERT_TRUE(platform::SpellEngine::InstalledDictionary()) << "the en-US dictionary is not installed";
    AddText({SpellRun(u"The wrold of Torvanis cards and more words than one line of the box can hold at all")});
    ui_.OnDialog(CSpellChk::IDD, [&](platform::DialogDriver& d) {
        CSpellChk& checker = Checker(d);
        ASSERT_EQ(Shown(d), "wrold");
        // The marker stays in its place and shows the box as painted.
        const auto* area = dynamic_cast<const CDrawnPicture*>(d.Dialog().GetDlgItem(CSpellChk::kContextId));
        ASSERT_TRUE(area && area->Picture());
        // The picture has to be as wide as the box, or the painted text would not fit its frame.
        EXPECT_EQ(area->Picture()->Width(), CRect(checker.ContextBox()).Width());
        const CRect box = checker.ContextBox();
        ASSERT_FALSE(box.IsRectEmpty());
        // The surface records the drawing calls, so colour, place and order can be checked without
        // looking at pixels.
        auto surface = std::make_shared<platform::RecordingSurface>();
        CDC dc(surface);
        checker.DrawContextBox(dc);
        const auto& calls = surface->Calls();
        ASSERT_FALSE(calls.empty());
        // The background has to be filled first, as a later fill would cover the words.
        EXPECT_EQ(calls.front().kind, platform::DrawKind::FillRect);
        EXPECT_EQ(CRect(calls.front().rect), box);
        std::string red, black;
        // Starting from -1 makes the first piece of text count as a new line.
        int lines = 0, lastY = -1;
        for (const platform::DrawCall& call : calls) {
            if (call.kind != platform::DrawKind::Text)
                continue;
            (call.textColour == RGB(255, 0, 0) ? red : black) += platform::Utf16ToUtf8(call.text);
            // The text starts at least 4 units inside the box on the left, and no piece may begin
            // within 4 units of the right edge.
            EXPECT_GE(call.origin.x, box.left + 4);
            EXPECT_LT(call.origin.x, box.right - 4);
            EXPECT_LE(call.origin.y, box.bottom);
            // Pieces on one line share their y, so a line is counted only when y changes. This
            // relies on the text being drawn line by line.
            if (static_cast<int>(call.origin.y) != lastY)
                ++lines, lastY = static_cast<int>(call.origin.y);
        }
        // Red pieces are joined before comparing, so the word may be drawn in parts, but no other
        // character may be red.
        EXPECT_EQ(red, "wrold");
        EXPECT_EQ(black.substr(0, 4), "The ");
        EXPECT_GT(lines, 1) << "the line wraps";
        EXPECT_LT(red.size() + black.size(), checker.ContextText().size()) << "text below the box is not drawn";
        d.Click(IDCANCEL);
    });
    CSpellChk checker(Doc(), CSpellChk::kWholePage);
    checker.DoModal();
}

}  // namespace
