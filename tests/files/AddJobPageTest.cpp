/*
 * Checks how a page gets into a job: as a form record, as a new page of the job tree and as a
 * design loaded into a document. The fixture builds on a job window with its frame and job, and
 * can write a real design file or show the first form of a two-form job. AddNewForm takes the name
 * from the window's currentFormFileName, so the tests set that before calling it. The results are
 * read from the job's records, the frame's open records and the shown document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "files/DesignFileIo.h"
#include "files/AddNewForm.h"
#include "job/JobFormList.h"
#include "job/JobWindowFixture.h"
#include "job/JobWindowSearches.h"
#include "files/LoadJobPageDesign.h"
#include "model/CFormBox.h"
#include "model/CFormImage.h"
#include "platform/text/FixedField.h"

namespace {

class AddJobPage : public JobWindowFixture {
protected:
    CString FormsFolder() { return GetFormsFolder(*document, false); }
    // A design file of one box in the forms folder.
    void WriteForm(const CString& name)
    {
        // The folder has to exist before the design is saved into it.
        std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
        CDravikDoc form;
        form.InitDefaults(&frame_, 1);
        // With an extent, on the page: the reader drops a box without.
        CFormBox* box = form.ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
        box->x = box->y = value_unit::Resolved(100000, UnitInch);
        box->width = box->height = value_unit::Resolved(50000, UnitInch);
        // A file that was not written would make the tests that load it fail for another reason,
        // so the save is checked here.
        ASSERT_TRUE(SaveDesignFile(form, FormsFolder() + name));
    }
    // Leaves A.dtd shown in the window with B.dtd behind it in the same job set. Both are
    // registered as open records first, and the tree is built before its line for A is used.
    void ShowFirstOfPlainJob()
    {
        MakePlainJob({u"A.dtd", u"B.dtd"});
        RegisterForms({u"A.dtd", u"B.dtd"});
        window.BuildJobTreeForJob(job);
        // Index 1 is the line of A.dtd. It is a copy, so the pointer passed on does not point into
        // the window's tree.
        const JobTreeDataCommandLine a = window.tree[1];
        ASSERT_TRUE(window.LoadJobFormIntoDocument(window.document, &a, nullptr, nullptr, nullptr, false));
        // Marks the first form as the one last loaded, which makes a new page go in right behind
        // it.
        window.lastLoaded = {0, 0, 0, 0};
    }
};

TEST_F(AddJobPage, AFormRecordTakesTheEntrysValues)
{
    // Every value differs from zero or empty, so a field that was not copied shows up in the
    // checks.
    JobFormPlacement values;
    values.backSideMode = 2;
    values.orientation = 3;
    values.kind = 7;
    values.positions[0] = 11;
    values.positions[1] = -4;
    values.layoutValue = 9;
    values.conditionType = u"T";
    values.conditionNames[0] = u"left";
    values.conditionNumber = true;
    values.templateName = u"Tmpl";
    values.templateValue = true;
    // The condition fields above are filled while the flag is off, to show that the flag alone
    // decides whether they are taken.
    values.hasCondition = false;
    // The folder is cut from the name, and the empty image name becomes "<None>".
    const _form_record* plain = AddFormRecord(job, u"/x/Front.dtd", u"", values);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name, u"Front.dtd");
    EXPECT_EQ(plain->secondName, u"<None>");
    const JobFormPlacement& p = plain->placement;
    EXPECT_EQ(p.backSideMode, 2);
    EXPECT_EQ(p.orientation, 3);
    EXPECT_EQ(p.kind, 7);
    EXPECT_EQ(p.positions[0], 11);
    EXPECT_EQ(p.positions[1], -4);
    // The layout value is not taken over: 9 went in and the record has 0.
    EXPECT_EQ(p.layoutValue, 0);
    EXPECT_TRUE(p.conditionNumber);
    EXPECT_EQ(p.templateName, u"Tmpl");
    EXPECT_TRUE(p.templateValue);
    // Without its flag the condition is not taken.
    EXPECT_FALSE(p.hasCondition);
    EXPECT_TRUE(p.conditionType.empty());

    // The same values again with only the flag changed, so the condition in the second record
    // comes from the flag.
    values.hasCondition = true;
    const _form_record* conditional = AddFormRecord(job, u"Back.dtd", u"img/Back.tif", values);
    ASSERT_NE(conditional, nullptr);
    EXPECT_EQ(conditional->secondName, u"Back.tif");
    EXPECT_TRUE(conditional->placement.hasCondition);
    EXPECT_EQ(conditional->placement.conditionType, u"T");
    EXPECT_EQ(conditional->placement.conditionNames[0], u"left");
    // Both are in the form list the job file writes.
    ASSERT_EQ(job.formEntries.size(), 2u);
    EXPECT_EQ(job.formEntries[1].placement.templateName, u"Tmpl");
}

TEST_F(AddJobPage, FirstOpenRecordWithDataAndFormImagesByName)
{
    // Without open records there is nothing to find, and the result is null.
    EXPECT_EQ(FindFirstRecordWithData(frame_), nullptr);
    RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd"});
    OrvexDoc_struct* b = frame_.FindOpenRecordByPath(u"B.dtd", nullptr);
    OrvexDoc_struct* c = frame_.FindOpenRecordByPath(u"C.dtd", nullptr);
    c->DataSettings.dataFileName = u"c.csv";
    EXPECT_EQ(FindFirstRecordWithData(frame_), c);
    // Data counts by its file name or by the PDF flag. B has no file name, yet it is now found
    // ahead of C because it was opened earlier.
    b->DataSettings.definition.isPdfAsData = 1;
    EXPECT_EQ(FindFirstRecordWithData(frame_), b);

    // -2 means that no image has the name, also when the list is still empty; other results are
    // indexes into formImages.
    EXPECT_EQ(FindFormImageByFileName(window, u"logo"), -2);
    for (const char16_t* file : {u"/a/Logo.tif", u"/b/other.png", u"/c/LOGO.bmp"}) {
        auto image = std::make_shared<CFormImage>();
        image->fileName = file;
        window.formImages.push_back(image);
    }
    // The last one of the name, whatever its folder, extension and case.
    EXPECT_EQ(FindFormImageByFileName(window, u"x/logo.png"), 2);
    EXPECT_EQ(FindFormImageByFileName(window, u"Other"), 1);
    EXPECT_EQ(FindFormImageByFileName(window, u"<None>"), -2);
}

// A.dtd is shown and has no data, so the search for data settings has to go on to B.dtd.
TEST_F(AddJobPage, ANewPageWithoutDataTakesTheDataOfTheFirstFormWithData)
{
    ShowFirstOfPlainJob();
    OrvexDoc_struct* b = frame_.FindOpenRecordByPath(u"B.dtd", nullptr);
    b->DataSettings.dataFileName = u"b.csv";
    b->DataSettings.definition.delimiter = u';';
    b->DataSettings.definition.textQualifier = 2;
    window.currentFormFileName = u"New.dtd";
    AddNewForm(window, u"");
    // The new page sits between A and B: index 1 of three.
    ASSERT_EQ(job.jobSets[0].forms.size(), 3u);
    const _form_record& made = job.jobSets[0].forms[1];
    EXPECT_EQ(made.name, u"New.dtd");
    // Both settings were changed on B only, so finding them here shows where they were taken from.
    EXPECT_EQ(made.data.delimiter, u';');
    EXPECT_EQ(made.data.textQualifier, 2);
}

TEST_F(AddJobPage, ADesignFileAddedKeepsWhatItHoldsAndTheFileStays)
{
    WriteForm(u"Kept.dtd");
    // Measured before the page is added, as adding it must not write the design file again.
    const auto size = std::filesystem::file_size(platform::Utf16ToUtf8(FormsFolder() + u"Kept.dtd"));
    ShowFirstOfPlainJob();
    window.currentFormFileName = u"Kept.dtd";
    AddNewForm(window, u"");
    const OrvexDoc_struct* made = frame_.FindOpenRecordByPath(u"Kept.dtd", nullptr);
    ASSERT_NE(made, nullptr);
    // The open record holds the box read from the file and not an empty new page.
    EXPECT_EQ(made->ListOf<CFormBox>().GetCount(), 1);
    EXPECT_STREQ(made->FormName, "Kept");
    EXPECT_EQ(std::filesystem::file_size(platform::Utf16ToUtf8(FormsFolder() + u"Kept.dtd")), size);
    // The shown form is shown again, without the added page's objects.
    EXPECT_EQ(CString(FileNamePart(window.document->DocumentPath)), u"A.dtd");
    // A.dtd was registered without boxes, so a count of 0 means that the box of Kept.dtd was not
    // left behind in the shown document.
    EXPECT_EQ(window.document->ListOf<CFormBox>().GetCount(), 0);
}

TEST_F(AddJobPage, PageDesignOfABlankOrMissingPage)
{
    MultiUpSettings_record layout;
    layout.pageWidthDots = 900;
    layout.pageHeightDots = 600;
    // The count is at 6, so the next name would be Job0007. The file written below already has
    // that name, which moves the blank page on to Job0008 and leaves the count at 8.
    frame_.m_Preferences.FormCount = 6;
    std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
    std::ofstream(platform::Utf16ToUtf8(FormsFolder() + u"Job0007.dtd")) << "x";
    // An object of the former page, which has to be gone after the load.
    document->ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
    _form_record blank = Form(u"BlankPage_1");
    CString path = u"<None>";
    // False means that no design was read; the document is still set up as an empty page of the
    // layout.
    EXPECT_FALSE(LoadJobPageDesign(window, *document, blank, path, true, false, true, layout));
    EXPECT_EQ(document->ListOf<CFormBox>().GetCount(), 0);
    EXPECT_EQ(document->PageSetup.pageWidthDots, 900);
    // The page width is the layout's dots times 1000: 900 dots give 900000.
    EXPECT_EQ(document->PageWidth, 900000);
    EXPECT_STREQ(document->FormName, "Job0008");
    EXPECT_EQ(frame_.m_Preferences.FormCount, 8);

    // Found nowhere: an empty page of the layout under the path given.
    document->ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
    _form_record missing = Form(u"Gone.dtd");
    path = u"/nowhere/Gone.dtd";
    EXPECT_FALSE(LoadJobPageDesign(window, *document, missing, path, true, false, false, layout));
    EXPECT_EQ(document->ListOf<CFormBox>().GetCount(), 0);
    EXPECT_EQ(document->DocumentPath, u"/nowhere/Gone.dtd");
    // The name comes from the path without its extension; no job number is used up here as it was
    // for the blank page.
    EXPECT_STREQ(document->FormName, "Gone");

    // Found in the document's forms folder when the path names another.
    WriteForm(u"There.dtd");
    _form_record there = Form(u"There.dtd");
    path = u"/nowhere/There.dtd";
    EXPECT_TRUE(LoadJobPageDesign(window, *document, there, path, true, false, false, layout));
    // The path is changed to where the design was found, so the caller goes on with the real
    // location.
    EXPECT_EQ(path, FormsFolder() + u"There.dtd");
    EXPECT_EQ(document->ListOf<CFormBox>().GetCount(), 1);
}

}  // namespace
