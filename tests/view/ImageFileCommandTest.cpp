// The ribbon's image file name field on the selected image: the same name
// in other letters does nothing, an empty one asks to remove the image,
// another name takes the new file's name and kind as one undo step.

#include <gtest/gtest.h>

#include "media/ui/CImageChoose.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/SelectionColoursFixture.h"

namespace {

class ImageFileCommand : public FormatCommands {
protected:
    ImageFileCommand() : session_(ui_)
    {
        window_.m_Ribbon.comboBoxes.push_back({ID_FORMAT_IMAGEFILE, 0, {}, {}, -1});
        image_ = Doc().AddNewImage(0);
        image_->fileName = u"logo.png";
        image_->printFileName = u"logo.png";
        image_->imageName = u"logo";
        image_->xPos = Dots(300);
        image_->yPos = Dots(400);
        image_->CalcBounds(Doc());
        image_->NormalizeBounds(Doc());
        Select(image_, KindImage);
    }
    void TypeName(const char16_t* name) { window_.m_Ribbon.comboBoxes.back().text = name; }

    platform::HeadlessUiHost ui_;
    platform::UiSession session_;
    CFormImage* image_ = nullptr;
};

TEST_F(ImageFileCommand, TheSameNameInOtherLettersDoesNothing)
{
    TypeName(u"LOGO.PNG");
    Command(ID_FORMAT_IMAGEFILE);
    EXPECT_EQ(image_->fileName, u"logo.png");
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ImageFileCommand, AnEmptyNameAsksToRemoveTheImage)
{
    TypeName(u"");
    ui_.AnswerMessageBox(IDNO);
    Command(ID_FORMAT_IMAGEFILE);
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"Remove Image 'logo.png' from page?");
    EXPECT_EQ(Doc().ListOf<CFormImage>().GetCount(), 1);

    ui_.AnswerMessageBox(IDYES);
    Command(ID_FORMAT_IMAGEFILE);
    EXPECT_EQ(Doc().ListOf<CFormImage>().GetCount(), 0);
}

TEST_F(ImageFileCommand, AnotherNameTakesItsNameAndKindInOneUndoStep)
{
    TypeName(u"photo.jpg");
    ui_.AnswerMessageBox(IDOK);  // the file is not in the project: the image keeps the name, without a picture
    Command(ID_FORMAT_IMAGEFILE);
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"Image 'photo.jpg' not found");
    EXPECT_EQ(image_->fileName, u"photo.jpg");
    EXPECT_EQ(image_->printFileName, u"photo.jpg");
    EXPECT_EQ(image_->imageName, u"photo");
    EXPECT_NE(image_->imageKind, 0);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), image_->xPos), 300) << "the image keeps its place";
    EXPECT_TRUE(Doc().IsModified());
    ASSERT_TRUE(CanUndo());
    ui_.AnswerMessageBox(IDOK);  // the restored image's file is missing too; it stays, reported
    view_.undo.OnEditUndo();
    ASSERT_EQ(Doc().ListOf<CFormImage>().GetCount(), 1);
    EXPECT_EQ(Doc().ListOf<CFormImage>().Objects().front()->fileName, u"logo.png");
}

}  // namespace

namespace {

TEST_F(ImageFileCommand, ThePageChooserOpensOncePerViewOnTheImagesPage)
{
    image_->pageNumber = 0;
    Command(ID_IMAGE_CHANGE_PAGE);
    ASSERT_TRUE(view_.importCommands.imagePageChooser);
    const CImageChoose* first = view_.importCommands.imagePageChooser.get();
    EXPECT_EQ(first->imageNumber, 1) << "page 0 is the first page";
    EXPECT_EQ(first->imageName, u"logo.png");
    Doc().SetModifiedFlag(false);
    EXPECT_TRUE(first->keepPage(2));
    EXPECT_EQ(image_->pageNumber, 2);
    EXPECT_TRUE(Doc().IsModified()) << "the page kept is saved with the form";
    image_->pageNumber = 0;

    Command(ID_IMAGE_CHANGE_PAGE);
    EXPECT_EQ(view_.importCommands.imagePageChooser.get(), first) << "the open chooser is brought forward";

    view_.importCommands.imagePageChooser->closed();
    image_->pageNumber = 3;
    Command(ID_IMAGE_CHANGE_PAGE);
    ASSERT_TRUE(view_.importCommands.imagePageChooser);
    EXPECT_EQ(view_.importCommands.imagePageChooser->imageNumber, 3);
}

// The chooser stays open while the user edits: an image deleted meanwhile
// is neither shown nor changed by it.
TEST_F(ImageFileCommand, ThePageChooserLeavesAnImageDeletedWhileItIsOpen)
{
    Command(ID_IMAGE_CHANGE_PAGE);
    ASSERT_TRUE(view_.importCommands.imagePageChooser);
    CImageChoose& chooser = *view_.importCommands.imagePageChooser;
    view_.selectedObject = nullptr;
    Doc().RemoveImage(image_);
    image_ = nullptr;
    Doc().SetModifiedFlag(false);
    chooser.showPage(2);
    EXPECT_FALSE(chooser.keepPage(2));
    EXPECT_FALSE(Doc().IsModified());
}

}  // namespace
