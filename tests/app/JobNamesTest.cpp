/*
 * Checks how job names, safe file names and the count of named forms are worked out from the
 * workspace, the profile and the files on disk. The job counter and the profile's name counter are
 * shared state that the calls advance, so the expectations inside a test depend on the order of
 * its calls. BuildFrame comes first in each test, because the names draw on the workspace it sets
 * up.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "model/JobNames.h"
#include "model/CDravikDoc.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

using JobNames = AppFixture;

TEST_F(JobNames, JobNameAdvancesTheCounterOnlyWhenAsked)
{
    BuildFrame();
    GetWorkspace()->m_Preferences.JobCount = 7;
    EXPECT_EQ(JobName(false), u"JOB0008");
    EXPECT_EQ(GetWorkspace()->m_Preferences.JobCount, 7);
    EXPECT_EQ(JobName(true), u"JOB0008");
    EXPECT_EQ(GetWorkspace()->m_Preferences.JobCount, 8);
    // The counter wraps at 16 bits: 65535 plus one gives 0, hence JOB0000.
    GetWorkspace()->m_Preferences.JobCount = 65535;
    EXPECT_EQ(JobName(true), u"JOB0000");
    EXPECT_EQ(GetWorkspace()->m_Preferences.JobCount, 0);
}

TEST_F(JobNames, NewJobNameSkipsNamesWhoseFilesExist)
{
    BuildFrame();
    CDravikDoc doc;
    GetWorkspace()->m_Preferences.JobCount = 7;
    // From 7 the candidates are 8, taken by a .hvj file, then 9, taken by a _back.dtd file, so 10
    // is the first free one. The counter moves along although false is passed.
    WriteFile("user/Forms/JOB0008.hvj");
    WriteFile("user/Forms/JOB0009_back.dtd");
    EXPECT_EQ(MakeNewJobName(doc, false), u"JOB0010");
    EXPECT_EQ(GetWorkspace()->m_Preferences.JobCount, 10);
    EXPECT_EQ(MakeNewJobName(doc, false), u"JOB0011");
}

TEST_F(JobNames, SafeNamesKeepOnlySafeCharacters)
{
    BuildFrame();
    struct Case {
        std::u16string_view text;
        bool punctuation;
        std::u16string_view expected;
    };
    for (const Case& c : {
             Case{u"a/b", false, u"ab"},
             Case{u"a/b", true, u"ab"},
             Case{u"Spring 2024 (final)", false, u"Spring 2024 final"},
             Case{u"Spring 2024 (final)", true, u"Spring 2024 (final)"},
             Case{u"x:y|z?", true, u"xyz"},
             Case{u"Caf\u00e9.dtd", false, u"Caf\u00e9.dtd"},
             Case{u"name. . ", false, u"name"},
         }) {
        EXPECT_EQ(MakeSafeName(c.text, c.punctuation), c.expected) << platform::Utf16ToUtf8(c.text);
    }
}

TEST_F(JobNames, NothingSafeGivesANumberedNameFromTheProfile)
{
    BuildFrame();
    // The stored value is the number used next; it goes up by one for each name made, from 4 to 8
    // over four calls.
    SetInt(u"Name Count", 4);
    EXPECT_EQ(MakeSafeName(u"***", false), u"Name_4");
    EXPECT_EQ(GetInt(u"Name Count"), 5);
    EXPECT_EQ(MakeSafeName(u"..", true, u".dtd"), u"Name_5.dtd");
    EXPECT_EQ(MakeSafeName(u".", false), u"Name_6");
    EXPECT_EQ(MakeSafeName(u"", false), u"Name_7");
    EXPECT_EQ(GetInt(u"Name Count"), 8);
}

TEST_F(JobNames, NamedFormsSkipBlankAndNoneEntries)
{
    CMainFrame& frame = BuildFrame();
    frame.m_Workspace.m_JobFormNames = {u"front.dtd", u"<none>", u"", u"\xFFFE" u"blank", u"back.dtd"};
    // The second argument limits how many entries are looked at: five reach back.dtd, four stop
    // before it, and 99 is cut to the list's length.
    EXPECT_EQ(CountNamedForms(frame.m_Workspace, 5), 2);
    EXPECT_EQ(CountNamedForms(frame.m_Workspace, 4), 1);
    EXPECT_EQ(CountNamedForms(frame.m_Workspace, 99), 2);
    frame.m_Workspace.m_JobFormNames.clear();
    EXPECT_EQ(CountNamedForms(frame.m_Workspace, 3), 0);
    EXPECT_TRUE(IsDtdExtensionWord(u"DTD"));
    EXPECT_FALSE(IsDtdExtensionWord(u"dtd"));
}

}  // namespace
