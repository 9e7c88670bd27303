// Where a form's image file is found as the form is read: in the job's
// images folder, under a renamed name, or by its base name with another
// image extension.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "model/MissingResources.h"
#include "files/ObjectImageFiles.h"
#include "data/CVplJob.h"
#include "model/CFormImage.h"

namespace {

class ObjectImageFilesTest : public FilesFixture {
protected:
    std::optional<std::string> Found(const std::optional<CString>& path) const
    {
        if (!path)
            return std::nullopt;
        return std::filesystem::relative(platform::ToOsPath(*path), root_).string();
    }
};

TEST_F(ObjectImageFilesTest, ABaseNameFindsItsBestImageFile)
{
    struct Case {
        std::vector<std::string> files;
        const char16_t* name;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {{"a.bmp", "a.png"}, u"a.png", "F/a.png"},            // its own extension first
        {{"a.PNG"}, u"a.png", "F/a.PNG"},                     // in any case
        {{"a.bmp", "a.tif"}, u"a.gif", "F/a.bmp"},            // then the first shown best
        {{"a.doc", "a.txt"}, u"a.png", std::nullopt},         // only image extensions count
        {{"ab.png", "b.png"}, u"a", std::nullopt},            // the whole base name
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(root_ / "F");
        std::filesystem::create_directories(root_ / "F");
        for (const std::string& file : c.files)
            WriteFile("F/" + file, "x");
        EXPECT_EQ(Found(FindImageFileInFolder(Wide("F"), c.name)), c.found) << platform::Utf16ToUtf8(c.name);
    }
}

TEST_F(ObjectImageFilesTest, AnImageIsFoundInTheJobFolderUnderItsRenamedNameOrAsAnotherKind)
{
    CFormImage image;
    image.fileName = u"sub/photo.png";
    // No job: the document's images folder, by base name.
    WriteFile("Images/photo.jpg", "jpg");
    EXPECT_EQ(Found(LocateObjectImageFile(doc(), &frame_, image)), "Images/photo.jpg");

    // A renamed image is found under its new name.
    WriteFile("Images/new.png", "png");
    frame_.m_ImportedImageNames.emplace_back(u"photo.png", Wide("Images/new.png"));
    EXPECT_EQ(Found(LocateObjectImageFile(doc(), &frame_, image)), "Images/new.png");

    // With a job open, its "Images" folder (with the name's folders) first.
    CVplJob job;
    job.filePath = Wide("Jobs/J.hvj");
    frame_.m_VplJob = &job;
    frame_.m_ProjectOpen = true;
    WriteFile("Jobs/Images/sub/photo.png", "moved");
    EXPECT_EQ(Found(LocateObjectImageFile(doc(), &frame_, image)), "Jobs/Images/sub/photo.png");
    frame_.m_VplJob = nullptr;
    frame_.m_ProjectOpen = false;
}

}  // namespace
