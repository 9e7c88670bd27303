/*
 * Checks that a picture saved as a printer logo file can be brought into a document and is defined
 * there just once. SaveBadge draws a small one-bit picture and saves it under the name Badge; the
 * tests then pass the returned path to AttachLogoFile, which gives a form object its logo number
 * and record, or straight to DefineLogoFromFile. Later calls in a test meet what earlier ones left
 * in Doc(), so their order matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "model/ProjectFolders.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/CFormLogo.h"
#include "model/ModelFixture.h"
#include "platform/files/FileSystem.h"
#include "platform/imaging/RasterImage.h"
#include "resources/JobResourceList.h"
#include "resources/PrinterLogoFile.h"
#include "resources/SavePictureAsLogo.h"

namespace {

class LogoFromFile : public ModelFixture {
protected:
    std::optional<SavedPrinterLogo> SaveBadge()
    {
        if (!platform::CreateFolders(GetImagesFolder(Doc(), false)))
            return std::nullopt;
        platform::RasterImage picture;
        if (picture.Create(120, 40, 1) != platform::kImageSuccess)
            return std::nullopt;
        // Value 0 fills x 20 to 99 and y 10 to 29, an 80 by 20 block, and value 1 the border
        // around it.
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.SetPixelValue(x, y, (x >= 20 && x < 100 && y >= 10 && y < 30) ? 0 : 1);
        picture.SetXResolution(300);
        picture.SetYResolution(300);
        return SaveImageAsPrinterLogo(Doc(), u"Badge", picture, picture.Width(), picture.Height(), 0, 0);
    }
};

TEST_F(LogoFromFile, ALogoFileTheSetLacksGetsASlotAndIsListedWithTheForm)
{
    const std::optional<SavedPrinterLogo> saved = SaveBadge();
    ASSERT_TRUE(saved);
    CFormLogo* logo = Doc().AttachLogoFile(Doc().AddNewLogo(0), u"", saved->path, 1, 0, false);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->logoNumber, kFirstLogoNumber);
    ASSERT_NE(logo->logoRecord, nullptr);
    EXPECT_TRUE(logo->logoRecord->Has(kFontLogo));
    EXPECT_EQ(Doc().MissingResources.GetSize(), 0);

    // A second object of the same file shares the definition.
    CFormLogo* again = Doc().AttachLogoFile(Doc().AddNewLogo(0), u"", saved->path, 1, 0, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->logoNumber, kFirstLogoNumber);
    // Had the second attach taken a new slot, this number would have moved past the first.
    EXPECT_EQ(Doc().FontTable.lastLogoNumber, kFirstLogoNumber);

    std::vector<resource_name> list;
    ResourceStageCounts counts;
    CStringArray extra;
    Doc().DocumentPath = WidePath("Card.dtd");
    ASSERT_TRUE(ListJobResources(list, Doc(), counts, extra, 0, false, kListOutputResources));
    // Entry 1 is read below, so a shorter list must stop the test here.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[1].file, saved->path);
    EXPECT_EQ(list[1].display, u"Badge");
    EXPECT_TRUE(ShownIds().empty()) << "no logo is undefined";
}

TEST_F(LogoFromFile, ANameTheSetDefinesIsNotDefinedAgain)
{
    const std::optional<SavedPrinterLogo> saved = SaveBadge();
    ASSERT_TRUE(saved);
    font_record* first = DefineLogoFromFile(Doc(), u"Badge", saved->logo, saved->path, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->HasVariant(VariantPortrait));
    EXPECT_EQ(first->variants[VariantPortrait].fileName, saved->path);
    EXPECT_EQ(first->logoText.at(0), 'T');
    // Null means nothing was defined: the name is taken, even with another last argument, and an
    // empty name is refused as well.
    EXPECT_EQ(DefineLogoFromFile(Doc(), u"Badge", saved->logo, saved->path, 0), nullptr);
    EXPECT_EQ(DefineLogoFromFile(Doc(), u"", saved->logo, saved->path, 0), nullptr);
}

}  // namespace
