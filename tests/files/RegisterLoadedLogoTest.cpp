/*
 * Turns a printer logo file, already loaded for conversion, into a logo of the document and checks
 * the record, the name entry and the files written beside it. The tests write a small logo file
 * into the images folder, load it, script the dialog in which the tiles are typed, and then call
 * Register. Scripts and the resource set must be ready before Register, which opens the dialogs
 * while it runs. The format code passed to Register decides whether the tiles live just in the
 * logo's record or also in an information file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "FilesFixture.h"
#include "app/CRenameResource.h"
#include "model/LookupResourceName.h"
#include "model/ProjectFolders.h"
#include "files/LogoResourceTables.h"
#include "files/RegisterLoadedLogo.h"
#include "fonts/FontConversionLoad.h"
#include "model/font_record.h"
#include "fonts/ui/cDefineLogoCells.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/imaging/ImageResult.h"
#include "platform/files/Path.h"
#include "platform/imaging/ImageFileInfo.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/text/FixedField.h"
#include "platform/ui/Messages.h"
#include "resources/LogoFont.h"
#include "resources/PrinterLogoFile.h"

namespace {

// A printer logo file of two cells ('A' and 'B') loaded into the conversion
// slots, as the logo import finds it; a resource set of the test's making.
class RegisterLoadedLogoTest : public FilesFixture {
protected:
    // The folder is created here because the logo files are written straight into it and the
    // preview and information files are expected there too.
    RegisterLoadedLogoTest()
    {
        images_ = GetImagesFolder(doc(), false);
        EXPECT_TRUE(platform::CreateFolders(images_));
    }

    // The logo inside the file is named CREST whatever the file is called, so a test can see
    // whether a name came from the logo or from the file.
    CString WriteLogoFile(std::u16string_view fileName)
    {
        LogoFont logo;
        logo.name = "CREST";
        logo.cellWidth = logo.lineHeight = 16;
        logo.descent = 4;
        logo.firstCode = 'A';
        logo.lastCode = 'B';
        for (const int code : {'A', 'B'}) {
            LogoGlyph& g = logo.glyphs[static_cast<size_t>(code)];
            g.width = g.height = g.advance = 16;
            // A cell of 16 by 16 dots at one bit each takes 16 * 16 / 8 = 32 bytes. The two cells
            // get different patterns.
            g.bits.assign(32, code == 'A' ? 0xF0 : 0x0F);
            logo.defined[static_cast<size_t>(code)] = true;
        }
        const std::optional<std::string> bytes = PrinterLogoFileBytes(logo);
        EXPECT_TRUE(bytes);
        const CString path = platform::JoinPath(images_, fileName);
        EXPECT_TRUE(static_cast<bool>(platform::WriteFileAtomically(path, bytes.value_or(""))));
        return path;
    }

    std::unique_ptr<FontConversion> Load(CString path)
    {
        auto conversion = std::make_unique<FontConversion>();
        FontLoadRequest request;
        request.imagesFolder = true;
        EXPECT_TRUE(LoadFontOrLogoFile(*conversion, doc(), path, request).loaded);
        return conversion;
    }

    // The set is named without its extension: "Cards" refers to the file Cards.env.
    void UseResourceSet(const std::string& source)
    {
        WriteFile("Cards.env", source);
        frame_.m_ResourceSetName = u"Cards";
    }

    void TypeTiles(const CString& text)
    {
        // The text is captured by value because the script runs later, inside Register, when the
        // parameter is gone. The two checks show that the dialog ticks the cells the file defines,
        // so 'A' is on and 'C', which the file lacks, is off.
        host_.OnDialog(cDefineLogoCells::IDD, [text](platform::DialogDriver& d) {
            EXPECT_EQ(d.Dialog().IsDlgButtonChecked(cDefineLogoCells::kFirstCellCheck + 'A'), 1);
            EXPECT_EQ(d.Dialog().IsDlgButtonChecked(cDefineLogoCells::kFirstCellCheck + 'C'), 0);
            d.Type(cDefineLogoCells::kTileText, text).Click(IDOK);
        });
    }

    font_record* Logo(std::u16string_view name)
    {
        ResourceNameOrientation bits;
        return LookupResourceName(doc(), name, bits, 0, true);
    }

    static std::string TextOf(const font_record& record)
    {
        // Leaves out the first 74 characters and the last one, so that just the typed rows are
        // compared. Rows are separated by a null character. The text must have at least 75
        // characters for the range to be valid.
        return std::string(record.logoText.begin() + 74, record.logoText.end() - 1);
    }

    // Halvek logo files load with format code 2 (resource kind 1).
    font_record* Register(FontConversion& conversion, int formatCode = 2, std::u16string_view file = u"crest.lgp")
    {
        // Both values are written by the call, so they are set again each time. The starting kind
        // 5 differs from the results the tests expect, 0 and 4, which shows that the call really
        // stored its own.
        flags_ = 0;
        logoKind_ = 5;
        return RegisterLoadedLogo(conversion, doc(), platform::JoinPath(images_, file), flags_, formatCode,
                                  logoKind_, LogoFormatKind(formatCode));
    }

    CString images_;
    uint32_t flags_ = 0;
    uint32_t logoKind_ = 5;
};

TEST_F(RegisterLoadedLogoTest, TypedTilesMakeTheLogoOfTheFileWithItsPreview)
{
    const auto conversion = Load(WriteLogoFile(u"crest.lgp"));
    // Two typed lines become two rows: the line break turns into one null character, so the text
    // is "AB", null, "BA". The expected string needs its length of 5, or it would end at the null.
    TypeTiles(u"AB\r\nBA");
    font_record* record = Register(*conversion);
    ASSERT_NE(record, nullptr) << testing::PrintToString(host_.Log());
    EXPECT_EQ(Logo(u"CREST"), record);
    EXPECT_TRUE(record->Has(kFontLogo));
    EXPECT_EQ(record->flags & kFontVariantFlags, kFontPortrait);
    EXPECT_EQ(record->variants[VariantPortrait].fileName, u"crest.lgp");
    EXPECT_EQ(TextOf(*record), std::string("AB\0BA", 5));
    EXPECT_EQ(flags_, kFontPortrait);
    EXPECT_EQ(logoKind_, 0u);
    // The logo is found as CREST, the name inside the file, while the entry in the name table
    // carries the file's stem "crest" and its file name.
    const resource_name_record& entry = doc().Fonts.resourceNames[1];
    EXPECT_EQ(platform::FieldText(entry.name), u"crest");
    EXPECT_EQ(platform::FieldText(entry.path), u"crest.lgp");
    EXPECT_TRUE(platform::IsExistingFile(platform::JoinPath(images_, u"crest.BMP")));
    EXPECT_FALSE(platform::IsExistingFile(platform::JoinPath(images_, u"crest.AUX"))) << "kind 1 keeps no text file";
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

// A portrait logo of one row of two 16-dot cells, on a portrait and a
// landscape page.
TEST_F(RegisterLoadedLogoTest, ThePreviewIsTurnedFromTheLogosOrientationToThePages)
{
    // One row of two 16-dot cells is 32 wide and 16 high. On the portrait page (1) the preview
    // keeps that shape; on the landscape page (0) it is turned to 16 by 32. The logo is loaded and
    // registered anew in each pass, so the second preview replaces the first.
    const CString preview = platform::JoinPath(images_, u"crest.BMP");
    for (const auto& [page, width, height] : {std::tuple{1u, 32, 16}, std::tuple{0u, 16, 32}}) {
        SCOPED_TRACE(page);
        const auto conversion = Load(WriteLogoFile(u"crest.lgp"));
        // The page's orientation has to be set before Register, which draws the preview.
        doc().PageSetup.SetOrientation(page);
        TypeTiles(u"AB");
        ASSERT_NE(Register(*conversion), nullptr) << testing::PrintToString(host_.Log());
        platform::ImageFileInfo info;
        ASSERT_EQ(platform::ReadImageFileInfo(preview, {}, info), platform::kImageSuccess);
        EXPECT_EQ(info.width, width);
        EXPECT_EQ(info.height, height);
    }
}

TEST_F(RegisterLoadedLogoTest, AnUnknownFormatIsRefusedAndNothingEntered)
{
    const auto conversion = Load(WriteLogoFile(u"crest.lgp"));
    host_.AnswerMessageBox(IDOK);
    EXPECT_EQ(Register(*conversion, 99), nullptr);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "File 'crest.lgp' is not supported font format");
    EXPECT_EQ(host_.MessageBoxes()[0].request.icon, platform::MessageIcon::Stop);
    EXPECT_EQ(Logo(u"CREST"), nullptr);
    // No tile script is queued, as the format is refused before the dialog would open.
    EXPECT_TRUE(host_.Dialogs().empty());
}

TEST_F(RegisterLoadedLogoTest, CancelledTilesEndTheImportSilently)
{
    const auto conversion = Load(WriteLogoFile(u"crest.lgp"));
    // Cancelling is the user's choice and not an error, so the result is null with no message and
    // no logo entered.
    host_.OnDialog(cDefineLogoCells::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_EQ(Register(*conversion), nullptr);
    EXPECT_EQ(Logo(u"CREST"), nullptr);
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(RegisterLoadedLogoTest, ALogoOfTheSameNameAndOrientationIsReplaced)
{
    // The resource set already defines CREST, and the loaded logo has the same name and
    // orientation. The new one takes its place without a question.
    UseResourceSet("LOGO CREST = 'old.lgo' (24, 50) 'x';\n");
    const auto conversion = Load(WriteLogoFile(u"crest.lgp"));
    TypeTiles(u"AB");
    font_record* record = Register(*conversion);
    ASSERT_NE(record, nullptr) << testing::PrintToString(host_.Log());
    EXPECT_EQ(Logo(u"CREST"), record);
    EXPECT_EQ(TextOf(*record), "AB");
    // Looking up the name would not show a second logo left behind, so the definitions are
    // counted.
    int logos = 0;
    for (const auto& definition : doc().Fonts.definitions)
        logos += definition->Has(kFontLogo) ? 1 : 0;
    EXPECT_EQ(logos, 1) << "the old logo left with its only form";
}

TEST_F(RegisterLoadedLogoTest, ANameTakenInAnotherOrientationAsksForAnother)
{
    // Here the existing CREST is landscape and the loaded one portrait, so replacing is no option
    // and another name is asked for. Cancelling leaves the landscape logo as it was.
    UseResourceSet("LOGO LANDSCAPE CREST (24, 50) 'x';\n");
    const auto conversion = Load(WriteLogoFile(u"crest.lgp"));
    TypeTiles(u"AB");
    host_.OnDialog(CRenameResource::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(CRenameResource::kNameId), u"CREST");
        EXPECT_EQ(d.Text(CRenameResource::kOrientationId), u"Portrait");
        d.Click(IDCANCEL);
    });
    EXPECT_EQ(Register(*conversion), nullptr);
    EXPECT_TRUE(host_.MessageBoxes().empty());
    ASSERT_NE(Logo(u"CREST"), nullptr);
    EXPECT_TRUE(Logo(u"CREST")->HasVariant(VariantLandscape));

    // The typed tiles stay with the loaded file: only the name is asked.
    host_.OnDialog(CRenameResource::IDD, [](platform::DialogDriver& d) {
        d.Type(CRenameResource::kNameId, u"SEAL").Click(IDOK);
    });
    // The second call uses the same loaded file with no new tile script. Under the name SEAL the
    // logo is entered as portrait, the name table takes the typed name in place of the file's
    // stem, and CREST remains landscape.
    font_record* record = Register(*conversion);
    ASSERT_NE(record, nullptr) << testing::PrintToString(host_.Log());
    EXPECT_EQ(Logo(u"SEAL"), record);
    EXPECT_EQ(record->flags & kFontVariantFlags, kFontPortrait);
    ASSERT_NE(Logo(u"CREST"), nullptr);
    EXPECT_TRUE(Logo(u"CREST")->HasVariant(VariantLandscape));
    EXPECT_EQ(platform::FieldText(doc().Fonts.resourceNames[1].name), u"SEAL");
}

TEST_F(RegisterLoadedLogoTest, AnImageLogoKeepsItsTypedTilesInItsInformationFile)
{
    const auto conversion = Load(WriteLogoFile(u"crest.lgp"));
    TypeTiles(u"AB");
    // With this format code the logo is looked up by the file's stem "crest", and its tiles are
    // also written to crest.AUX as LOGOTEXT.
    font_record* record = Register(*conversion, 3);  // resource kind 2
    ASSERT_NE(record, nullptr) << testing::PrintToString(host_.Log());
    EXPECT_EQ(Logo(u"crest"), record);
    EXPECT_EQ(logoKind_, 4u);
    const std::optional<std::string> info = platform::ReadFileBytes(platform::JoinPath(images_, u"crest.AUX"));
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("LOGOTEXT"), std::string::npos) << *info;
    EXPECT_NE(info->find("'AB'"), std::string::npos) << *info;
}

// A typed row of one tile keeps it and tiles the file lacks are left out;
// a text left with no tile of the file removes an earlier information file.
TEST_F(RegisterLoadedLogoTest, TypedRowsOfOneTileStayInTheInformationFile)
{
    const auto crest = Load(WriteLogoFile(u"crest.lgp"));
    // The third row "ACA" loses the C, which the file does not define, and breaks at that place
    // into 'A' and 'A' instead of closing up to 'AA'. The row of one tile, 'B', stays as it is.
    TypeTiles(u"AB\r\nB\r\nACA");
    ASSERT_NE(Register(*crest, 3), nullptr) << testing::PrintToString(host_.Log());
    EXPECT_EQ(platform::ReadFileBytes(platform::JoinPath(images_, u"crest.AUX")).value_or("none"),
              "LOGOTEXT='AB', 'B', 'A', 'A'\n");

    const CString sealInfo = platform::JoinPath(images_, u"seal.AUX");
    // An earlier information file is put in place first. The typed "C" has no cell in the logo
    // file, so no tile remains, and the old file must go or its 'AB' would pass for the new text.
    // The logo itself is still entered.
    ASSERT_TRUE(platform::WriteFileAtomically(sealInfo, "LOGOTEXT='AB'\n"));
    const auto seal = Load(WriteLogoFile(u"seal.lgp"));
    TypeTiles(u"C");
    ASSERT_NE(Register(*seal, 3, u"seal.lgp"), nullptr) << testing::PrintToString(host_.Log());
    EXPECT_FALSE(platform::IsExistingFile(sealInfo)) << platform::ReadFileBytes(sealInfo).value_or("");
}

TEST_F(RegisterLoadedLogoTest, AnImageLogoLeftWithoutCharactersIsReportedAndRemoved)
{
    const auto conversion = Load(WriteLogoFile(u"crest.lgp"));
    // An empty text leaves nothing to build the image logo from. Unlike the typed "C" in the test
    // before, this ends with a message and a null result.
    TypeTiles(u"");
    host_.AnswerMessageBox(IDOK);
    EXPECT_EQ(Register(*conversion, 3), nullptr);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "Auxiliary file for logo crest was not located or was incomplete;\n"
                          "unable to determine characters to build logo");
    EXPECT_EQ(Logo(u"crest"), nullptr);
    // Goes through all definitions, because a half-built logo left under some other name would
    // escape the lookup by name.
    for (const auto& definition : doc().Fonts.definitions)
        EXPECT_FALSE(definition->Has(kFontLogo));
}

}  // namespace
