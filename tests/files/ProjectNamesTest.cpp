/*
 * Checks how the names of pages, forms and compiled output are derived, gathered and looked up.
 * Action and FieldTest build condition nodes by hand, and the two tree tests pass them to
 * CollectFormNames, which appends to lists the caller owns. The other tests set up the frame or
 * the document from the fixture and compare the names that come back. Calls within a test often
 * build on one another, since lists, document path and title carry over from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "FilesFixture.h"
#include "model/FormFileNames.h"
#include "files/ProjectNames.h"
#include "job/JobNameLists.h"
#include "platform/text/FixedField.h"

namespace {

using ProjectNames = FilesFixture;

// Each call adds one name to savedAs, renamed or not, so the list keeps step with the pages. "W
// front.dtd" has its leading W replaced by S. An empty old name matches nothing, so W2.dtd stays.
TEST_F(ProjectNames, RenamedProjectRenamesOnlyPagesThatBeginWithTheOldName)
{
    frame_.m_NewProjectNameSet = true;
    frame_.m_NewProjectName = u"S";
    PagePair pair;
    AddRenamedPageName(frame_, pair, u"W front.dtd", u"W");
    AddRenamedPageName(frame_, pair, u"Other.dtd", u"W");
    AddRenamedPageName(frame_, pair, u"w back.dtd", u"W");  // the prefix is compared with case
    AddRenamedPageName(frame_, pair, u"W2.dtd", u"");
    EXPECT_EQ(pair.savedAs, (CStringArray{u"S front.dtd", u"Other.dtd", u"w back.dtd", u"W2.dtd"}));
    // The flag decides, not the text: the new name is still S, yet the page keeps its own.
    frame_.m_NewProjectNameSet = false;
    AddRenamedPageName(frame_, pair, u"W front.dtd", u"W");
    EXPECT_EQ(pair.savedAs.back(), u"W front.dtd");
}

job_condition Action(int code, std::u16string_view name, std::u16string_view second = {},
                     std::u16string_view third = {})
{
    job_condition node;
    node.SetAction(code, name);
    // Extra texts 3 and 9 of the stored action.
    char* bytes = reinterpret_cast<char*>(static_cast<job_condition_record*>(&node));
    std::copy(second.begin(), second.end(), reinterpret_cast<char16_t*>(bytes + 662));
    std::copy(third.begin(), third.end(), reinterpret_cast<char16_t*>(bytes + 1376));
    return node;
}

// Compares with "=". The flags tell whether an operand is a field or plain text, which the test
// for the back side depends on.
job_condition FieldTest(std::u16string_view left, std::u16string_view right, uint32_t flags)
{
    job_condition node;
    node.SetCondition(left, u"=", right, flags);
    return node;
}

// The main name of an action is listed once whatever its case, so FRONT.dtd adds nothing after
// front.dtd. The further names are added each time, hence extra.dtd twice. Names that are no forms
// go to the second list, and a repeat action gives none.
TEST_F(ProjectNames, ConditionTreesNameEachFormOnceAndFurtherNamesEachTime)
{
    OCArray<job_condition> tree;
    tree.Add(Action(kJobReplaceForm, u"front.dtd", u"extra.dtd"));
    tree.Add(Action(kJobInsertForm, u"FRONT.dtd", u"extra.dtd", u"third.dtd"));
    tree.Add(Action(kJobUnknownAction, u"logo.png"));
    tree.Add(Action(kJobInsertJobSet, u"set.hvj"));
    tree.Add(Action(kJobRepeatForm, u"ignored.dtd"));
    CStringArray forms;
    CStringArray others;
    CollectFormNames(forms, others, &tree, false, nullptr);
    EXPECT_EQ(forms, (CStringArray{u"front.dtd", u"extra.dtd", u"extra.dtd", u"third.dtd"}));
    EXPECT_EQ(others, (CStringArray{u"logo.png", u"set.hvj"}));

    // With the flag set the further names are left out, so only front.dtd remains. A null tree
    // adds nothing and keeps what the list already holds.
    CStringArray namesOnly;
    others.clear();
    CollectFormNames(namesOnly, others, &tree, true, nullptr);
    EXPECT_EQ(namesOnly, (CStringArray{u"front.dtd"}));
    CollectFormNames(namesOnly, others, nullptr, true, nullptr);
    EXPECT_EQ(namesOnly.size(), 1u);
}

// The back test marks back.dtd, which hangs below it. The FRONT test ends the marking for
// front.dtd. The marked forms still appear in the full list too.
TEST_F(ProjectNames, BackTestMarksTheFormsItsActionsNameUntilTheNextTest)
{
    OCArray<job_condition> tree;
    job_condition back = FieldTest(u"SIDE", u"BACK", kCondOperand2Field);
    back.children.Create().Add(Action(kJobReplaceForm, u"back.dtd"));
    tree.Add(back);
    tree.Add(FieldTest(u"SIDE", u"FRONT", kCondOperand2Field));
    tree.Add(Action(kJobReplaceForm, u"front.dtd"));
    tree.Add(FieldTest(u"BACK", u"x", 0));  // an operand that is not a field does not count
    tree.Add(Action(kJobInsertForm, u"plain.dtd"));
    CStringArray forms;
    CStringArray others;
    CStringArray backSide;
    CollectFormNames(forms, others, &tree, true, &backSide);
    EXPECT_EQ(forms, (CStringArray{u"back.dtd", u"front.dtd", u"plain.dtd"}));
    EXPECT_EQ(backSide, (CStringArray{u"back.dtd"}));
}

TEST_F(ProjectNames, OpenFormByNameGivesItsEntryAndModifiedState)
{
    OrvexDoc_struct* first = frame_.AllocateOrvexDoc();
    OrvexDoc_struct* second = frame_.AllocateOrvexDoc();
    first->DocumentPath = Wide("Forms/front.dtd");
    second->DocumentPath = Wide("Forms/back.dtd");
    second->Modified = 1;
    frame_.RegisterRecordPath(first, u"front.dtd");
    frame_.RegisterRecordPath(second, u"back.dtd");
    // Starts as true so that the first lookup has to clear it. The lookup ignores case and gives
    // the position in the table, or -1 with the flag cleared when no such form is open.
    bool modified = true;
    EXPECT_EQ(frame_.FindOpenFormByName(u"FRONT.DTD", modified), 0);
    EXPECT_FALSE(modified);
    EXPECT_EQ(frame_.FindOpenFormByName(u"back.dtd", modified), 1);
    EXPECT_TRUE(modified);
    EXPECT_EQ(frame_.FindOpenFormByName(u"missing.dtd", modified), -1);
    EXPECT_FALSE(modified);
}

TEST_F(ProjectNames, LongNamesKeepTheirEnds)
{
    CString name = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters
    // Keeps the first 11 and the last 11 characters with an underscore between them, which makes
    // 23, the longest length that is left alone.
    EXPECT_TRUE(ShortenLongName(name));
    EXPECT_EQ(name, u"ABCDEFGHIJK_TUVWXYZ0123");
    CString exact = u"ABCDEFGHIJKLMNOPQRSTUVW";  // 23 stay
    EXPECT_FALSE(ShortenLongName(exact));
    EXPECT_EQ(exact.size(), 23u);
    EXPECT_TRUE(IsBlankPageName(u"Forms/blankpage_3.dtd"));
    EXPECT_FALSE(IsBlankPageName(u"BlankPag.dtd"));
}

// The folder becomes Forms and the name is put in capitals. FRM cuts it to 6 characters and AFP to
// 8, while FSL keeps all 12. With the last argument true the whole name is kept and the extension
// is FRM.
TEST_F(ProjectNames, CompiledFormPathsCutAndExtendTheDocumentsName)
{
    doc().DocumentPath = Wide("elsewhere/businesscard.dtd");
    const std::string forms = Path("Forms/");
    EXPECT_EQ(platform::Utf16ToUtf8(MakeCompiledFormPath(doc(), CompiledFrm, false)), forms + "BUSINE.FRM");
    EXPECT_EQ(platform::Utf16ToUtf8(MakeCompiledFormPath(doc(), CompiledAfp, false)), forms + "BUSINESS.AFP");
    EXPECT_EQ(platform::Utf16ToUtf8(MakeCompiledFormPath(doc(), CompiledFsl, false)), forms + "BUSINESSCARD.FSL");
    EXPECT_EQ(platform::Utf16ToUtf8(MakeCompiledFormPath(doc(), CompiledPs, true)), forms + "BUSINESSCARD.FRM");
    EXPECT_EQ(doc().DocumentPath, Wide("elsewhere/businesscard.dtd"));
    CString name = u"X";
    CompiledFormExtension(name, CompiledPcl);
    // A design has no compiled extension, so the name stays X.PCL.
    CompiledFormExtension(name, CompiledDesign);
    EXPECT_EQ(name, u"X.PCL");
    int value = 9;
    EXPECT_EQ(GetResourceKindZero(value), 4);
    EXPECT_EQ(value, 0);
}

// Only the base name is taken from the path; the folder is Forms unless SourceFolder is set.
// FormName is used when the path is empty.
TEST_F(ProjectNames, DesignFilePathComesFromThePathOrTheFormName)
{
    doc().DocumentPath = Wide("x/front.dtd");
    EXPECT_EQ(GetDesignFilePath(doc()), Wide("Forms/front.DTD"));
    doc().SourceFolder = Wide("GlobalForms/");
    EXPECT_EQ(GetDesignFilePath(doc()), Wide("GlobalForms/front.DTD"));
    doc().SourceFolder.clear();
    doc().DocumentPath.clear();
    platform::CopyToField(doc().FormName, "Coupon");
    EXPECT_EQ(GetDesignFilePath(doc()), Wide("Forms/Coupon.DTD"));
}

// Any other extension gives way to DTD, but the document takes the path only if that file exists.
TEST_F(ProjectNames, AssignedNamesGetTheDesignExtensionAndTakeAnExistingFile)
{
    EXPECT_EQ(AssignFormFileToDocument(&frame_, doc(), u"Flyer"), u"Flyer.DTD");
    EXPECT_TRUE(doc().DocumentPath.empty());
    WriteFile("Forms/Flyer.DTD", "x");
    EXPECT_EQ(AssignFormFileToDocument(&frame_, doc(), u"Flyer.txt"), u"Flyer.DTD");
    EXPECT_EQ(doc().GetTitle(), u"Flyer");
    EXPECT_EQ(doc().DocumentPath, Wide("Forms/Flyer.DTD"));

    WriteFile("Forms/Spring.hvj", "x");
    frame_.m_ProjectOpen = true;
    EXPECT_EQ(AssignFormFileToDocument(&frame_, doc(), u"Spring.hvj"), u"Spring.hvj");
    EXPECT_EQ(doc().GetTitle(), u"Spring");
    // With a project open the title remains that of the job file, so assigning a page no longer
    // changes it.
    EXPECT_EQ(AssignFormFileToDocument(&frame_, doc(), u"Flyer.dtd"), u"Flyer.dtd");
    EXPECT_EQ(doc().GetTitle(), u"Spring");
}

}  // namespace
