/*
 * Checks how the pictures and designs named in a template reach a new job. PlaceTemplateImage is
 * tested alone first, then StartNewJobFromTemplate, and last FinishTemplateProcessing, which also
 * handles form names, the view and the question for a data file. Pictures are written outside the
 * project, so a copy in the Images folder shows that the code brought it in. Backs are read again
 * from their design files, since the open document holds the front.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../JobWindowFixture.h"
#include "model/ProjectFolders.h"
#include "job/ImportTemplateStructure.h"
#include "files/DesignFileIo.h"
#include "job/TemplateImages.h"
#include "files/TemplateNewJob.h"
#include "job/ui/TemplateFinishing.h"
#include "model/CFormImage.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "resources/ResourceNameLookups.h"
#include "view/CDravikView.h"

namespace {

class TemplateImages : public JobWindowFixture {
protected:
    // Creates the Forms and Images folders up front, because the tests save designs into the one
    // and expect copied pictures in the other.
    TemplateImages()
    {
        std::filesystem::create_directories(platform::Utf16ToUtf8(GetFormsFolder(*document, false)));
        std::filesystem::create_directories(platform::Utf16ToUtf8(GetImagesFolder(*document, false)));
    }

    // A small picture written outside the project's folders.
    CString Picture(const std::string& name)
    {
        // Eight by four white pixels at 24 bits and 300 dots to the inch: enough for a valid
        // picture file. The file gets the prefix "tvn-", so "logo.bmp" turns up in the job as
        // "tvn-logo". Two calls with the same name would write the same file, so a test that needs
        // two pictures gives them different names.
        platform::RasterImage image;
        image.Create(8, 4, 24);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                image.SetPixelValue(x, y, 0xFFFFFFu);
        image.SetXResolution(300);
        image.SetYResolution(300);
        const std::filesystem::path outside = std::filesystem::temp_directory_path() / ("tvn-" + name);
        const CString path = platform::Utf8ToUtf16(outside.string());
        EXPECT_EQ(platform::SaveImageFile(image, path, platform::kFormatBmp), platform::kImageSuccess);
        pictures_.push_back(outside);
        return path;
    }

    ~TemplateImages() override
    {
        // With an error code, remove reports a failure there instead of throwing, which matters in
        // a destructor; a file that is already gone is no problem either.
        std::error_code ignored;
        for (const auto& p : pictures_)
            std::filesystem::remove(p, ignored);
    }

    std::vector<std::filesystem::path> pictures_;
    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
};

// The image is placed at the negated origin offsets, so 1500 and -300 become the positions -1500
// and 300. The object refers to the copy in the Images folder, takes its name from the file
// without the extension, and keeps the print file name as given.
TEST_F(TemplateImages, APictureIsCopiedIntoTheJobAndPlacedAtThePageOrigin)
{
    document->XOriginOffset = 1500;
    document->YOriginOffset = -300;
    const CString source = Picture("logo.bmp");
    // Set to true first, so the test can see that placing an image clears it.
    frame_.m_DocNameListBuilt = true;
    // Starts at -1, which no count can give, so a snapshot that was never taken is told apart from
    // one taken on an empty document.
    int imagesAtSnapshot = -1;
    const auto snapshot = [&](CDravikDoc& doc) { imagesAtSnapshot = doc.ListOf<CFormImage>().GetCount(); };
    CFormImage* image = PlaceTemplateImage(*document, nullptr, source, u"logo-print.tif", snapshot);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(imagesAtSnapshot, 0) << "the undo snapshot comes before the image";
    EXPECT_FALSE(frame_.m_DocNameListBuilt) << "the document's name list is made again";
    EXPECT_EQ(document->ListOf<CFormImage>().GetCount(), 1);
    const CString copied = GetImagesFolder(*document, false) + u"tvn-logo.bmp";
    EXPECT_TRUE(std::filesystem::exists(platform::Utf16ToUtf8(copied)));
    EXPECT_EQ(image->fileName, copied);
    EXPECT_EQ(image->imageName, u"tvn-logo");
    EXPECT_EQ(image->printFileName, u"logo-print.tif");
    EXPECT_EQ(image->xPos.value, -1500);
    EXPECT_EQ(image->yPos.value, 300);
    EXPECT_NE(FindImageNameRecord(*document, nullptr, u"tvn-logo", 0), nullptr);
    EXPECT_TRUE(ui_.MessageBoxes().empty());
}

// Both calls return null, for different reasons: a design file becomes the form's secondName and
// needs no image object, while an unknown extension is reported in a message box and leaves that
// secondName as it was.
TEST_F(TemplateImages, ADesignFileBecomesTheBackgroundAndAnUnknownKindIsReported)
{
    _form_record form = Form(u"Letter.dtd");
    EXPECT_EQ(PlaceTemplateImage(*document, &form, u"Letterhead.dtd", u""), nullptr);
    EXPECT_EQ(form.secondName, u"Letterhead.dtd");

    ui_.AnswerMessageBox(IDOK);
    EXPECT_EQ(PlaceTemplateImage(*document, &form, u"notes.txt", u""), nullptr);
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"File extension 'TXT' is not supported image format");
    EXPECT_TRUE(document->ListOf<CFormImage>().IsEmpty());
    EXPECT_EQ(form.secondName, u"Letterhead.dtd");
}

// The lists run in parallel, with the front at index 0 and the back at index 1. Each design must
// end up with one image, and the back's must carry the print file from the second place.
TEST_F(TemplateImages, TheSecondImageGoesOnTheBackDesignOnly)
{
    ImportTemplateStructure t;
    t.type = kTemplateCards;
    t.wizardJobName = u"Duplex";
    t.duplexMode = 1;
    t.images = {Picture("front.bmp"), Picture("back.bmp")};
    t.printImages = {u"", u"back-print.pdf"};
    document->DocumentPath = GetFormsFolder(*document, false) + u"Duplex.dtd";
    // The callback is handed the template's data repeat and returns it unchanged, so no question
    // is asked in this test.
    CVplJob* job = StartNewJobFromTemplate(*document, frame_, t, [](int32_t r) { return r; }, {});
    ASSERT_NE(job, nullptr);
    // The front keeps its own image only.
    ASSERT_EQ(document->ListOf<CFormImage>().GetCount(), 1);
    EXPECT_EQ(document->ListOf<CFormImage>().GetHead()->imageName, u"tvn-front");
    CDravikDoc back;
    back.InitDefaults(&frame_, 1);
    const CString backPath = GetFormsFolder(*document, false) + u"Duplex_back.dtd";
    ASSERT_TRUE(back.ReadDesignFile(backPath, u"DTD"));
    ASSERT_EQ(back.ListOf<CFormImage>().GetCount(), 1);
    EXPECT_EQ(back.ListOf<CFormImage>().GetHead()->imageName, u"tvn-back");
    EXPECT_EQ(back.ListOf<CFormImage>().GetHead()->printFileName, u"back-print.pdf");
}

// The same entry, the first of images, is treated by its type: a bitmap becomes an image object on
// the form, a design file becomes the form's background and leaves the list of images empty.
TEST_F(TemplateImages, NewJobPlacesTheFirstImageAndBuildsFormsFromADesign)
{
    ImportTemplateStructure letter;
    letter.type = kTemplateLetter1;
    letter.multiUpMode = kMultiUpRows;
    letter.upRows = letter.upColumns = 1;
    letter.wizardJobName = u"Mailer";
    letter.images = {Picture("mailer.bmp")};
    letter.printImages = {u"mailer-print.pdf"};
    document->DocumentPath = GetFormsFolder(*document, false) + u"Mailer.dtd";
    CVplJob* job = StartNewJobFromTemplate(*document, frame_, letter, [](int32_t r) { return r; }, {});
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(document->ListOf<CFormImage>().GetCount(), 1);
    EXPECT_EQ(document->ListOf<CFormImage>().GetHead()->printFileName, u"mailer-print.pdf");

    // A card template on a design: the form's background, its record built.
    const CString forms = GetFormsFolder(*document, false);
    CDravikDoc design;
    design.InitDefaults(&frame_, 1);
    // Both designs are saved to the Forms folder before the job is started, while the template
    // names the background by its bare file name.
    design.DocumentPath = forms + u"Face.dtd";
    ASSERT_TRUE(SaveDesignFile(design, design.DocumentPath));
    CDravikDoc cards;
    cards.InitDefaults(&frame_, 1);
    cards.DocumentPath = forms + u"Cards.dtd";
    ASSERT_TRUE(SaveDesignFile(cards, cards.DocumentPath));
    ImportTemplateStructure t;
    t.type = kTemplateCards;
    t.wizardJobName = u"Cards";
    t.images = {u"Face.dtd"};
    CVplJob* made = StartNewJobFromTemplate(cards, frame_, t, [](int32_t r) { return r; }, {});
    ASSERT_NE(made, nullptr);
    ASSERT_FALSE(made->jobSets.empty());
    ASSERT_FALSE(made->jobSets[0].forms.empty());
    EXPECT_EQ(made->jobSets[0].forms[0].secondName, u"Face.dtd");
    EXPECT_TRUE(cards.ListOf<CFormImage>().IsEmpty());
    EXPECT_NE(made->FindFormRecord(u"Cards.dtd"), nullptr);
}

// Here the picture comes from printImages. The entry in images names a file that the test does not
// create, so using it instead would not give the expected "tvn-letter".
TEST_F(TemplateImages, ASingleImageLetterPlacesItsPrintImageAndStartsTheJob)
{
    ImportTemplateStructure t;
    t.type = kTemplateLetter1;
    t.name = u"Letterhead";
    t.images = {u"unused.bmp"};
    t.printImages = {Picture("letter.bmp")};
    document->DocumentPath = GetFormsFolder(*document, false) + u"Letter.dtd";
    ASSERT_EQ(FinishTemplateProcessing(t, *document, frame_), 1);
    ASSERT_EQ(document->ListOf<CFormImage>().GetCount(), 1);
    EXPECT_EQ(document->ListOf<CFormImage>().GetHead()->imageName, u"tvn-letter");
    ASSERT_NE(document->Job, nullptr);
    EXPECT_EQ(document->Job->sheet.templ.name, u"Letterhead");
    EXPECT_EQ(document->Job->sheet.templ.number, static_cast<uint32_t>(kTemplateLetter1));
    EXPECT_EQ(frame_.m_JobWindow.job, document->Job);
}

// A card template without a design opens the "Import Data" file dialog. Cancelling it still yields
// a finished job, and the view must not be left in its importing state. The second template runs
// without data, so the number of file dialogs stays at 1.
TEST_F(TemplateImages, KindsThatReadDataAskForTheirFileWhenNoDesignGivesIt)
{
    CDravikView view;
    view.SetDocument(document.get());
    document->SetFirstView(&view);
    ImportTemplateStructure cards;
    cards.type = kTemplateCards;
    cards.wizardJobName = u"Asked";
    ui_.CancelFileDialog();  // the user gives no file
    ASSERT_EQ(FinishTemplateProcessing(cards, *document, frame_), 1);
    ASSERT_EQ(ui_.FileDialogs().size(), 1u);
    EXPECT_EQ(ui_.FileDialogs()[0].title, u"Import Data");
    EXPECT_FALSE(view.dataSettings.importingData);

    // A data-repeat kind runs without data instead.
    ImportTemplateStructure repeat;
    repeat.type = kTemplateVoruVod;
    repeat.wizardJobName = u"Quiet";
    ASSERT_EQ(FinishTemplateProcessing(repeat, *document, frame_), 1);
    EXPECT_EQ(ui_.FileDialogs().size(), 1u);
    // The view is a local while the document belongs to the fixture, so the document must let go
    // of it here.
    document->SetFirstView(nullptr);
}

// The template's rotation has to arrive in two places, the job's options and the view that shows
// the form. Once the job is made, the view must hold no pending template and no busy mark.
TEST_F(TemplateImages, NewJobRunsInTheFormsViewWhichTurnsARotatedDesignAndForgetsTheTemplate)
{
    CDravikView view;
    view.SetDocument(document.get());
    document->SetFirstView(&view);
    ImportTemplateStructure t;
    t.type = kTemplateVoruVod;  // runs without data: no file is asked for
    t.wizardJobName = u"Turned";
    t.designRotated = 1;
    document->DocumentPath = GetFormsFolder(*document, false) + u"Turned.dtd";
    ASSERT_EQ(FinishTemplateProcessing(t, *document, frame_), 1);
    CVplJob* job = document->Job;
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->name, u"Turned");
    EXPECT_EQ(frame_.m_JobWindow.job, job);
    EXPECT_EQ(job->options.designRotate, 1);
    EXPECT_EQ(view.designRotation, 1);
    EXPECT_EQ(view.jobCommands.pendingTemplate, nullptr);
    EXPECT_FALSE(view.jobCommands.newJobBusy);
    document->SetFirstView(nullptr);
}

// Form names are made from the front design's file name: the extension goes, and so do the comma,
// the tab and the parentheses, while the space stays. "My, Flyer\t(1).dtd" thus becomes "My
// Flyer1", which is also the job's name.
TEST_F(TemplateImages, NamedWizardPagesNameTheFormAfterTheFrontDesignAndAskNoJobName)
{
    // A PDF template whose wizard pages gave the names: no "Name Project".
    ImportTemplateStructure pdf;
    pdf.type = kTemplatePdf;
    pdf.wizardPagesSet = 1;
    pdf.wizardFrontFile = u"My, Flyer\t(1).dtd";
    ASSERT_EQ(FinishTemplateProcessing(pdf, *document, frame_), 1);
    EXPECT_TRUE(ui_.Dialogs().empty());
    EXPECT_EQ(platform::FieldText(document->FormName), "My Flyer1");
    ASSERT_NE(document->Job, nullptr);
    EXPECT_EQ(document->Job->name, u"My Flyer1");

    // A single-image letter: the same name from the front design.
    ImportTemplateStructure letter;
    letter.type = kTemplateLetter1;
    letter.wizardPagesSet = 1;
    letter.wizardFrontFile = u"Letter,head.dtd";
    ASSERT_EQ(FinishTemplateProcessing(letter, *document, frame_), 1);
    EXPECT_EQ(platform::FieldText(document->FormName), "Letterhead");
    EXPECT_EQ(document->DocumentPath, u"Letterhead.dtd") << "the extension as typed";
    // The same letter is finished again with another file name, which must replace the form's
    // earlier name and path.
    letter.wizardFrontFile = u"Memo.DTD";
    ASSERT_EQ(FinishTemplateProcessing(letter, *document, frame_), 1);
    EXPECT_EQ(document->DocumentPath, u"Memo.DTD");

    // Nothing safe left: the next free job form name.
    letter.wizardFrontFile = u"%%%.dtd";
    ASSERT_EQ(FinishTemplateProcessing(letter, *document, frame_), 1);
    // rfind with position 0 looks at the start of the text alone, so this tests for the prefix
    // "Job" and leaves the number behind it open.
    EXPECT_EQ(platform::FieldText(document->FormName).rfind("Job", 0), 0u);
}

}  // namespace
