// The embedded-resources section of a design file: packs written and
// unpacked again, the empty section, the sorting of files into packs, and
// entry names that would lead out of the document's folders.

#include <gtest/gtest.h>

#include <filesystem>

#include "FilesFixture.h"
#include "files/EmbeddedResources.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/Dictionary_record.h"
#include "model/NameDictionary.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CMemFile.h"

namespace {

namespace fs = std::filesystem;

class EmbeddedResourcesTest : public FilesFixture {
protected:
    // Returns the section as bytes in memory, followed by a marker value. Read expects that
    // marker, so any byte string handed to Read must end with it too.
    std::vector<uint8_t> Written(bool withData, const EmbeddedResourceLists& lists)
    {
        CMemFile file;
        {
            // The inner scope closes the archive and ends its life before Detach takes the buffer,
            // so nothing is still held back in an archive that points at the file.
            CArchive archive(&file, CArchive::store);
            WriteEmbeddedResourcesSection(doc(), archive, withData, &lists);
            archive << uint32_t{0xC0FFEE};  // what follows the section must still be found
            archive.Close();
        }
        return file.Detach();
    }

    // Unpacks into the current user folder, then reads the marker straight after the section. If
    // the reader took one byte too few or too many, the four marker bytes would be shifted and the
    // comparison would fail, so each test that calls this also checks the section's length.
    EmbeddedResourcesSection Read(const std::vector<uint8_t>& bytes, bool withData)
    {
        CMemFile file(bytes);
        CArchive archive(&file, CArchive::load);
        EmbeddedResourcesSection summary = ReadEmbeddedResourcesSection(doc(), archive, withData);
        uint32_t after = 0;
        archive >> after;
        EXPECT_EQ(after, 0xC0FFEEu);
        return summary;
    }

    // A font (1..256) or logo (257..) slot whose portrait and landscape
    // forms use the file.
    void AddSlot(int number, std::u16string_view name, uint32_t flags, std::u16string_view file)
    {
        // The record is owned by the document's definitions once it is moved there. The reference
        // and the slot's raw pointer stay valid, because moving a unique_ptr does not move the
        // object it points to.
        auto owned = std::make_unique<font_record>();
        font_record& r = *owned;
        r.flags = flags | kFontPortrait | kFontLandscape;
        r.cellHeight = 50;
        const uint32_t kind = (flags & kFontLogo) ? kDictLogo : kDictFont;
        for (const int code : {0, 1}) {
            font_variant& form = r.variants[static_cast<size_t>(VariantIndexOfCode(code))];
            form.nameRecord = AddDictionaryName(doc(), name, kind, code, true, false, true, false, 0, &r);
            form.fileName = CString(file);
        }
        doc().Fonts.definitions.push_back(std::move(owned));
        doc().FontTable.fontSlots[static_cast<size_t>(number)] = &r;
        // Fonts and logos share one slot array but have separate upper bounds. Taking the maximum
        // lets a test fill slots in any order without lowering a bound.
        if (number < kFirstLogoNumber)
            doc().FontTable.fontCount = std::max<uint16_t>(doc().FontTable.fontCount, static_cast<uint16_t>(number));
        else
            doc().FontTable.lastLogoNumber =
                std::max<uint16_t>(doc().FontTable.lastLogoNumber, static_cast<uint16_t>(number));
    }

    // Points the user folder at an empty place, so files found there later can only have come from
    // unpacking and not from the sources the test wrote.
    void MoveToFreshFolder()
    {
        fs::create_directories(root_ / "fresh");
        frame_.UserFolder = Wide("fresh/");
    }
};

TEST_F(EmbeddedResourcesTest, PacksRoundTripByteForByteOnAFreshFolder)
{
    std::string big(9 * 1024 * 1024 + 7, '\0');
    // The product alone repeats every 256 bytes, which would make all 8192-byte stretches equal.
    // Mixing in i >> 13 makes neighbouring stretches differ, so a swapped or repeated block shows
    // up.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 131) ^ (i >> 13));
    WriteFile("Images/a.png", "png bytes");
    WriteFile("Images/b.lgo", "logo");
    WriteFile("Data/big.csv", big);
    // Without this option the writer leaves out every entry, whatever the lists hold.
    doc().CopyOptions |= kEmbedResourcesOption;
    const EmbeddedResourceLists lists{{}, {Wide("Images/a.png"), Wide("Images/b.lgo")}, Wide("Data/big.csv")};
    const std::vector<uint8_t> bytes = Written(true, lists);
    // Flags 3, and a font count of 0 with no font entry after it.
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
    // The counts are 16-bit with the low byte first. As no font entry lies between them, the image
    // count starts right at offset 4.
    EXPECT_EQ(bytes[4], 2);
    // No pack is left behind in the folders.
    EXPECT_FALSE(Exists("Images/IMAGES.$ZP"));
    EXPECT_FALSE(Exists("Data/big.$ZP"));

    MoveToFreshFolder();
    const EmbeddedResourcesSection summary = Read(bytes, true);
    EXPECT_EQ(summary.flags, 3);
    EXPECT_EQ(summary.fontCount, 0);
    EXPECT_EQ(summary.imageCount, 2);
    EXPECT_FALSE(summary.interrupted);
    EXPECT_EQ(ReadFile("fresh/Images/a.png"), "png bytes");
    EXPECT_EQ(ReadFile("fresh/Images/b.lgo"), "logo");
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of more than 9 MB.
    EXPECT_TRUE(ReadFile("fresh/Data/big.csv") == big);
    EXPECT_FALSE(Exists("fresh/Images/IMAGES.$ZP"));
    EXPECT_FALSE(Exists("fresh/Data/big.$ZP"));
}

TEST_F(EmbeddedResourcesTest, WithoutTheOptionTheSectionIsJustItsFlags)
{
    WriteFile("Fonts/f.pfb", "font");
    const std::vector<uint8_t> bytes = Written(true, {{Wide("Fonts/f.pfb")}, {}, {}});
    // Two zero bytes for the flags, then the marker 0x00C0FFEE with its low byte first: EE FF C0
    // 00. The font in the list leaves no trace.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0xEE, 0xFF, 0xC0, 0}));
    const uint32_t options = doc().CopyOptions;
    const EmbeddedResourcesSection summary = Read(bytes, true);
    EXPECT_EQ(summary.flags, 0);
    EXPECT_TRUE(summary.written.empty());
    EXPECT_EQ(doc().CopyOptions, options);
}

// The lister's stages decide where a file without a known extension goes;
// the form's own entry and compiled forms stay out.
TEST_F(EmbeddedResourcesTest, ListedFilesAreSortedByExtensionThenByStage)
{
    doc().DocumentPath = Wide("Forms/Card.dtd");
    WriteFile("Forms/Card.dtd", "form");
    WriteFile("Fonts/TITAN10.FNT", "printer font");
    WriteFile("Fonts/face.abc", "font of no known kind");
    WriteFile("Fonts/arial.ttf", "ttf");
    WriteFile("Images/SIGN.LGP", "logo");
    WriteFile("Images/photo.png", "png");
    WriteFile("Images/shot.zzz", "image of no known kind");
    // Attached to an image below like the other two pictures, yet missing from the expected list,
    // because a compiled form is left out even when the document refers to it.
    WriteFile("Images/form.XES", "compiled");
    WriteFile("Data/cards.csv", "a,b");
    AddSlot(1, u"Titan10iso-P", 0, u"TITAN10.FNT");
    AddSlot(2, u"Face10-P", 0, u"face.abc");
    AddSlot(3, u"Arial12-8UP", kFontTrueTypeSubstitute, u"arial.ttf");
    AddSlot(kFirstLogoNumber, u"SIGN", kFontLogo, u"SIGN.LGP");
    // The placed logo holds only a slot number; its file name comes from the slot filled above.
    doc().AddNewLogo(0)->logoNumber = kFirstLogoNumber;
    for (const char16_t* name : {u"photo.png", u"shot.zzz", u"form.XES"})
        doc().AddNewImage(0)->fileName = name;
    doc().DataSettings.dataFileName = u"cards.csv";

    const EmbeddedResourceLists lists = CollectEmbeddedResources(doc());
    EXPECT_EQ(lists.fonts, (CStringArray{Wide("Fonts/TITAN10.FNT"), Wide("Fonts/face.abc"), Wide("Fonts/arial.ttf")}));
    // Images come before logos, whatever the order in which they were added to the document.
    EXPECT_EQ(lists.images, (CStringArray{Wide("Images/photo.png"), Wide("Images/shot.zzz"), Wide("Images/SIGN.LGP")}));
    EXPECT_EQ(lists.dataFile, Wide("Data/cards.csv"));
}

TEST_F(EmbeddedResourcesTest, FilesAreSortedIntoPacksByExtension)
{
    // Upper and lower case are mixed on purpose, since the extension must match in either.
    const std::pair<const char16_t*, EmbeddedKind> rows[] = {
        {u"a.PFM", EmbeddedKind::Font}, {u"a.ttf", EmbeddedKind::Font}, {u"a.LGO", EmbeddedKind::Image},
        {u"a.tif", EmbeddedKind::Image}, {u"a.XES", EmbeddedKind::None}, {u"a.frm", EmbeddedKind::None},
        {u"a.csv", EmbeddedKind::Data}, {u"a.xjt", EmbeddedKind::Data}, {u"a.doc", EmbeddedKind::None},
        {u"noext", EmbeddedKind::None},
    };
    for (const auto& [name, kind] : rows)
        EXPECT_EQ(ClassifyEmbeddedResource(name), kind) << platform::Utf16ToUtf8(name);
}

TEST_F(EmbeddedResourcesTest, EntryNamesNeverLeaveTheTargetFolder)
{
    // A section by hand: no unpacking, a font entry named with a climbing
    // path, an image entry with a rooted name, then the data entry.
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive << uint16_t{kEmbeddedResources} << uint16_t{1};
        // Two steps up from Fonts would land beside the root folder, which is where the test later
        // looks for evil.pfb. The backslashes must count as separators on every platform for only
        // the last part to remain.
        WriteArchiveString(archive, u"..\\..\\evil.pfb");
        archive << uint32_t{4};
        archive.Write("EVIL", 4);
        archive << uint16_t{1};
        WriteArchiveString(archive, u"/tmp/rooted.png");
        archive << uint32_t{3};
        archive.Write("PNG", 3);
        // The data entry has no count before it. Its name leaves no usable file name, so nothing
        // is written, but its two bytes must still be consumed or the marker would not be found.
        WriteArchiveString(archive, u"..");
        archive << uint32_t{2};
        archive.Write("xx", 2);
        archive << uint32_t{0xC0FFEE};
        archive.Close();
    }
    const EmbeddedResourcesSection summary = Read(file.Detach(), true);
    EXPECT_EQ(ReadFile("Fonts/evil.pfb"), "EVIL");
    EXPECT_EQ(ReadFile("Images/rooted.png"), "PNG");
    EXPECT_FALSE(fs::exists(root_.parent_path() / "evil.pfb"));
    EXPECT_FALSE(fs::exists("/tmp/rooted.png"));
    EXPECT_EQ(summary.written.size(), 2u);
}

}  // namespace
