/*
 * Checks file names before use: reserved device names, stray periods and blanks, characters
 * Windows does not permit, and the extension of a form's design file. StripInvalidFileNameChars
 * may edit the name in place and returns what it found, asking the user where a correction needs
 * consent.
 */
#include "data/FileNameChecks.h"
#include "job/FormFileExtension.h"

#include "formula/FormulaFixture.h"
#include "platform/ui/Messages.h"

namespace {

class FileNameChecksTest : public FormulaFixture {};

TEST_F(FileNameChecksTest, ReservedDeviceNamesAreRefused)
{
    // Case does not matter, and the whole name must match: COM10 only begins like a reserved name
    // and passes.
    for (const char16_t* refused : {u"com1", u"CON", u"Lpt9"}) {
        CString name = refused;
        EXPECT_TRUE(StripInvalidFileNameChars(name, false).refused);
    }
    EXPECT_EQ(ShownCount(), 3u);
    CString longer = u"COM10";
    EXPECT_FALSE(StripInvalidFileNameChars(longer, false).refused);
}

TEST_F(FileNameChecksTest, PeriodsAndBlanksAreCorrectedWhenTheUserAgrees)
{
    CString name = u"report..b2. ";
    // The answer is queued before the call, because the question is asked during it.
    host_.answers.push_back(IDYES);
    const FileNameCheck yes = StripInvalidFileNameChars(name, false);
    EXPECT_FALSE(yes.refused);
    EXPECT_TRUE(yes.corrected);
    EXPECT_EQ(name, u"report.b2");

    CString declined = u"a  b";
    host_.answers.push_back(IDNO);
    const FileNameCheck no = StripInvalidFileNameChars(declined, false);
    EXPECT_TRUE(no.refused);
    // When the user declines, the name keeps its double blank and is refused.
    EXPECT_EQ(declined, u"a  b");
    EXPECT_EQ(no.givenName, u"a  b");
}

TEST_F(FileNameChecksTest, CharactersNotPermittedAreRemovedAndNoted)
{
    CString name = u"a?b*c";
    const FileNameCheck removed = StripInvalidFileNameChars(name, false);
    // The name is refused even though it has been corrected, so callers must check the result and
    // not just the name.
    EXPECT_TRUE(removed.refused);
    EXPECT_EQ(name, u"abc");
    EXPECT_EQ(removed.removed, u"?*");
    EXPECT_EQ(removed.givenName, u"a?b*c");
    EXPECT_EQ(host_.shown.back().text, u"Characters '?*' found in file name 'a?b*c' are not permitted in Windows");

    CString kept = u"a?b";
    // With true as the second argument the name is still refused but left as given.
    EXPECT_TRUE(StripInvalidFileNameChars(kept, true).refused);
    EXPECT_EQ(kept, u"a?b");

    CString path = u"C:\\out\\file";
    EXPECT_FALSE(StripInvalidFileNameChars(path, false).refused);
    // The colon after a drive letter passes, but this one is removed. The tab is noted by its
    // code, as it has no visible form.
    CString colon = u"ab:c\td";
    const FileNameCheck tab = StripInvalidFileNameChars(colon, false);
    EXPECT_EQ(colon, u"abcd");
    EXPECT_EQ(tab.removed, u":0x9");
}

}  // namespace

namespace {

TEST(FormFileNames, OtherExtensionsNameTheDesignFile)
{
    struct Case {
        const char16_t* name;
        const char16_t* out;
        bool changed;
    };
    // An extension other than dtd is replaced and a missing one added. Empty, None and BlankPage
    // names stay as they are.
    for (const Case& c : {Case{u"Card.pdf", u"Card.dtd", true}, Case{u"Card", u"Card.dtd", true},
                          Case{u"card.DTD", u"card.DTD", false}, Case{u"None", u"None", false},
                          Case{u"<None>", u"<None>", false}, Case{u"", u"", false},
                          Case{u"BlankPage_2.pdf", u"BlankPage_2.pdf", false}}) {
        CString out;
        EXPECT_EQ(MakeFormFileName(c.name, out), c.changed) << platform::Utf16ToUtf8(c.name);
        EXPECT_EQ(out, c.out);
    }
}

}  // namespace
