/*
 * Checks how a file's extension decides its kind and the document's output language, and how a
 * form from another folder gets into the forms folder. The tests work on the fixture's document
 * and temporary user folder. Message boxes are answered from a queue and recorded, so a test can
 * check both their wording and their absence.
 */
#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "files/FileKinds.h"
#include "platform/ui/Messages.h"

namespace {

using FileKinds = FilesFixture;

TEST_F(FileKinds, ExtensionsSetTheKindAndFormSourceLanguages)
{
    struct Case {
        std::u16string_view extension;
        uint8_t languageBefore;
        uint8_t languageAfter;
        bool job;
        bool design;
    };
    // An FSL extension sets neither flag but can change the language: 12 becomes 8, while 7 stays
    // 7.
    for (const Case& c : {Case{u"dtd", 3, 3, false, true}, Case{u"HVJ", 3, 3, true, false},
                          Case{u"FSL", 12, 8, false, false}, Case{u"fsl", 7, 7, false, false}}) {
        doc().OutputLanguage = c.languageBefore;
        bool job = false;
        bool design = false;
        EXPECT_FALSE(CheckFileKind(doc(), u"page", c.extension, job, design));
        EXPECT_EQ(doc().OutputLanguage, c.languageAfter);
        EXPECT_EQ(job, c.job);
        EXPECT_EQ(design, c.design);
    }
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(FileKinds, OtherOrMissingExtensionsAreReportedAndRejected)
{
    bool job = false;
    bool design = false;
    // One answer is queued ahead of each call, because each call is expected to raise one box.
    host_.AnswerMessageBox(IDOK);
    CheckFileKind(doc(), u"page.txt", u"txt", job, design);
    EXPECT_EQ(doc().OutputLanguage, 10);
    host_.AnswerMessageBox(IDOK);
    CheckFileKind(doc(), u"page", u"", job, design);
    ASSERT_EQ(host_.MessageBoxes().size(), 2u);
    EXPECT_EQ(BoxText(0), "Extension on input file name must be DTD, HVJ, FSL, FRM, not txt");
    EXPECT_EQ(BoxText(1), "Form file name 'page' must have an file extension");
    EXPECT_FALSE(job || design);
}

TEST_F(FileKinds, FormsOutsideTheFormsFolderAreCopiedInOnce)
{
    WriteFile("elsewhere/front.dtd", "new");
    WriteFile("Forms/back.dtd", "kept");
    CopyFormToFormsFolder(doc(), Wide("elsewhere/front.dtd"));
    EXPECT_EQ(ReadFile("Forms/front.dtd"), "new");
    // Forms already has a back.dtd, so this copy must leave "kept" in place.
    WriteFile("elsewhere/back.dtd", "other");
    CopyFormToFormsFolder(doc(), Wide("elsewhere/back.dtd"));
    EXPECT_EQ(ReadFile("Forms/back.dtd"), "kept");
    CopyFormToFormsFolder(doc(), Wide("Forms/back.dtd"));
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

}  // namespace
