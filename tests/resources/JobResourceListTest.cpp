/*
 * Checks which files ListJobResources names for a document, in what order and with which running
 * counts. The fixture builds the document in memory: it creates the resource folders, and its
 * helpers append fonts, logos, images and barcodes that the listing then finds. The tests vary the
 * mode, the all-variants switch and the flags, and compare the file names, the extra list and the
 * counts. Several tests pass the same list, counts and extra list to call after call without
 * clearing them, so they also rely on a call replacing what the last one left.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "model/ConditionNode.h"
#include "model/ProjectFolders.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "model/Dictionary_record.h"
#include "resources/JobResourceList.h"
#include "model/NameDictionary.h"

namespace {

class JobResources : public CoreFixture {
protected:
    JobResources()
    {
        // The stem of this path returns in the expected names: Card.FSL, Card.dbm and Card.jdt, or
        // CARD.FSL and CARD.IMG with short names.
        doc().DocumentPath = WidePath("Card.frm");
        for (const auto& folder : {GetFormsFolder(doc(), false), GetFontsFolder(doc(), false),
                                   GetImagesFolder(doc(), false), GetDataFolder(doc(), false)})
            static_cast<void>(platform::CreateFolders(folder));
    }

    // A font (1..256) or logo (257..) slot of that name whose portrait and
    // landscape forms use the file.
    font_record& AddSlot(int number, std::u16string_view name, uint32_t flags, std::u16string_view file)
    {
        auto owned = std::make_unique<font_record>();
        // The reference stays valid after the pointer is moved below, because moving a unique_ptr
        // does not move the record itself.
        font_record& r = *owned;
        r.flags = flags | kFontPortrait | kFontLandscape;
        r.cellHeight = 50;
        const uint32_t kind = (flags & kFontLogo) ? kDictLogo : kDictFont;
        for (const int code : {0, 1}) {
            // Codes 0 and 1 are turned into array positions by VariantIndexOfCode, so the helper
            // does not depend on how the variants are ordered in the record.
            font_variant& form = r.variants[static_cast<size_t>(VariantIndexOfCode(code))];
            form.nameRecord = AddDictionaryName(doc(), name, kind, code, true, false, true, false, 0, &r);
            form.fileName = CString(file);
        }
        // The definitions list owns the record from here on. The slot below and the dictionary
        // entries made above only refer to it, so removing the definition would leave them
        // dangling.
        doc().Fonts.definitions.push_back(std::move(owned));
        doc().FontTable.fontSlots[static_cast<size_t>(number)] = &r;
        // Numbers below the first logo number raise the font count, the others the last logo
        // number. Taking the maximum keeps the highest number when slots are added out of order,
        // so adding 2 and then 1 leaves the count at 2.
        if (number < kFirstLogoNumber)
            doc().FontTable.fontCount = std::max<uint16_t>(doc().FontTable.fontCount, static_cast<uint16_t>(number));
        else
            doc().FontTable.lastLogoNumber =
                std::max<uint16_t>(doc().FontTable.lastLogoNumber, static_cast<uint16_t>(number));
        return r;
    }

    // Returns a reference to the image now owned by the document, so a test can still add
    // conditions to it.
    CFormImage& AddImage(const char16_t* file, uint16_t rotation = 0)
    {
        auto image = std::make_unique<CFormImage>();
        image->fileName = file;
        image->rotationDegrees = rotation;
        CFormImage& added = *image;
        doc().ListOf<CFormImage>().AddTail(std::move(image));
        return added;
    }

    // Sets just the number and does not look for a matching slot, which lets a test place a logo
    // that is not defined.
    void AddLogoObject(int16_t number)
    {
        auto logo = std::make_unique<CFormLogo>();
        logo->logoNumber = number;
        doc().ListOf<CFormLogo>().AddTail(std::move(logo));
    }

    // The caller picks the symbology by passing a pointer to one of the flags of CFormText, which
    // a CFormDataBox inherits. One helper thus serves any such flag.
    void AddBarcode(uint8_t CFormText::*symbology)
    {
        auto box = std::make_unique<CFormDataBox>();
        (*box).*symbology = 1;
        doc().ListOf<CFormDataBox>().AddTail(std::move(box));
    }

    // Keeps order and duplicates, since the tests compare both.
    static std::vector<CString> Files(const std::vector<resource_name>& list)
    {
        std::vector<CString> files;
        for (const resource_name& e : list)
            files.push_back(e.file);
        return files;
    }

    CString In(const CString& folder, std::u16string_view name) const { return platform::JoinPath(folder, CString(name)); }
};

TEST_F(JobResources, FileListsComeInStagesOfDataFormBarcodesFontsAndImages)
{
    doc().DataSettings.dataFileName = u"cards.csv";
    AddBarcode(&CFormText::qrCode);
    // The second QR code must not add an entry: the expected list has "QR Code" once, before
    // "Aztec".
    AddBarcode(&CFormText::qrCode);
    AddBarcode(&CFormText::aztec);
    AddSlot(1, u"Titan10iso-P", 0, u"TITAN10.FNT");
    AddSlot(2, u"Other10-P", 0, u"TITAN10.FNT");
    AddImage(u"photo.jpg");

    std::vector<resource_name> list;
    ResourceStageCounts counts;
    // The extra list starts with an entry that is missing from the expected result, so appending
    // to the old content instead of replacing it would fail the test.
    CStringArray extra{u"stale"};
    EXPECT_FALSE(ListJobResources(list, doc(), counts, extra, 0, false, kListResourceFiles));
    const CString forms = GetFormsFolder(doc(), false);
    EXPECT_EQ(Files(list), (std::vector<CString>{In(GetDataFolder(doc(), false), u"cards.csv"), In(forms, u"Card.FSL"),
                                                  u"QR Code", u"Aztec", In(GetFontsFolder(doc(), false), u"TITAN10.FNT"),
                                                  In(GetImagesFolder(doc(), false), u"photo.jpg")}));
    EXPECT_EQ(list[4].display, u"Titan10iso-P") << "a file two fonts share is listed once, with the first's name";
    EXPECT_EQ(extra, (CStringArray{In(forms, u"Card.dbm"), In(forms, u"Card.jdt")}));
    // The counts are running totals, not sizes of the stages. The data file makes 1, the form 2,
    // the two barcode kinds 4, the shared font file 5 and the image 6. A stage's entries therefore
    // run from the previous count up to its own.
    EXPECT_EQ(counts.afterData, 1);
    EXPECT_EQ(counts.afterDesign, 2);
    EXPECT_EQ(counts.afterBarcodes, 4);
    EXPECT_EQ(counts.afterFonts, 5);
    EXPECT_EQ(counts.afterImages, 6);

    // For an archive the data file goes with the definitions; without them
    // the extra list holds it alone.
    EXPECT_FALSE(ListJobResources(list, doc(), counts, extra, 0, false,
                                  kListResourceFiles | kListForArchive | kListNoDefinitions));
    EXPECT_EQ(extra, (CStringArray{In(GetDataFolder(doc(), false), u"cards.csv")}));
    // The data file has moved to the extra list, so the data stage of the main list is empty.
    EXPECT_EQ(counts.afterData, 0);
}

// An image whose condition tree picks the picture per record needs every
// picture the tree names (the printed file where one stands in for the shown).
TEST_F(JobResources, AnImagesConditionTreeNamesItsFiles)
{
    // The tree built here has two nodes at the top: a test of CITY against Oslo with a picture
    // beneath it, and a second picture beside it. Only the first picture has a companion file.
    CFormImage& image = AddImage(u"default.jpg");
    image_condition oslo;
    oslo.SetCondition(u"CITY", u"=", u"Oslo", kCondCompareText);
    image_condition shown;
    shown.node_type = kNodeImage;
    platform::CopyToField(shown.image_name, u"oslo.png");
    platform::CopyToField(shown.image_companion, u"oslo-print.tif");
    oslo.children.Create().Add(shown);
    image.conditions.Add(oslo);
    image_condition otherwise;
    otherwise.node_type = kNodeImage;
    platform::CopyToField(otherwise.image_name, u"world.png");
    image.conditions.Add(otherwise);

    const CString images = GetImagesFolder(doc(), false);
    std::vector<resource_name> list;
    ResourceStageCounts counts;
    CStringArray extra;
    ListJobResources(list, doc(), counts, extra, 0, false, kListResourceFiles);
    const std::vector<CString> resources = Files(list);
    // Images come last in the list, so its last two entries are the ones the tree gives. The
    // companion oslo-print.tif stands where oslo.png would, and world.png, which has no companion,
    // appears under its own name. Entries before these two are not checked.
    EXPECT_EQ(std::vector<CString>(resources.end() - 2, resources.end()),
              (std::vector<CString>{In(images, u"oslo-print.tif"), In(images, u"world.png")}));
    ListJobResources(list, doc(), counts, extra, 0, false, kListOutputResources);
    const std::vector<CString> output = Files(list);
    EXPECT_EQ(std::vector<CString>(output.end() - 2, output.end()),
              (std::vector<CString>{In(images, u"oslo-print.tif"), In(images, u"world.png")}));
}

// Runs one document through two naming modes. Both must give six entries, the same counts and the
// same single message; the file names are what differs.
TEST_F(JobResources, TheOutputListHasWindowsFontsLogosThePageImageAndEachImageVariantOnce)
{
    AddSlot(1, u"Titan10iso-P", 0, u"TITAN10.FNT");  // a printer font: not for the output run
    AddSlot(2, u"Arial12-8UP", kFontTrueTypeSubstitute, u"arial.ttf");
    AddSlot(kFirstLogoNumber, u"SIGN", kFontLogo, u"SIGN.LGP");
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the listing runs. It is expected right after SIGN.LGP when names are left as they
    // are.
    std::ofstream(platform::ToOsPath(In(GetImagesFolder(doc(), false), u"SIGN.AUX"))) << "LOGOTEXT 'A'";
    // Two logo objects use the slot defined above and two use the next number, which has no slot.
    // The defined logo must be listed once and the undefined one reported once.
    for (const int16_t number : {kFirstLogoNumber, kFirstLogoNumber, kFirstLogoNumber + 1, kFirstLogoNumber + 1})
        AddLogoObject(number);
    doc().ListOf<CFormCircle>().AddTail(std::make_unique<CFormCircle>());
    // The two unrotated uses of photo.jpg count as one variant and the use turned by 90 degrees as
    // another. That is why the expected lists end with the same file name twice.
    AddImage(u"photo.jpg");
    AddImage(u"photo.jpg");
    AddImage(u"photo.jpg", 90);

    struct Case {
        const char* what;
        int mode;
        // With short names the stems of the form and the photo become capitals while the photo's
        // extension and arial.ttf stay as they were, and CARD.IMG takes the place of SIGN.AUX.
        std::vector<CString> files;
    } const cases[] = {
        {"names as they are", 0,
         {In(GetFormsFolder(doc(), false), u"Card.FSL"), In(GetFontsFolder(doc(), false), u"arial.ttf"),
          In(GetImagesFolder(doc(), false), u"SIGN.LGP"), In(GetImagesFolder(doc(), false), u"SIGN.AUX"),
          In(GetImagesFolder(doc(), false), u"photo.jpg"), In(GetImagesFolder(doc(), false), u"photo.jpg")}},
        {"short names", kResourceShortNames,
         {In(GetFormsFolder(doc(), false), u"CARD.FSL"), In(GetFontsFolder(doc(), false), u"arial.ttf"),
          In(GetImagesFolder(doc(), false), u"SIGN.LGP"), In(GetImagesFolder(doc(), false), u"CARD.IMG"),
          In(GetImagesFolder(doc(), false), u"PHOTO.jpg"), In(GetImagesFolder(doc(), false), u"PHOTO.jpg")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up in the host across calls, so without this the second case would see
        // 11010 twice.
        host_.shown.clear();
        std::vector<resource_name> list;
        ResourceStageCounts counts;
        CStringArray extra;
        EXPECT_TRUE(ListJobResources(list, doc(), counts, extra, c.mode, false, kListOutputResources));
        EXPECT_EQ(Files(list), c.files);
        EXPECT_EQ(list[1].display, u"Arial12-8UP");
        EXPECT_EQ(list[2].display, u"SIGN");
        // The form and arial.ttf make 2; the printer font in slot 1 adds nothing.
        EXPECT_EQ(counts.afterFonts, 2);
        EXPECT_EQ(counts.afterImages, c.files.size());
        EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11010}) << "an undefined logo is reported once";
    }
}

TEST_F(JobResources, FontsThePrinterHoldsAreListedOnlyForArchivesOrEveryVariant)
{
    // The shifted bit is set for the portrait variant alone. It keeps arial.ttf out of a plain
    // output list, leaving one entry. Asking for all variants or for an archive brings the file
    // back, and it counts once although both variants use it.
    AddSlot(1, u"Arial12-8UP", kFontTrueTypeSubstitute | (0x10u << VariantPortrait), u"arial.ttf");
    std::vector<resource_name> list;
    ResourceStageCounts counts;
    CStringArray extra;
    const struct {
        bool allVariants;
        uint32_t flags;
        size_t entries;
    } cases[] = {
        {false, kListOutputResources, 1},
        {true, kListOutputResources, 2},
        {false, kListOutputResources | kListForArchive, 2},
    };
    for (const auto& c : cases) {
        ListJobResources(list, doc(), counts, extra, 0, c.allVariants, c.flags);
        EXPECT_EQ(list.size(), c.entries) << c.allVariants << " " << c.flags;
    }
}

TEST_F(JobResources, WithoutTheOutputFlagOrWithDataForAnArchiveNoFilesAreCollected)
{
    AddSlot(2, u"Arial12-8UP", kFontTrueTypeSubstitute, u"arial.ttf");
    std::vector<resource_name> list;
    ResourceStageCounts counts;
    CStringArray extra;
    // With no flags the font is left out and one entry remains.
    EXPECT_TRUE(ListJobResources(list, doc(), counts, extra, 0, false, 0));
    EXPECT_EQ(list.size(), 1u);
    // This mode keeps the font out even though the output flag is set, and it also turns the
    // result to false.
    EXPECT_FALSE(ListJobResources(list, doc(), counts, extra, kResourceNoFiles, false, kListOutputResources));
    EXPECT_EQ(list.size(), 1u);
    doc().DataSettings.dataFileName = u"cards.csv";
    EXPECT_TRUE(ListJobResources(list, doc(), counts, extra, 0, false, kListForArchive));
    EXPECT_EQ(list.size(), 1u);
    // The data file joins the two definition files that go with the form.
    EXPECT_EQ(extra.size(), 3u);
    // Adding the output flag to the archive flag brings in the font file, so the main list grows
    // from one entry to two.
    EXPECT_TRUE(ListJobResources(list, doc(), counts, extra, 0, false, kListForArchive | kListOutputResources));
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace
