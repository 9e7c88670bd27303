/*
 * Checks the helpers that decide which forms, fonts, images and logos go along with printer
 * output. They build resource names, drop repeated entries, count logo uses, find shapes that need
 * a page image, locate system fonts and clean up listed files. Most tests fill the fixture's
 * document or a small list by hand and call one helper on it. Whether names are compared with
 * regard to case differs between the helpers, so the cases pin it down for each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CoreFixture.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "resources/ResourceListsForOutput.h"
#include "resources/ResourceFileChecks.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/fonts/FontResolver.h"
#include "platform/text/Utf.h"
#include <fstream>
#include <memory>
#include "resources/ResourceNameRecords.h"

namespace {

class ResourceLists : public CoreFixture {};

TEST_F(ResourceLists, FormEntriesAndShortNames)
{
    // A path ending in .frm or without an extension loses its folder and gets .FSL, while one with
    // another extension, such as .dtd, is passed on untouched.
    EXPECT_EQ(FormResourceEntry(u"/forms/Card.frm", 0), u"Card.FSL");
    EXPECT_EQ(FormResourceEntry(u"/forms/Card", 0), u"Card.FSL");
    EXPECT_EQ(FormResourceEntry(u"/forms/Card.dtd", 0), u"/forms/Card.dtd");
    // Short names drop the hyphen, keep six characters and turn to capitals: biz-card2024 becomes
    // bizcard2024, then bizcar, then BIZCAR. The eight-character option in the next check cuts the
    // length but keeps the case.
    EXPECT_EQ(FormResourceEntry(u"/forms/biz-card2024.frm", kResourceShortNames), u"BIZCAR.FSL");
    EXPECT_EQ(ShortenResourceBase(u"LongerThanEight", kResourceEightCharacterNames), u"LongerTh");
    EXPECT_EQ(PrefixFolderIfRelative(u"a.fnt", u"/fonts"), u"/fonts/a.fnt");
    EXPECT_EQ(PrefixFolderIfRelative(u"/elsewhere/a.fnt", u"/fonts"), u"/elsewhere/a.fnt");
    std::vector<resource_name> list{{u"A.TIF"}};
    // This comparison is exact, so a.tif counts as new beside A.TIF. The font file list in the
    // next test treats such a pair as one file.
    EXPECT_FALSE(IsResourceNameNew(u"A.TIF", list));
    EXPECT_TRUE(IsResourceNameNew(u"a.tif", list));
}

TEST_F(ResourceLists, FontFilesAreListedOnceAndImageVariantsUpTo128)
{
    // Each record has both forms, and the landscape file is the one listed; portrait.fnt must not
    // appear. TI10.FNT and ti10.fnt differ in case alone, so the first spelling stays and the
    // second adds nothing.
    for (const char16_t* file : {u"TI10.FNT", u"ti10.fnt", u"XCP.FNT"}) {
        font_record& r = *AppendNewFontRecord(doc());
        r.flags = kFontPortrait | kFontLandscape;
        r.variants[VariantPortrait].fileName = u"portrait.fnt";
        r.variants[VariantLandscape].fileName = file;
    }
    // The template record is there to be left out: its scaled.afm must not reach the list.
    font_record& scaled = *AppendNewFontRecord(doc());
    scaled.flags = kFontPortrait | kFontPrinterTemplate;
    scaled.variants[VariantPortrait].fileName = u"scaled.afm";
    CStringArray files;
    ListDocumentFontFiles(doc(), files);
    EXPECT_EQ(files, (CStringArray{u"TI10.FNT", u"XCP.FNT"}));

    ImageVariantTable table;
    ImageVariant variant{u"A.TIF"};
    EXPECT_TRUE(table.Add(variant, false));
    EXPECT_FALSE(table.Add(variant, false));
    variant.modes[0] = 1;
    EXPECT_FALSE(table.Add(variant, true)) << "the modes count only without all variants";
    EXPECT_TRUE(table.Add(variant, false));
    // Two variants are in the table by now, so the loop adds 126 more, with values 1 to 126, to
    // reach 128.
    for (uint16_t i = 1; table.Size() < ImageVariantTable::kMaxVariants; ++i) {
        variant.values[0] = i;
        EXPECT_TRUE(table.Add(variant, false));
    }
    // 9999 has not been used above, so the refusal comes from the full table and not from a
    // duplicate.
    variant.values[0] = 9999;
    EXPECT_FALSE(table.Add(variant, false)) << "the 129th variant is not added";
}

TEST_F(ResourceLists, LogoUsesAreCountedByNumber)
{
    // The slot of a number is the number less 257: both 257s land in slot 0, 300 in slot 43 and
    // 384 in slot 127. 256 and 385 lie just outside the range, which leaves 4 counted of the 6
    // logos.
    for (const int16_t number : {257, 257, 300, 384, 256, 385}) {
        auto logo = std::make_unique<CFormLogo>();
        logo->logoNumber = number;
        doc().ListOf<CFormLogo>().AddTail(std::move(logo));
    }
    const std::array<int, 128> counts = CountLogoUses(doc());
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[300 - 257], 1);
    EXPECT_EQ(counts[127], 1);
    int total = 0;
    for (const int c : counts)
        total += c;
    EXPECT_EQ(total, 4) << "numbers outside 257-384 are no logos of the set";
}

TEST_F(ResourceLists, PagesWithShapesPrintersCannotDrawNeedAnImage)
{
    struct Case {
        const char* what;
        // Puts the shapes of the case into the document, which takes over their ownership. A line
        // or box left as constructed is solid and square, so each case that needs an image changes
        // a single field; a circle needs one as it is.
        std::function<void(OrvexDoc_struct&)> add;
        bool needed;
    } const cases[] = {
        {"nothing", [](OrvexDoc_struct&) {}, false},
        {"solid line and square box", [](OrvexDoc_struct& d) {
             d.ListOf<CFormLine>().AddTail(std::make_unique<CFormLine>());
             d.ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
         }, false},
        {"dotted line", [](OrvexDoc_struct& d) {
             auto line = std::make_unique<CFormLine>();
             line->lineStyle = 2;
             d.ListOf<CFormLine>().AddTail(std::move(line));
         }, true},
        {"rounded box", [](OrvexDoc_struct& d) {
             auto box = std::make_unique<CFormBox>();
             box->cornerMask = 4;
             d.ListOf<CFormBox>().AddTail(std::move(box));
         }, true},
        {"box with a diagonal", [](OrvexDoc_struct& d) {
             auto box = std::make_unique<CFormBox>();
             box->diagonals = 1;
             d.ListOf<CFormBox>().AddTail(std::move(box));
         }, true},
        {"circle", [](OrvexDoc_struct& d) { d.ListOf<CFormCircle>().AddTail(std::make_unique<CFormCircle>()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new document for each case keeps the shapes of earlier rows from deciding the answer.
        auto d = std::make_unique<OrvexDoc_struct>();
        c.add(*d);
        EXPECT_EQ(DocumentNeedsPageImage(*d), c.needed);
    }
}

TEST_F(ResourceLists, SystemFontsAreFoundByFaceAndCopiedIntoTheProject)
{
    // The result depends on the fonts of the machine, so the test is skipped where the face is
    // missing.
    if (!platform::SystemFontResolver().IsInstalled("Liberation Sans"))
        GTEST_SKIP() << "fonts-liberation is not installed";
    // A hyphen in the face name is accepted in place of the space.
    for (const char16_t* face : {u"Liberation Sans", u"Liberation-Sans"}) {
        SCOPED_TRACE(platform::Utf16ToUtf8(face));
        const SystemFontFile found = FindSystemFontFile(doc(), face);
        EXPECT_TRUE(platform::IsExistingFile(found.path));
        ASSERT_TRUE(found.copy.has_value());
        EXPECT_TRUE(platform::IsExistingFile(*found.copy));
        EXPECT_EQ(platform::PathFileName(*found.copy), platform::PathFileName(found.path));
    }
    // An unknown face still gives a path, made from the face name and .ttf, but no copy. Callers
    // can tell the two outcomes apart by the copy.
    const SystemFontFile missing = FindSystemFontFile(doc(), u"No Such Face");
    EXPECT_FALSE(missing.copy.has_value());
    EXPECT_EQ(platform::PathFileName(missing.path), u"No Such Face.ttf");
}

TEST_F(ResourceLists, ListedFilesAreRemoved)
{
    CStringArray files;
    for (const char* name : {"a.tmp", "b.tmp"}) {
        // The stream is a temporary and closes at the end of the statement, so no file is still
        // open when the list is removed.
        std::ofstream(Path(name)) << "x";
        files.push_back(WidePath(name));
    }
    // No file of this name is created, so the list also holds an entry with nothing to delete.
    files.push_back(WidePath("gone.tmp"));
    RemoveListedFiles(files);
    for (const CString& f : files)
        EXPECT_FALSE(platform::IsExistingFile(f));
}

}  // namespace
