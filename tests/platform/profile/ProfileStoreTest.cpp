/*
 * Writes settings through a profile store and checks them through the store, through a second
 * store on the same file, or in the raw text of the file. The text has bracketed sections with
 * lines of the form name=tag:value, where the tag is i for a number, s for a quoted string and b
 * for hex bytes. The tests cover round trips, damaged input, case-blind names, batches, failed
 * saves and two stores that share one file. The fixture's temporary folder keeps all of this away
 * from real settings.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>

#include "platform/files/FileSystem.h"
#include "platform/files/TestFolder.h"
#include "platform/profile/ProfileStore.h"

namespace platform {
namespace {

using testing::TestFolder;

constexpr std::u16string_view kSection = u"Version 2.0";

class ProfileStoreTest : public ::testing::Test {
protected:
    // Each call gives a separate store on the same file. Reading through a new one shows what
    // reached the disk, not what the writing store still holds in memory.
    ProfileStore Open() const
    {
        ProfileStore store(u"Torvanis");
        store.SetFolder(dir.Path());
        store.SetRegistryKey(u"Vexmor Software, Inc.");
        return store;
    }
    std::string FileText() const { return dir.Read("Vexmor Software, Inc./Torvanis.ini"); }

    TestFolder dir;
};

TEST_F(ProfileStoreTest, KeepsTheFileUnderCompanyAndApplication)
{
    EXPECT_EQ(Open().FilePath(), dir / "Vexmor Software, Inc./Torvanis.ini");
    ProfileStore odd(u"../App");
    odd.SetFolder(dir.Path());
    odd.SetRegistryKey(u"..");
    // Names cannot lead out of the folder: the slash in the application name becomes an
    // underscore, and a company name of two dots becomes a single one.
    EXPECT_EQ(odd.FilePath(), dir / "_/.._App.ini");
}

TEST_F(ProfileStoreTest, ValuesReadBackExactlyFromTheFile)
{
    const std::vector<uint8_t> bytes = {0, 0, 1, 0x7F, 0x80, 0xFF, 0};
    // Each string holds something that a line-based text file could lose: line breaks, quotes,
    // backslashes, outer spaces, control characters, or surrogates without a partner, which have
    // no valid UTF-8 form. The explicit length 10 keeps the part after the embedded null.
    const std::u16string_view strings[] = {
        u"",
        u"Arial",
        u"two\r\nlines\nand\rmore",
        u"a=b [x] ]y[ ;z #w",
        u"  padded  ",
        u"back\\slash \\n not a break",
        u"\"quoted\"",
        u"tab\there\x01\x7F",
        u"Gr\u00FC\u00DFe \u20AC \U0001F600",
        std::u16string_view(u"nul\0inside", 10),
        u"lone \xD800 surrogate \xDC00",
    };
    const int numbers[] = {0, 42, -1, INT_MIN, INT_MAX};
    {
        ProfileStore store = Open();
        // The names run StringA, StringB and so on, one for each index.
        for (size_t i = 0; i < std::size(strings); ++i)
            ASSERT_TRUE(store.WriteProfileString(kSection, u"String" + CString(1, u'A' + i), strings[i]));
        for (size_t i = 0; i < std::size(numbers); ++i)
            ASSERT_TRUE(store.WriteProfileInt(kSection, u"Int" + CString(1, u'A' + i), numbers[i]));
        ASSERT_TRUE(store.WriteProfileBinary(kSection, u"BarSettings", bytes));
        ASSERT_TRUE(store.WriteProfileBinary(kSection, u"Empty", {}));
        // Section and entry names need the same care as values, since a bracket, an equals sign or
        // a line break would otherwise end them early.
        ASSERT_TRUE(store.WriteProfileString(u"Odd ]=[ Section\n", u" =Odd [Entry]\\ ", u"v"));
    }
    const ProfileStore store = Open();
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store.GetProfileString(kSection, u"String" + CString(1, u'A' + i)), strings[i]) << i;
    for (size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(store.GetProfileInt(kSection, u"Int" + CString(1, u'A' + i), 7), numbers[i]);
    EXPECT_EQ(store.GetProfileBinary(kSection, u"BarSettings"), bytes);
    // Empty bytes are a stored value and differ from a missing entry, which gives nullopt.
    EXPECT_EQ(store.GetProfileBinary(kSection, u"Empty"), std::vector<uint8_t>{});
    EXPECT_EQ(store.GetProfileString(u"Odd ]=[ Section\n", u" =Odd [Entry]\\ "), u"v");
}

TEST_F(ProfileStoreTest, MissingValuesGiveTheDefault)
{
    const ProfileStore empty = Open();  // no file yet
    EXPECT_EQ(empty.GetProfileInt(kSection, u"Recent File List Size", 8), 8);
    EXPECT_EQ(empty.GetProfileString(kSection, u"Design Font", u"Arial"), u"Arial");
    EXPECT_EQ(empty.GetProfileBinary(kSection, u"BarSettings"), std::nullopt);
    EXPECT_FALSE(PathExists(empty.FilePath()));  // reading creates nothing

    ProfileStore store = Open();
    ASSERT_TRUE(store.WriteProfileInt(kSection, u"Grid Snap", 1));
    EXPECT_EQ(store.GetProfileInt(kSection, u"Show Grid", 0), 0);
    // The entry exists, but in another section, so the default comes back.
    EXPECT_EQ(store.GetProfileInt(u"Other", u"Grid Snap", 5), 5);
}

TEST_F(ProfileStoreTest, NamesIgnoreCaseAndKeepTheFirstSpelling)
{
    ProfileStore store = Open();
    ASSERT_TRUE(store.WriteProfileString(kSection, u"Design Font", u"Arial"));
    // Names the same section and entry in capitals, so it must replace the value and not add a
    // second line.
    ASSERT_TRUE(store.WriteProfileString(u"VERSION 2.0", u"DESIGN FONT", u"Courier New"));
    EXPECT_EQ(Open().GetProfileString(u"version 2.0", u"design font"), u"Courier New");
    const std::string text = FileText();
    EXPECT_NE(text.find("[Version 2.0]\nDesign Font=s:\"Courier New\"\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("DESIGN"), std::string::npos);
}

TEST_F(ProfileStoreTest, ReadsValuesOfAnotherType)
{
    ProfileStore store = Open();
    ASSERT_TRUE(store.WriteProfileInt(kSection, u"Number", -12));
    ASSERT_TRUE(store.WriteProfileBinary(kSection, u"Bytes", std::vector<uint8_t>{1, 2}));
    struct Case {
        std::u16string_view text;
        int asInt;
    };
    // The whole text must be a number that fits an int, apart from spaces around it. So " 5 "
    // gives 5, while "12abc" and 2147483648, one above INT_MAX, give the default 99.
    const Case strings[] = {{u"15", 15}, {u"-3", -3}, {u"+4", 4}, {u"12abc", 99}, {u" 5 ", 5},
                            {u"", 99}, {u"-", 99}, {u"2147483648", 99}, {u"+-1", 99}};
    for (const Case& c : strings) {
        ASSERT_TRUE(store.WriteProfileString(kSection, u"Text", c.text));
        EXPECT_EQ(store.GetProfileInt(kSection, u"Text", 99), c.asInt);
        EXPECT_EQ(store.GetProfileBinary(kSection, u"Text"), std::nullopt);
    }
    // A number can be read as text, but bytes convert to neither a number nor text, and nothing
    // converts to bytes.
    EXPECT_EQ(store.GetProfileString(kSection, u"Number", u"d"), u"-12");
    EXPECT_EQ(store.GetProfileBinary(kSection, u"Number"), std::nullopt);
    EXPECT_EQ(store.GetProfileInt(kSection, u"Bytes", 99), 99);
    EXPECT_EQ(store.GetProfileString(kSection, u"Bytes", u"d"), u"d");

    // Writing another type replaces the value.
    ASSERT_TRUE(store.WriteProfileString(kSection, u"Number", u"text"));
    EXPECT_EQ(Open().GetProfileInt(kSection, u"Number", 99), 99);
}

TEST_F(ProfileStoreTest, SkipsDamagedLinesAndKeepsTheGoodOnes)
{
    // The good lines are mixed with bad ones, and with both kinds of line end, to show that one
    // bad line costs only itself. A bad section header costs more: the entries under [Bro]ken] are
    // dropped until the next valid header. The byte order mark at the start must not spoil the
    // first line, and the last line lacks both its closing quote and its line end.
    dir.Write("Vexmor Software, Inc./Torvanis.ini",
              "\xEF\xBB\xBF"
              "Orphan=i:1\n"
              "garbage without equals\n"
              "[Version 2.0]\r\n"
              "Good=i:5\r\n"
              "  Spaced  =  s:\"kept\"  \n"
              "BadNumber=i:12x\n"
              "TooBig=i:99999999999\n"
              "OddHex=b:ABC\n"
              "BadHex=b:ZZ\n"
              "Unknown=z:1\n"
              "NoTag=5\n"
              "BadEscape=s:\"a\\qb\"\n"
              "CutEscape=s:\"a\\x4\"\n"
              "Bytes=b:00ff\n"
              "[Bro]ken]\n"
              "Hidden=i:3\n"
              "[Other]\n"
              "\xFF\xFE=i:4\n"
              "Good2=i:7\n"
              "Truncated=s:\"abc");
    const ProfileStore store = Open();
    EXPECT_EQ(store.GetProfileInt(kSection, u"Good", 0), 5);
    EXPECT_EQ(store.GetProfileString(kSection, u"Spaced"), u"kept");
    EXPECT_EQ(store.GetProfileBinary(kSection, u"Bytes"), (std::vector<uint8_t>{0, 0xFF}));
    EXPECT_EQ(store.GetProfileInt(u"Other", u"Good2", 0), 7);
    // None of these entries holds -1, so getting it back proves that the default was used.
    for (const std::u16string_view bad : {u"Orphan", u"BadNumber", u"TooBig", u"Unknown", u"NoTag", u"Hidden"})
        EXPECT_EQ(store.GetProfileInt(kSection, bad, -1), -1);
    for (const std::u16string_view bad : {u"OddHex", u"BadHex"})
        EXPECT_EQ(store.GetProfileBinary(kSection, bad), std::nullopt);
    for (const std::u16string_view bad : {u"BadEscape", u"CutEscape"})
        EXPECT_EQ(store.GetProfileString(kSection, bad, u"-"), u"-");
    EXPECT_EQ(store.GetProfileString(u"Other", u"Truncated", u"-"), u"-");
    // Hidden belongs neither to the section before the broken header, checked above, nor to one
    // with the broken name.
    EXPECT_EQ(store.GetProfileInt(u"Bro]ken", u"Hidden", -1), -1);
}

TEST_F(ProfileStoreTest, RewritesAtomicallyAndOnlyOnChange)
{
    ProfileStore store = Open();
    ASSERT_TRUE(store.WriteProfileInt(kSection, u"A", 1));
    ASSERT_TRUE(store.WriteProfileInt(kSection, u"B", 2));
    // Hidden files are listed too, so a temporary file left over from a rewrite would show up
    // here.
    const auto entries = ListFolder(dir / "Vexmor Software, Inc.", u"*", {.kind = ListKind::FilesAndFolders, .includeHidden = true});
    EXPECT_EQ(entries, CStringArray{u"Torvanis.ini"});
    EXPECT_EQ(FileText(), "[Version 2.0]\nA=i:1\nB=i:2\n");

    struct stat before {}, after {};
    ASSERT_EQ(::stat(dir.OsPath("Vexmor Software, Inc./Torvanis.ini").c_str(), &before), 0);
    // The lower-case name means the existing entry A, which already holds 1. A rewrite would put a
    // new file in place of the old one, with another inode number.
    ASSERT_TRUE(store.WriteProfileInt(kSection, u"a", 1));
    ASSERT_EQ(::stat(dir.OsPath("Vexmor Software, Inc./Torvanis.ini").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);  // the same value wrote nothing
}

TEST_F(ProfileStoreTest, TwoProgramsWritingOneFileKeepEachOthersValues)
{
    ProfileStore window = Open();
    ProfileStore batch = Open();
    ASSERT_TRUE(window.WriteProfileInt(kSection, u"Shared", 1));
    EXPECT_EQ(batch.GetProfileInt(kSection, u"Shared", 0), 1);  // read before the window's next writes
    ASSERT_TRUE(window.WriteProfileString(kSection, u"Window", u"w"));
    ASSERT_TRUE(window.DeleteEntry(kSection, u"Shared"));
    // The batch store still remembers Shared, which the window has deleted since. Saving must
    // therefore apply only its own change to what the file holds now, not write out its whole
    // memory.
    ASSERT_TRUE(batch.WriteProfileInt(kSection, u"Batch", 2));
    ASSERT_TRUE(window.WriteProfileInt(u"Workspace", u"ApplicationStyle", 4));

    const ProfileStore reread = Open();
    EXPECT_EQ(reread.GetProfileString(kSection, u"Window"), u"w");
    EXPECT_EQ(reread.GetProfileInt(kSection, u"Batch", 0), 2);
    EXPECT_EQ(reread.GetProfileInt(kSection, u"Shared", 0), 0);  // the batch's stale copy did not bring it back
    EXPECT_EQ(reread.GetProfileInt(u"Workspace", u"ApplicationStyle", 0), 4);
    EXPECT_EQ(window.GetProfileInt(kSection, u"Batch", 0), 2);  // a save brings in what the other wrote
}

TEST_F(ProfileStoreTest, ABatchReachesTheDiskOnceAtItsEndOverWhatOthersWrote)
{
    ProfileStore store = Open();
    ProfileStore other = Open();
    ASSERT_TRUE(store.WriteProfileInt(kSection, u"Before", 1));
    {
        const ProfileBatch batch(store);
        EXPECT_TRUE(store.WriteProfileInt(kSection, u"A", 2));
        {
            // Batches nest: the end of this inner one writes nothing, and only the outer one's end
            // does.
            const ProfileBatch inner(store);
            EXPECT_TRUE(store.WriteProfileString(kSection, u"B", u"b"));
            EXPECT_TRUE(store.DeleteEntry(kSection, u"Before"));
        }
        EXPECT_EQ(store.GetProfileInt(kSection, u"A", 0), 2);  // seen at once
        EXPECT_EQ(FileText(), "[Version 2.0]\nBefore=i:1\n");  // not yet written
        // This lands in the file while the batch is open, so the batch must read the file again
        // when it ends or it would wipe the value out.
        ASSERT_TRUE(other.WriteProfileInt(kSection, u"Other", 3));
    }
    // Other comes first because it was already in the file; A and B are added after it, and the
    // delayed deletion has removed Before.
    EXPECT_EQ(FileText(), "[Version 2.0]\nOther=i:3\nA=i:2\nB=s:\"b\"\n");

    dir.Write("blocker");
    ProfileStore blocked(u"Torvanis");
    blocked.SetFolder(dir / "blocker");
    // The batch is opened and closed by hand here because EndBatch returns whether the save
    // worked, which a ProfileBatch going out of scope cannot tell.
    blocked.BeginBatch();
    // Inside a batch a write succeeds as soon as it is in memory, so the failure appears only at
    // the end.
    EXPECT_TRUE(blocked.WriteProfileInt(kSection, u"A", 1));
    EXPECT_FALSE(blocked.EndBatch());
}

TEST_F(ProfileStoreTest, FlushPutsABatchsWritesOnTheDiskBeforeItEnds)
{
    ProfileStore store = Open();
    // Declared after the store, so it is destroyed first and still has a store to write to.
    const ProfileBatch batch(store);
    ASSERT_TRUE(store.WriteProfileString(kSection, u"Key", u"k"));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(FileText(), "[Version 2.0]\nKey=s:\"k\"\n");
    ASSERT_TRUE(store.WriteProfileInt(kSection, u"Later", 1));
    EXPECT_EQ(FileText(), "[Version 2.0]\nKey=s:\"k\"\n");  // the batch holds what came after
}

TEST_F(ProfileStoreTest, DeletesEntriesAndSections)
{
    ProfileStore store = Open();
    ASSERT_TRUE(store.WriteProfileInt(kSection, u"Keep", 1));
    ASSERT_TRUE(store.WriteProfileInt(kSection, u"Drop", 2));
    ASSERT_TRUE(store.WriteProfileInt(u"Workspace", u"ApplicationStyle", 4));
    EXPECT_TRUE(store.DeleteEntry(kSection, u"DROP"));
    EXPECT_TRUE(store.DeleteSection(u"workspace"));
    // Deleting what is not there counts as success.
    EXPECT_TRUE(store.DeleteEntry(kSection, u"Never There"));

    const ProfileStore reread = Open();
    EXPECT_EQ(reread.GetProfileInt(kSection, u"Keep", 0), 1);
    EXPECT_EQ(reread.GetProfileInt(kSection, u"Drop", 0), 0);
    EXPECT_EQ(reread.GetProfileInt(u"Workspace", u"ApplicationStyle", 0), 0);
    // The header of the deleted section is gone as well, not just its entries.
    EXPECT_EQ(FileText(), "[Version 2.0]\nKeep=i:1\n");
}

TEST_F(ProfileStoreTest, ReportsAWriteThatCannotReachTheDisk)
{
    dir.Write("blocker");
    ProfileStore store(u"Torvanis");
    store.SetFolder(dir / "blocker");  // a file where the folder should be
    EXPECT_FALSE(store.WriteProfileInt(kSection, u"A", 1));
    EXPECT_EQ(store.GetProfileInt(kSection, u"A", 0), 1);  // still seen while the program runs
    // Memory already holds this value, but the shortcut for unchanged values must not apply while
    // the value is unsaved, or the call would report a success that never happened.
    EXPECT_FALSE(store.WriteProfileInt(kSection, u"A", 1));  // and still not saved

    // This folder does not exist yet; the write has to create it.
    store.SetFolder(dir / "fixed");
    EXPECT_TRUE(store.WriteProfileInt(kSection, u"A", 1));
}

}  // namespace
}  // namespace platform
