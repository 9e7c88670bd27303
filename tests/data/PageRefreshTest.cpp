/*
 * Tests how the pictures and the data page of a form follow the current record. The fixture writes
 * image files and a CSV of six records, then adds one image bound to the PIC field. Resolve looks
 * up the file for a record, while Refresh loads it and returns how many images changed. state_
 * lives through a test and remembers the picture read last, so the order of Refresh calls matters.
 * Later tests cover page numbers, centring, rotation and pages taken from a PDF.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "core/FileNames.h"
#include "model/MeasurementValues.h"
#include "data/ConditionEvaluation.h"
#include "data/DataPageImage.h"
#include "data/ImageFileKinds.h"
#include "data/ImageRotation.h"
#include "data/PageRefresh.h"
#include "data/PageRefreshState.h"
#include "data/RecordFieldsFixture.h"
#include "data/CVplJob.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/TextParagraphRecords.h"
#include "platform/files/Path.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "view/CDravikView.h"
#include "model/DataFileFormat.h"

namespace {

// A plain white picture at 300 dots per inch. White matters because HasRed looks for the red of a
// placeholder, and at this resolution one pixel is one dot on the page.
platform::RasterImage Picture(int width, int height)
{
    platform::RasterImage image;
    image.Create(width, height, 24);
    image.SetXResolution(300);
    image.SetYResolution(300);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelValue(x, y, 0xFFFFFF);
    return image;
}

// A PDF whose pages are `sizes` (points) wide and high.
std::string PdfOfPages(const std::vector<std::pair<int, int>>& sizes)
{
    // Object 1 is the catalog. Object 2, the page list, stays empty until the loop below has
    // numbered the pages it must name.
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Object numbers start at 1, so the next object is size() + 1. The first page is 3 with
        // its content in 4, the second 5 and 6.
        const size_t page = objects.size() + 1;
        kids += std::to_string(page) + " 0 R ";
        const std::string content = "0 0 1 rg 0 0 10 10 re f\n";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(sizes[i].first) + " " +
                          std::to_string(sizes[i].second) + "] /Contents " + std::to_string(page + 1) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(sizes.size()) + " >>";
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // The cross-reference table needs the byte position of each object, so it is taken just
        // before the object is written.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // The count includes the free entry 0, so it is one more than the number of objects.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        // Each entry must be exactly 20 bytes: 10 digits, a blank, 5 digits, a blank, the letter
        // n, a blank and the line feed. Readers find entries by multiplying.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

class PageRefreshTest : public RecordFieldsFixture {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder_ / "img");
        WritePicture("img/ann.png", 10, 5);
        WritePicture("img/logo.png", 8, 8);
        // This picture exists but lies outside the images folder, so record 2 tests the refusal
        // and not merely a missing file.
        WritePicture("secret.png", 8, 8);
        Write("img/plate.seg", "x");
        platform::CopyToField(form_.ImagesFolder, platform::FromOsPath((folder_ / "img").string() + "/"));
        // Records count from 0: Ann has a picture, Bob no name, Cy a name that leaves the folder,
        // Dee a missing file, Eve Ann's picture again and Fay a page segment.
        ASSERT_EQ(Open("pics.csv",
                       "NAME,PIC\nAnn,ann.png\nBob,\nCy,../secret.png\nDee,missing.png\nEve,ann.png\nFay,plate.seg\n")
                      .result,
                  1);
        // The image comes after Open because its field index is looked up among the fields the
        // file brings.
        image_ = AddImage();
    }
    // The form's list owns the image; the returned pointer is valid as long as the image stays in
    // that list.
    CFormImage* AddImage()
    {
        auto image = std::make_unique<CFormImage>();
        image->dataDriven = 1;
        image->dataFieldIndex = static_cast<uint16_t>(doc_.fields.FindDataFieldIndex(u"PIC"));
        image->xPos = ResolvedZeroValue();
        image->yPos = ResolvedZeroValue();
        return form_.ListOf<CFormImage>().AddTail(std::move(image));
    }
    void WritePicture(const std::string& name, int width, int height)
    {
        ASSERT_EQ(platform::SaveImageFile(Picture(width, height), platform::FromOsPath((folder_ / name).string()),
                                          platform::kFormatPng),
                  platform::kImageSuccess);
    }
    // Moves to the record before refreshing, so values and conditions are those of that record.
    // The result counts the images that changed.
    int Refresh(int record)
    {
        GoTo(record);
        return RefreshPageForRecord(fields_, conditions_, form_, state_);
    }
    // Finds the file for the record without loading it into the image.
    RecordImageFile Resolve(int record)
    {
        GoTo(record);
        return ResolveRecordImageFile(fields_, conditions_, form_, *image_);
    }

    // Declared before conditions_, which is built with it; members are set up in the order they
    // are declared.
    ConditionFrameState conditionState_;
    ConditionEvaluator conditions_{fields_, conditionState_};
    PageRefreshState state_;
    CDravikDoc form_;
    CFormImage* image_ = nullptr;
};

TEST_F(PageRefreshTest, DataDrivenImagesStayInsideTheImageFolders)
{
    struct Case {
        int record;
        const char* file;  // the file found, or empty
        const char* placeholder;
    };
    const Case cases[] = {
        {0, "ann.png", ""},
        {1, "", "Image name in data is empty"},
        {2, "", "Image '../secret.png' not found"},  // a name from data never leaves the folders
        {3, "", "Image 'missing.png' not found"},
    };
    for (const Case& c : cases) {
        const RecordImageFile file = Resolve(c.record);
        // Where no file was found the path is empty, and so is its last part.
        EXPECT_EQ(U8(CString(FileNamePart(file.path))), c.file) << c.record;
        EXPECT_EQ(U8(ImagePlaceholderText(file)), c.placeholder) << c.record;
    }
    EXPECT_FALSE(IsConfinedFileName(u"/etc/passwd"));
    EXPECT_FALSE(IsConfinedFileName(u"C:\\x.png"));
    // Backslashes separate folders as slashes do, and climbing out is refused even when the name
    // starts inside. Two dots within a file name are no step up.
    EXPECT_FALSE(IsConfinedFileName(u"a\\..\\..\\x.png"));
    EXPECT_TRUE(IsConfinedFileName(u"sub/x..png"));
}

TEST_F(PageRefreshTest, MissingFilesFallBackAndTheRefreshMarksChangedImages)
{
    image_->defaultImageName = u"logo.png";
    // The default picture stands in for an empty name as well as for a missing file.
    EXPECT_EQ(U8(CString(FileNamePart(Resolve(1).path))), "logo.png");
    EXPECT_EQ(U8(CString(FileNamePart(Resolve(3).path))), "logo.png");

    image_->imageName = u"PIC";
    EXPECT_EQ(Refresh(0), 1);
    EXPECT_EQ(U8(image_->fileName), U8(Resolve(0).path));
    // The record's file never renames the field the image is named by: the
    // design file would lose the field and the picture with it.
    EXPECT_EQ(U8(image_->imageName), "PIC");
    EXPECT_EQ(image_->noRecordImage, 0);
    ASSERT_NE(image_->imageHolder, nullptr);
    // The width of 10 tells ann.png from logo.png, which is 8 wide.
    EXPECT_EQ(image_->imageHolder->Width(), 10);
    EXPECT_EQ(Refresh(0), 0);  // the same file is not loaded again
    EXPECT_FALSE(state_.refreshing);
}

TEST_F(PageRefreshTest, ConditionalImagesTakeTheFileOfTheBranchThatHolds)
{
    image_->dataDriven = 0;
    image_->hasConditions = 1;
    // The tree built here says: when NAME equals Ann, show the picture named by the field PIC,
    // page 2. The picture is a child node of the condition, and the page number comes from
    // image_extra.
    image_condition condition;
    condition.SetCondition(u"NAME", u"=", u"Ann", kCondOperand1Field);
    image_condition picture;
    picture.node_type = kNodeImage;
    platform::CopyToField(picture.image_name, u"$$PIC.");
    platform::CopyToField(picture.image_extra, u"2");
    condition.children.Create().Add(picture);
    image_->conditions.Add(condition);
    const RecordImageFile ann = Resolve(0);
    EXPECT_EQ(U8(CString(FileNamePart(ann.path))), "ann.png");
    EXPECT_EQ(ann.page, 2);
    // No branch holds: the image shows the placeholder of an empty name.
    EXPECT_EQ(Resolve(1).placeholder, kImageNameEmpty);
}

// Tells a drawn placeholder from a loaded picture, since the test pictures are white throughout.
// The colour must match exactly.
bool HasRed(const CImageSuper& holder)
{
    for (int y = 0; y < holder.Height(); ++y)
        for (int x = 0; x < holder.Width(); ++x)
            if (holder.bitmap.PixelColour(x, y) == RGB(255, 0, 0))
                return true;
    return false;
}

TEST_F(PageRefreshTest, ImagesThatCannotBeShownGetThePlaceholderExceptInAnOutputRun)
{
    const int records[] = {1, 3, 5};  // empty name, missing file, a page segment
    for (int record : records) {
        EXPECT_EQ(Refresh(record), 1) << record;
        ASSERT_NE(image_->imageHolder, nullptr) << record;
        // The test pictures are at most 10 pixels wide, so this size can come from the placeholder
        // alone.
        EXPECT_GE(image_->imageHolder->Width(), 500) << record;
        EXPECT_GE(image_->imageHolder->Height(), 250) << record;
        EXPECT_TRUE(HasRed(*image_->imageHolder)) << record;
        EXPECT_EQ(image_->noRecordImage, 1) << record;
    }
    bool segment = false;
    EXPECT_EQ(ImageKindOfFileName(u"/x/plate.SEG", &segment), 0);
    EXPECT_TRUE(segment);
    // The last extension decides. segment still holds true from the call above, so this also shows
    // that the function sets it back to false.
    EXPECT_EQ(ImageKindOfFileName(u"a.seg.png", &segment), 19);
    EXPECT_FALSE(segment);

    // An output run reads the images but draws no placeholder.
    frameData_.outputRunActive = true;
    // Counts as a change although nothing is loaded: the placeholder drawn before is removed.
    EXPECT_EQ(Refresh(1), 1);
    EXPECT_EQ(image_->imageHolder, nullptr);
    EXPECT_EQ(image_->noRecordImage, 1);
    EXPECT_EQ(Refresh(0), 1);
    ASSERT_NE(image_->imageHolder, nullptr);
    EXPECT_EQ(image_->imageHolder->Width(), 10);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(PageRefreshTest, ChangedImagesAreMarkedForRepaintingOutsideAnOutputRun)
{
    CDravikView view;
    form_.SetFirstView(&view);
    // The window is made large enough for the image, so the update area has room to cover it.
    view.MoveWindow(CRect(0, 0, 2000, 2000));
    EXPECT_EQ(Refresh(0), 1);
    const CRect shown = image_->displayRect;
    ASSERT_FALSE(view.GetUpdateRect().IsRectEmpty());
    EXPECT_LE(view.GetUpdateRect().left, shown.left);
    EXPECT_GE(view.GetUpdateRect().right, shown.right);
    // Clears the update area; whatever is found in it later must come from the next refresh.
    view.ValidateRect();
    frameData_.outputRunActive = true;
    EXPECT_EQ(Refresh(3), 1);
    EXPECT_TRUE(view.GetUpdateRect().IsRectEmpty());
    // The view is local to this test while the form lives in the fixture, so the form must let go
    // of it before it is destroyed.
    form_.SetFirstView(nullptr);
}

TEST_F(PageRefreshTest, TheFileReadLastIsCopiedNotReadAgain)
{
    CFormImage* second = AddImage();
    // Both images show the same file, yet each gets a holder of its own, as the next check on the
    // pointers proves.
    EXPECT_EQ(Refresh(0), 2);
    ASSERT_NE(second->imageHolder, nullptr);
    EXPECT_NE(second->imageHolder.get(), image_->imageHolder.get());
    // The file changes on disk: the same name still shows the picture read.
    WritePicture("img/ann.png", 30, 5);
    // Record 1 has no file to read, so ann.png remains the file read last. Record 4 names it again
    // and gets the kept picture, 10 wide, not the 30 now on disk.
    EXPECT_EQ(Refresh(1), 2);
    EXPECT_EQ(Refresh(4), 2);
    EXPECT_EQ(image_->imageHolder->Width(), 10);
    EXPECT_EQ(second->imageHolder->Width(), 10);
    // Another file in between is read, and the changed file with it.
    EXPECT_EQ(Refresh(3), 2);
    // With a default, record 3 now reads logo.png, which takes the place of the kept picture.
    // Record 4 then has to read ann.png from disk and finds it 30 wide.
    image_->defaultImageName = u"logo.png";
    second->defaultImageName = u"logo.png";
    EXPECT_EQ(Refresh(3), 2);
    EXPECT_EQ(Refresh(4), 2);
    EXPECT_EQ(image_->imageHolder->Width(), 30);
}

TEST_F(PageRefreshTest, AConditionalImageWithoutABranchShowsTheEmptyNamePlaceholder)
{
    image_->dataDriven = 0;
    image_->hasConditions = 1;
    image_condition condition;
    condition.SetCondition(u"NAME", u"=", u"Ann", kCondOperand1Field);
    image_condition picture;
    picture.node_type = kNodeImage;
    platform::CopyToField(picture.image_name, u"$$PIC.");
    condition.children.Create().Add(picture);
    image_->conditions.Add(condition);
    EXPECT_EQ(Refresh(0), 1);
    EXPECT_EQ(image_->noRecordImage, 0);
    // Bob meets no branch, so the file name is cleared and the placeholder replaces Ann's picture.
    EXPECT_EQ(Refresh(1), 1);
    EXPECT_TRUE(image_->fileName.empty());
    EXPECT_EQ(image_->noRecordImage, 1);
    ASSERT_NE(image_->imageHolder, nullptr);
    EXPECT_TRUE(HasRed(*image_->imageHolder));
}

TEST(DataPageNumber, FrontSidesOnlyOfADuplexJobShareAPage)
{
    struct Case {
        int32_t duplex;
        bool noAdvance;
        int record;
        int page;
    };
    // Normally the page is the record plus 1. When a duplex or tumble job does not advance for the
    // back side, two records share a page: record 5 gives 5 / 2 + 1 = 3. A simplex job ignores the
    // setting, and a record of -1 gives page 1.
    const Case cases[] = {
        {kJobSimplex, false, 0, 1},      {kJobSimplex, false, 3, 4},      {kJobSimplex, true, 3, 4},
        {kJobDuplex, false, 3, 4},       {kJobDuplex, true, 0, 1},        {kJobDuplex, true, 1, 1},
        {kJobDuplex, true, 2, 2},        {kJobTumbleDuplex, true, 5, 3},  {kJobSimplex, false, -1, 1},
    };
    for (const Case& c : cases) {
        CVplJob job;
        job.duplex = c.duplex;
        job.imageNoAdvance = c.noAdvance;
        EXPECT_EQ(DataPageNumber(c.record, &job), c.page) << c.duplex << " " << c.noAdvance << " " << c.record;
    }
    // Without a job each record has its own page.
    EXPECT_EQ(DataPageNumber(2, nullptr), 3);
}

TEST_F(PageRefreshTest, TheDataPageIsCentredOnThePage)
{
    CVplJob job;
    // The paper size is in thousandths of a dot, so this paper is 3000 by 1000 dots.
    job.paperWidth = 3000 * 1000;
    job.paperHeight = 1000 * 1000;
    CImageSuper picture(&form_);
    picture.TakeBitmap(Picture(1000, 500));
    // Starting at -1 shows that the function writes both values, even when they are 0.
    int dx = -1;
    int dy = -1;
    form_.PageWidthDots = 2550;
    form_.PageHeightDots = 3300;
    GetDataPageOffset(form_, &job, &picture, &dx, &dy);
    // Half of what is left over: (2550 - 1000) / 2 = 775 across and (3300 - 500) / 2 = 1400 down.
    EXPECT_EQ(dx, 775);
    EXPECT_EQ(dy, 1400);
    // Larger than the page: the overflow is shared on both sides.
    picture.TakeBitmap(Picture(3000, 500));
    GetDataPageOffset(form_, &job, &picture, &dx, &dy);
    EXPECT_EQ(dx, -225);
    // A form without a page size takes the job's paper.
    form_.PageWidthDots = form_.PageHeightDots = 0;
    form_.PageWidth = form_.PageHeight = 0;
    GetDataPageOffset(form_, &job, &picture, &dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 250);
    GetDataPageOffset(form_, &job, nullptr, &dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

TEST_F(PageRefreshTest, TurnsPastAHalfTurnMoveTheImageByItsGrowth)
{
    struct Case {
        uint16_t degrees;
        uint32_t quarterTurns;
        int width;  // of the turned picture
        int moved;  // dots down
    };
    // The picture is 40 by 10. Turned by 270 degrees it is 40 high, 30 more than before, and moves
    // down by those 30 dots. A turn of 90 degrees changes the size as much but moves nothing, and
    // neither do the quarter turns of the orientation.
    const Case cases[] = {
        {0, 0, 40, 0}, {0, 1, 10, 0}, {0, 2, 40, 0}, {90, 0, 10, 0}, {270, 0, 10, 30}, {200, 3, 40, 0},
    };
    for (const Case& c : cases) {
        CFormImage image;
        image.xPos = image.yPos = ResolvedZeroValue();
        image.rotationDegrees = c.degrees;
        image.orientation = c.quarterTurns;
        CImageSuper picture(&form_);
        picture.TakeBitmap(Picture(40, 10));
        ApplyImageRotation(&picture, form_, &image);
        // Widths are sorted into two groups, up to 12 and above, so a pixel or two of rounding
        // does not matter and the free turn by 200 degrees counts as 40.
        EXPECT_EQ(picture.Width() <= 12 ? 10 : 40, c.width) << c.degrees << " " << c.quarterTurns;
        if (c.degrees == 200)
            EXPECT_GT(ResolveValueUnitDots(form_, image.yPos), 0);  // the picture grows when turned freely
        else
            EXPECT_EQ(ResolveValueUnitDots(form_, image.yPos), c.moved) << c.degrees;
    }
}

TEST_F(PageRefreshTest, TheDataPageFollowsTheRecordAndReloadsOnlyWhenItChanges)
{
    // Page 1 is upright and page 2 lies on its side, so comparing width with height tells which
    // page was loaded.
    Write("pages.pdf", PdfOfPages({{72, 144}, {144, 72}}));
    CVplJob job;
    job.duplex = kJobDuplex;
    job.imageNoAdvance = true;
    job.imageSourceName = platform::FromOsPath((folder_ / "pages.pdf").string());
    form_.Job = &job;
    SetPdfAsData(form_.DataState, 1);
    form_.PageWidthDots = 2550;
    form_.PageHeightDots = 3300;

    // Returns true when a page was loaded and false when the one already shown still fits the
    // record.
    ASSERT_TRUE(RefreshDataPage(form_, frameData_, 0, state_));
    ASSERT_NE(form_.DataPageImage, nullptr);
    EXPECT_EQ(U8(form_.DataState.pdfSourceName), U8(job.imageSourceName));  // the form takes the job's source
    const CFormImage& page = *form_.DataPageImage;
    ASSERT_NE(page.imageHolder, nullptr);
    EXPECT_EQ(page.pageNumber, 1);
    EXPECT_LT(page.imageHolder->Width(), page.imageHolder->Height());
    EXPECT_NE(state_.dataPageCache, nullptr);
    // The back side of the first sheet shows the same page; the name in
    // other capitals is the same PDF.
    form_.DataState.pdfSourceName = platform::FromOsPath((folder_ / "PAGES.PDF").string());
    job.imageSourceName = form_.DataState.pdfSourceName;
    EXPECT_FALSE(RefreshDataPage(form_, frameData_, 1, state_));
    // Record 2 is the front of the second sheet: 2 / 2 + 1 gives page 2.
    EXPECT_TRUE(RefreshDataPage(form_, frameData_, 2, state_));
    EXPECT_EQ(page.pageNumber, 2);
    EXPECT_GT(page.imageHolder->Width(), page.imageHolder->Height());
    // A quarter turn of the job's pages loads the page again, turned.
    job.imageQuarterTurns = 1;
    EXPECT_TRUE(RefreshDataPage(form_, frameData_, 2, state_));
    EXPECT_LT(page.imageHolder->Width(), page.imageHolder->Height());
    // Fitted to the page: the page's height is filled (the tighter ratio)
    // and the page is centred across.
    job.imageFitToPage = true;
    // Fitting changes the rectangle and not the picture, so nothing is loaded again.
    EXPECT_FALSE(RefreshDataPage(form_, frameData_, 2, state_));
    // The turned page is half as wide as high. Filling 3300 dots of height gives a width of 1650,
    // which fits into 2550, whereas filling the width would need a height of 5100.
    EXPECT_NEAR(page.objectRect.bottom - page.objectRect.top, 3300, 3);
    EXPECT_NEAR(page.objectRect.right - page.objectRect.left, 1650, 3);
    // Left and right add up to the page width when both margins are equal: 450 + 2100 = 2550.
    EXPECT_NEAR(page.objectRect.left + page.objectRect.right, 2550, 3);
    EXPECT_EQ(job.imageRect.left, page.objectRect.left);
}


TEST_F(PageRefreshTest, TheDocumentRefreshesItsPageThroughTheMainFrame)
{
    // The form reads the same data through the frame's own state.
    frame_.m_DataState.dataFolder = frameData_.dataFolder;
    form_.DataState.dataFileName = u"pics.csv";
    ASSERT_EQ(OpenDataFile(frame_.m_DataState, form_.DataState, true, true).result, 1);
    image_->dataFieldIndex = static_cast<uint16_t>(form_.FindDataFieldIndex(u"PIC"));
    // The record number and its values are put into the frame by hand, because RefreshDataDisplay
    // works from the frame and not from the fixture's GoTo.
    frame_.m_DataRun.currentRecord = 0;
    frame_.m_ShownRecord.values = ReadDataRecord(frame_.m_DataState, form_.DataState, 0);
    EXPECT_EQ(form_.RefreshDataDisplay(), 0);  // no view: no conditional looks
    ASSERT_NE(image_->imageHolder, nullptr);
    EXPECT_EQ(U8(CString(FileNamePart(frame_.m_PageRefresh.lastImagePath))), "ann.png");
    EXPECT_FALSE(frame_.m_PageRefresh.refreshing);
    CloseDataFile(frame_.m_DataState, form_.DataState);
}

}  // namespace

TEST_F(PageRefreshTest, ARecordImageInAPageCellLandsAtItsPositionCode)
{
    // A 300 x 200 cell at the page origin; each code puts the 10 x 5 picture
    // in its row and column, 4 dots in from the cell's sides.
    image_->placement = 1;
    image_->fitWidth = 300;
    image_->fitHeight = 200;
    struct Case {
        uint32_t code;
        int32_t left;
        int32_t top;
    };
    // The code counts the nine places row by row: code / 3 is the row and code % 3 the column, so
    // 5 is the middle row at the right. Across, the places are 4, (300 - 10) / 2 = 145 and 300 -
    // 10 - 4 = 286; down, they are 4, 97 and 200 - 5 - 4 = 191.
    const Case cases[] = {{0, 4, 4}, {4, 145, 97}, {8, 286, 191}, {5, 286, 97}};
    for (const Case& c : cases) {
        image_->boxPosition = c.code;
        image_->xPos = ResolvedZeroValue();
        image_->yPos = ResolvedZeroValue();
        // The record and its file stay the same in all rounds, so without this mark the refresh
        // would find nothing to do and return 0.
        image_->needsLoad = 1;
        EXPECT_EQ(Refresh(0), 1) << c.code;
        ASSERT_NE(image_->imageHolder, nullptr);
        const RECT& r = image_->objectRect;
        EXPECT_EQ(r.right - r.left, 10) << c.code;
        // One dot of tolerance covers the halves: (200 - 5) / 2 is 97.5.
        EXPECT_NEAR(r.left, c.left, 1) << c.code;
        EXPECT_NEAR(r.top, c.top, 1) << c.code;
    }
}
