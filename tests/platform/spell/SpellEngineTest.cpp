/*
 * Runs the spelling engine on the installed en-US dictionary and on user word lists kept in a
 * scratch folder. Opening a lexicon yields an id, which later calls use to add, delete, walk or
 * close; Check and Suggest take just the word, and Check consults whatever lexicons are open in
 * that engine. The fixture opens the main lexicon before each test, so a test about an engine
 * without one makes its own.
 */
#include "platform/spell/SpellEngine.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace platform;
namespace fs = std::filesystem;

class Spelling : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("torvanis_spell_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        // A failed assertion here keeps the test body from running, so the tests may rely on the
        // dictionary being present and open.
        const auto dictionary = SpellEngine::InstalledDictionary();
        ASSERT_TRUE(dictionary) << "the en-US dictionary is not installed";
        ASSERT_TRUE(engine_.OpenMainLexicon(*dictionary));
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    SpellEngine engine_;
};

TEST_F(Spelling, FindsMisspelledWordWithSuggestions) {
    EXPECT_EQ(engine_.Check(u"recieve"), SpellCheck::NotFound);
    const auto suggestions = engine_.Suggest(u"recieve");
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), u"receive"), suggestions.end());
    // The second argument caps the number of suggestions; a word resembling nothing, as in the
    // next line, gives an empty list.
    EXPECT_LE(engine_.Suggest(u"recieve", 1).size(), 1u);
    EXPECT_TRUE(engine_.Suggest(u"zzxqzzxqzzxq").empty());

    // A leading capital or all capitals are accepted for a lower-case dictionary word. "paris" and
    // "rECEIVE" are known words in the wrong case, which is reported apart from NotFound.
    const struct {
        const char16_t* word;
        SpellCheck check;
    } cases[] = {
        {u"receive", SpellCheck::Accepted},       {u"Receive", SpellCheck::Accepted},
        {u"RECEIVE", SpellCheck::Accepted},       {u"Paris", SpellCheck::Accepted},
        {u"paris", SpellCheck::Capitalisation},   {u"rECEIVE", SpellCheck::Capitalisation},
        {u"don't", SpellCheck::Accepted},         {u"Torvanisque", SpellCheck::NotFound},
    };
    for (const auto& c : cases) EXPECT_EQ(engine_.Check(c.word), c.check) << Utf16ToUtf8(c.word);
}

TEST_F(Spelling, UserListAcceptsAddedWordsAndKeepsThem) {
    // The second argument of OpenUserList allows a list whose file does not exist yet; with false,
    // an absent file is refused.
    const auto path = folder_ / "english.hvw";
    const auto list = engine_.OpenUserList(path, true);
    ASSERT_TRUE(list);
    EXPECT_EQ(engine_.Check(u"Torvanis"), SpellCheck::NotFound);
    ASSERT_TRUE(engine_.AddWord(*list, u"Torvanis"));
    ASSERT_TRUE(engine_.AddWord(*list, u"Kestrel\u00e9"));
    EXPECT_EQ(engine_.Check(u"Torvanis"), SpellCheck::Accepted);

    // This engine has no main lexicon, so the words it accepts can only come from the list file.
    // The first engine still has the list open, so added words must already be on disk.
    SpellEngine later;  // a new session reads the list back
    const auto reopened = later.OpenUserList(path, false);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(later.Check(u"Torvanis"), SpellCheck::Accepted);
    EXPECT_EQ(later.Check(u"Kestrel\u00e9"), SpellCheck::Accepted);

    ASSERT_TRUE(engine_.DeleteWord(*list, u"Torvanis"));
    EXPECT_EQ(engine_.Check(u"Torvanis"), SpellCheck::NotFound);
    // Deleting a word that is no longer there reports failure.
    EXPECT_FALSE(engine_.DeleteWord(*list, u"Torvanis"));
    EXPECT_EQ(Read(path), "Kestrel\xc3\xa9\n");
}

TEST_F(Spelling, ChangeAllWordsGiveTheirReplacement) {
    const auto scratch = engine_.OpenUserList(folder_ / "scratch.hvw", true);
    ASSERT_TRUE(scratch);
    // A third argument makes the entry a replacement: Check answers ReplaceAll and Replacement
    // gives the new text. A word added without one is simply accepted and has no replacement.
    ASSERT_TRUE(engine_.AddWord(*scratch, u"teh", u"the"));
    ASSERT_TRUE(engine_.AddWord(*scratch, u"Ignoredword"));
    EXPECT_EQ(engine_.Check(u"teh"), SpellCheck::ReplaceAll);
    EXPECT_EQ(engine_.Replacement(u"teh"), u"the");
    EXPECT_EQ(engine_.Replacement(u"Ignoredword"), std::nullopt);
    EXPECT_EQ(engine_.Check(u"Ignoredword"), SpellCheck::Accepted);
}

TEST_F(Spelling, ListsAreWalkedInSortedOrder) {
    const auto list = engine_.OpenUserList(folder_ / "words.hvw", true);
    ASSERT_TRUE(list);
    for (const auto* word : {u"delta", u"alpha", u"charlie", u"bravo"}) ASSERT_TRUE(engine_.AddWord(*list, word));
    std::vector<CString> walked;
    // NextWord gives the word that sorts after the one passed in, so each result is the key for
    // the next call. A blank sorts before the letters and so starts the walk; empty text does too.
    CString previous = u" ";
    while (const auto next = engine_.NextWord(*list, previous)) walked.push_back(previous = *next);
    EXPECT_EQ(walked, (std::vector<CString>{u"alpha", u"bravo", u"charlie", u"delta"}));
    EXPECT_EQ(engine_.NextWord(*list, u""), u"alpha");
}

TEST_F(Spelling, MissingFilesAndUnknownListsAreRefused) {
    SpellEngine engine;
    EXPECT_FALSE(engine.OpenMainLexicon(folder_ / "english"));
    EXPECT_FALSE(engine.OpenUserList(folder_ / "absent.hvw", false));
    // The file may be created, but its missing parent folder is not.
    EXPECT_FALSE(engine.OpenUserList(folder_ / "no" / "folder.hvw", true));
    // No lexicon was opened in this engine, so 42 is an unknown id: adding fails and walking ends
    // at once.
    EXPECT_FALSE(engine.AddWord(42, u"word"));
    EXPECT_EQ(engine.NextWord(42, u" "), std::nullopt);
    EXPECT_EQ(engine.Check(u"receive"), SpellCheck::NotFound);  // no main lexicon open

    const auto main = engine_.InstalledDictionary();
    const auto id = engine.OpenMainLexicon(*main);
    ASSERT_TRUE(id);
    EXPECT_FALSE(engine.AddWord(*id, u"word"));  // the main lexicon is read-only
    EXPECT_EQ(engine.Check(u"receive"), SpellCheck::Accepted);
    // Closing takes the lexicon's words out of Check again, so the answer returns to what it was
    // before opening.
    engine.CloseLexicon(*id);
    EXPECT_EQ(engine.Check(u"receive"), SpellCheck::NotFound);
}

}  // namespace
