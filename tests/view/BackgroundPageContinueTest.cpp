// A three-page PDF taken as the background of a two-form project: page 2
// goes on to the second form with Yes, and the offer ends with the project.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DocumentCopies.h"
#include "platform/files/Path.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Runs the background import on a real view, document and workspace, with dialog answers queued
// beforehand, then checks which form the document shows and what the next form's record holds. The
// fixture writes a small PDF and sets up a job of two forms, A and B; the tests differ in the
// answer, a frame option or the entry point. The document starts as A and is switched to B in
// place, so the checks after a Yes read B through the same `doc_`. This constant is the bit of
// option word 2 that the fixture sets to have pages fitted to the form.
constexpr uint32_t kBackgroundPageCentre = 1u << 19;

// A PDF of `pages` empty letter pages.
std::string BackgroundPageContinuePdf(int pages)
{
    // Object numbers are index + 1: the catalog is 1, the page tree 2 and the pages start at 3.
    // For three pages the kids string is "3 0 R 4 0 R 5 0 R ", so the catalog and page tree must
    // be pushed before the pages.
    std::vector<std::string> objects;
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(3 + i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    for (int i = 0; i < pages; ++i)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, because the cross-reference table
        // needs the byte where "N 0 obj" begins. The first one is 9, the length of the header
        // line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // The table has one entry more than there are objects, since entry 0 is the head of the free
    // list. Three pages make five objects and a count of 6, and /Size below must give the same
    // number.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char line[32];
        // A cross-reference entry has to be exactly 20 bytes long: ten digits, a space, five
        // digits, a space, the letter, a space and the newline. Readers find entries by
        // multiplying, so the blank before the newline must stay.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Registers the frame as the main frame for as long as the frame exists. The member is already
// built when the constructor body runs and still alive when the destructor body clears the
// pointer.
struct BackgroundPageContinueFrame {
    BackgroundPageContinueFrame() { SetMainFrame(&frame); }
    ~BackgroundPageContinueFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

class BackgroundPageContinue : public ::testing::Test {
protected:
    BackgroundPageContinue()
    {
        // The process id keeps test processes running side by side out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("view-background-pages-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // The temporary stream closes at the end of the statement, so the PDF is complete before a
        // test imports it. Binary mode keeps newlines as single bytes, which the offsets in the
        // file rely on.
        std::ofstream(folder_ / "forms.pdf", std::ios::binary) << BackgroundPageContinuePdf(3);
        frame_.m_Workspace.m_Preferences.OptionWords[2] |= kBackgroundPageCentre;

        Workspace& workspace = frame_.m_Workspace;
        // Form B holds one text, which tells it apart when shown.
        second_.DesignPageSize = {1050, 600};
        second_.DocumentPath = u"B.dtd";
        second_.AddNewText(0);
        OrvexDoc_struct* own = workspace.AllocateOrvexDoc();
        OrvexDoc_struct* other = workspace.AllocateOrvexDoc();
        workspace.RegisterRecordPath(own, u"A.dtd");
        workspace.RegisterRecordPath(other, u"B.dtd");
        // The record is filled after the text was added, so the text is part of what the next form
        // shows.
        CopyDocumentToRecord(*other, second_, 0);
        // Only the record stands for the next form; its source is no open window.
        GetWorkspace()->RemoveOpenDocument(&second_);

        doc_.DesignPageSize = {1050, 600};
        doc_.DocumentPath = u"A.dtd";
        CopyDocumentToRecord(*own, doc_, 0);
        // The order of the forms decides which one is next: the document stands for A, so an
        // accepted offer leads to B, and after B there is none.
        job_.jobSets.push_back({u"Cards", {}});
        for (const char16_t* name : {u"A.dtd", u"B.dtd"}) {
            _form_record form;
            form.name = name;
            form.secondName = u"<None>";
            job_.jobSets[0].forms.push_back(form);
        }
        // The job window gets plain pointers to fixture members, which the destructor has to take
        // back.
        JobWindowState& window = workspace.m_JobWindow;
        window.frame = &workspace;
        window.job = &job_;
        window.document = &doc_;
        window.BuildJobTreeForJob(job_);
        doc_.Job = &job_;

        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&doc_);
        view_.zoomScroll.OnSize(0, 400, 300);
    }
    ~BackgroundPageContinue() override
    {
        // `job_` and `doc_` are declared after `main_` and so are destroyed before it. The
        // workspace inside the frame would be left pointing at dead objects without these resets.
        JobWindowState& window = frame_.m_Workspace.m_JobWindow;
        window.job = nullptr;
        window.document = nullptr;
        doc_.Job = nullptr;
        frame_.m_Workspace.ReleaseAllOpenRecords();
        // With an error code the removal reports failure instead of throwing, which would end the
        // program from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // New Background Image with the PDF, answering the offer.
    void ImportAnswering(int answer)
    {
        // Answers have to be queued before the command, since its dialogs run inside OnCmdMsg. The
        // two message box answers are used in order, so the one for the images folder must come
        // before the one for the offer.
        host_.AnswerFileDialog({platform::FromOsPath((folder_ / "forms.pdf").string())}, 1);
        host_.AnswerMessageBox(IDNO);  // no images folder made
        host_.AnswerMessageBox(answer);
        view_.OnCmdMsg(ID_IMAGE_IMPORT_BACKGROUND, 0, nullptr);
    }

    // Counts boxes by their exact text, so the images folder question is left out. Each comparison
    // adds 0 or 1.
    int Offers() const
    {
        int count = 0;
        for (const auto& box : host_.MessageBoxes())
            count += box.request.text == u"Continue adding pages of 'forms.pdf' to project?";
        return count;
    }

    // Members are destroyed from the last up: the view goes before the documents, these before the
    // job and the main frame, and the session before the host it refers to.
    std::filesystem::path folder_;
    platform::HeadlessUiHost host_;
    platform::UiSession session_{host_};
    BackgroundPageContinueFrame main_;
    CMainFrame& frame_ = main_.frame;
    CVplJob job_;
    CDravikDoc second_;
    CDravikDoc doc_;
    CDravikView view_;
};

TEST_F(BackgroundPageContinue, YesPutsPageTwoOnTheNextFormAndStopsAtTheProjectsEnd)
{
    ImportAnswering(IDYES);
    EXPECT_EQ(Offers(), 1) << "no form is left for page 3";
    EXPECT_EQ(FileNamePart(doc_.DocumentPath), u"B.dtd") << "the next form is shown";
    ASSERT_EQ(doc_.ListOf<CFormImage>().Objects().size(), 1u);
    const CFormImage& page = *doc_.ListOf<CFormImage>().Objects()[0];
    EXPECT_EQ(page.pageNumber, 2);
    EXPECT_EQ(page.inBackground, 1);
    EXPECT_EQ(page.imageName, u"forms");
    EXPECT_EQ(page.fileName, u"forms.pdf");
    EXPECT_EQ(page.fitWidth, 1050) << "placed like the first page";
    // The one text is the mark given to form B, so its presence shows that the form's own content
    // came along with the new page.
    EXPECT_EQ(doc_.ListOf<CFormText>().Objects().size(), 1u);

    const OrvexDoc_struct& record = *frame_.m_Workspace.FindOpenRecordByPath(u"B.dtd", nullptr);
    ASSERT_EQ(record.ListOf<CFormImage>().Objects().size(), 1u) << "the form's record follows its document";
    EXPECT_EQ(record.ListOf<CFormImage>().Objects()[0]->pageNumber, 2);
}

TEST_F(BackgroundPageContinue, NoLeavesTheNextFormAsItWas)
{
    ImportAnswering(IDNO);
    EXPECT_EQ(Offers(), 1);
    EXPECT_EQ(FileNamePart(doc_.DocumentPath), u"A.dtd");
    ASSERT_EQ(doc_.ListOf<CFormImage>().Objects().size(), 1u);
    // Accepts 0 as well as 1 for an image that shows the first page.
    EXPECT_LE(doc_.ListOf<CFormImage>().Objects()[0]->pageNumber, 1);
    EXPECT_EQ(doc_.ListOf<CFormImage>().Objects()[0]->inBackground, 1);
    const OrvexDoc_struct& record = *frame_.m_Workspace.FindOpenRecordByPath(u"B.dtd", nullptr);
    // The record of B must still hold its text and no image, so a refused offer has not touched
    // the form that would have been next.
    EXPECT_TRUE(record.ListOf<CFormImage>().Objects().empty());
    EXPECT_EQ(record.ListOf<CFormText>().Objects().size(), 1u);
}

TEST_F(BackgroundPageContinue, TheFramesNoOfferOptionKeepsThePagesBack)
{
    // Only bit 0 is added. No third answer is queued below because the offer must not appear.
    frame_.m_OptionWord |= 1;
    host_.AnswerFileDialog({platform::FromOsPath((folder_ / "forms.pdf").string())}, 1);
    host_.AnswerMessageBox(IDNO);  // no images folder made
    view_.OnCmdMsg(ID_IMAGE_IMPORT_BACKGROUND, 0, nullptr);
    EXPECT_EQ(Offers(), 0);
    EXPECT_EQ(FileNamePart(doc_.DocumentPath), u"A.dtd");
}

TEST_F(BackgroundPageContinue, APictureImportedOnAPageGoesOnAsAPictureNotAsBackground)
{
    const CString path = platform::FromOsPath((folder_ / "forms.pdf").string());
    // The picture is attached directly and the offer called by hand, so neither a file dialog nor
    // the images folder question comes up and one answer is enough.
    CFormImage* first = doc_.AttachImageFile(doc_.AddNewImage(0), path, 17, 0, false);
    ASSERT_TRUE(first);
    host_.AnswerMessageBox(IDYES);
    EXPECT_TRUE(frame_.OfferImagePagesForJob(view_, doc_, *first, path, false, false));
    EXPECT_EQ(Offers(), 1);
    EXPECT_EQ(FileNamePart(doc_.DocumentPath), u"B.dtd");
    // The image is looked up again instead of using `first`, because the document now shows form
    // B.
    ASSERT_EQ(doc_.ListOf<CFormImage>().Objects().size(), 1u);
    const CFormImage& page = *doc_.ListOf<CFormImage>().Objects()[0];
    EXPECT_EQ(page.pageNumber, 2);
    EXPECT_EQ(page.inBackground, 0);
    EXPECT_EQ(page.fitWidth, 1050) << "stretched over the page with the preference";
}

}  // namespace
