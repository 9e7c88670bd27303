/*
 * Checks how screen and printer font files are found by name in the system's and the project's
 * font folders, and what defining a font slot does when a file is absent. The fixture redirects
 * the system folder through an environment variable, so the files a test creates there are the
 * ones the search meets. Fonts come from templates that the base fixture adds to the document.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "model/ProjectFolders.h"
#include "fonts/FontFixture.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "fonts/PrinterFontFiles.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"

namespace {

// The system fonts folder is the "windir" folder's FONTS while the test runs.
class PrinterFontFiles : public FontFixture {
protected:
    // The variable must be set before the system folder is asked for, because the folder's path
    // follows from it.
    PrinterFontFiles()
    {
        const char* old = std::getenv("windir");
        // The value is copied, since setenv may invalidate the pointer from getenv. An empty
        // optional means the variable was not set, which the destructor restores by removing it.
        savedWindir_ = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("windir", Path("windows").c_str(), 1);
        (void)platform::CreateFolders(GetSystemFontsFolder());
        (void)platform::CreateFolders(GetFontsFolder(doc(), false));
    }
    ~PrinterFontFiles() override
    {
        if (savedWindir_)
            ::setenv("windir", savedWindir_->c_str(), 1);
        else
            ::unsetenv("windir");
    }
    // Opening the stream creates the file even if nothing is written, which gives files of four
    // bytes or of none.
    static void Touch(const CString& path, bool withData)
    {
        std::ofstream(platform::ToOsPath(path), std::ios::binary) << (withData ? "data" : "");
    }
    std::optional<std::string> savedWindir_;
};

TEST_F(PrinterFontFiles, ScreenFontsAreFoundUnderAnotherLetterOfTheirGroup)
{
    const CString folder = GetSystemFontsFolder();
    Touch(folder + u"TR5B2C.FON", true);
    Touch(folder + u"TR5B2G.FON", false);
    EXPECT_EQ(FindScreenFontFile(u"TR5B2A.FNT", folder), folder + u"TR5B2C.FON");
    EXPECT_FALSE(FindScreenFontFile(u"TR5B2D.FNT", folder).has_value());  // another group
    Touch(folder + u"TR5B2D.FON", false);
    EXPECT_EQ(FindScreenFontFile(u"TR5B2D.FNT", folder), folder + u"TR5B2D.FON");  // its own name, even empty
    EXPECT_FALSE(FindScreenFontFile(u"LONGNAME.FNT", folder).has_value());
}

TEST_F(PrinterFontFiles, VariantFilesAreSearchedByExtensionAndCutName)
{
    Touch(GetFontsFolder(doc(), false) + u"GOTHICBO.CF", true);
    // The template's name has ten letters and the file's has eight: GOTHICBOLD is found as
    // GOTHICBO, and the extension decides the kind.
    font_record& r = AddTemplate({{1, u"GOTHICBOLD"}}, 0);
    font_variant& v = r.variants[VariantPortrait];
    FindVariantFontFile(doc(), v);
    EXPECT_EQ(v.fileName, u"GOTHICBO.CF");
    EXPECT_EQ(v.fileKind, 5);
}

TEST_F(PrinterFontFiles, SomeFontsNeedNoFile)
{
    CString path;
    font_record substitute;
    substitute.flags = kFontTrueTypeSubstitute;
    EXPECT_TRUE(FindFontFile(doc(), substitute, path));
    font_record& omr = AddTemplate({{1, u"OMRP"}}, 0);
    EXPECT_TRUE(FindFontFile(doc(), omr, path));
    // The control case: a template made the same way as the one before, but with a name that does
    // need a file.
    font_record& plain = AddTemplate({{1, u"PLAIN"}}, 0);
    EXPECT_FALSE(FindFontFile(doc(), plain, path));
}

TEST_F(PrinterFontFiles, MissingFilesAreShownOrNoted)
{
    AddTemplate({{1, u"BITMAP"}}, 0);  // a bitmap font of the default design units
    EXPECT_EQ(DefineFontSlot(doc(), u"BITMAP", true, false, false), -1);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{});  // a plain box, not a numbered message
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_NE(host_.shown[0].text.find(u"Font file BITMAP could not be found"), CString::npos);

    // With the last argument true the absence is noted in the document instead of shown, and the
    // font still gets a slot.
    EXPECT_EQ(DefineFontSlot(doc(), u"BITMAP", true, false, true), 2);
    ASSERT_EQ(doc().MissingResources.GetSize(), 1);
    EXPECT_EQ(doc().MissingResources[0].kind, 1);

    // Both files are now present, the printer font in the project's folder and the screen font in
    // the system's, so the font is defined without a message in the next slot.
    const CString folder = GetSystemFontsFolder();
    Touch(GetFontsFolder(doc(), false) + u"BITMAP.FNT", true);
    Touch(folder + u"BITMAP.FON", true);
    EXPECT_EQ(DefineFontSlot(doc(), u"BITMAP", true, false, false), 3);
    EXPECT_EQ(std::u16string(doc().Fonts.fileBaseNames[3]), u"BITMAP");
}

}  // namespace
