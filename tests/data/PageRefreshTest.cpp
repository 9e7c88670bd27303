#include <gtest/gtest.h>

#include <memory>

#include "core/FileNames.h"
#include "data/ConditionEvaluation.h"
#include "data/PageRefresh.h"
#include "data/RecordFieldsFixture.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/files/Path.h"

namespace {

class PageRefreshTest : public RecordFieldsFixture {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder_ / "img");
        Write("img/ann.png", "x");
        Write("img/logo.png", "x");
        Write("secret.png", "x");
        platform::CopyToField(form_.ImagesFolder, platform::FromOsPath((folder_ / "img").string() + "/"));
        ASSERT_EQ(Open("pics.csv", "NAME,PIC\nAnn,ann.png\nBob,\nCy,../secret.png\nDee,missing.png\n").result, 1);
        auto image = std::make_unique<CFormImage>();
        image->dataDriven = 1;
        image->dataFieldIndex = static_cast<uint16_t>(doc_.fields.FindDataFieldIndex(u"PIC"));
        image_ = form_.Images.AddTail(std::move(image));
    }
    RecordImageFile Resolve(int record)
    {
        GoTo(record);
        return ResolveRecordImageFile(fields_, conditions_, form_, *image_);
    }

    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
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
        EXPECT_EQ(U8(CString(FileNamePart(file.path))), c.file) << c.record;
        EXPECT_EQ(U8(ImagePlaceholderText(file)), c.placeholder) << c.record;
    }
    EXPECT_FALSE(IsConfinedFileName(u"/etc/passwd"));
    EXPECT_FALSE(IsConfinedFileName(u"C:\\x.png"));
    EXPECT_FALSE(IsConfinedFileName(u"a\\..\\..\\x.png"));
    EXPECT_TRUE(IsConfinedFileName(u"sub/x..png"));
}

TEST_F(PageRefreshTest, MissingFilesFallBackAndTheRefreshMarksChangedImages)
{
    image_->defaultImageName = u"logo.png";
    EXPECT_EQ(U8(CString(FileNamePart(Resolve(1).path))), "logo.png");
    EXPECT_EQ(U8(CString(FileNamePart(Resolve(3).path))), "logo.png");

    GoTo(0);
    EXPECT_EQ(RefreshPageForRecord(fields_, conditions_, form_), 1);
    EXPECT_EQ(U8(image_->imageName), "ann");
    EXPECT_EQ(image_->noRecordImage, 0);
    EXPECT_EQ(RefreshPageForRecord(fields_, conditions_, form_), 0);  // the same file is not loaded again
}

TEST_F(PageRefreshTest, ConditionalImagesTakeTheFileOfTheBranchThatHolds)
{
    image_->dataDriven = 0;
    image_->hasConditions = 1;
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

}  // namespace
