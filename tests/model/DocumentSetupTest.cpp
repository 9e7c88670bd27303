/*
 * Tests how a document loads its resource set, prepares OMR fonts and a default grid, takes in the
 * installed fonts and fills the ribbon's file lists. In the font tests, DeviceFontCallback
 * measures families into a DeviceFontList, and AddDeviceFontsToDocument then enters them in the
 * document, where dictionary lookups find them. The list has to know its document before the
 * callback runs. EnumerateDeviceFonts does the whole job in one call, optionally through a cache
 * file. The fixtures build on one another, so the tests work on the same kind of frame, window and
 * document.
 */
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ModelFixture.h"
#include "model/LookupResourceName.h"
#include "model/ProjectFolders.h"
#include "model/FontLookup.h"
#include "model/font_record.h"
#include "resources/DeviceFontCache.h"
#include "resources/DeviceFonts.h"
#include "platform/files/FileContents.h"
#include "platform/fonts/InstalledFonts.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/MetricsSurface.h"
#include "platform/files/Path.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "model/NameDictionary.h"

namespace {

class DocumentSetup : public ModelFixture {
protected:
    // A non-negative index means the name was found. The bucket comes back through the last
    // argument and matters to callers that go on to DictionaryRecordAt, which needs both.
    bool Defined(std::u16string_view name)
    {
        uint32_t kind = kDictFont;
        int bucket = 0;
        return FindDictionaryName(Doc(), name, kind, false, false, 0, kDictFontAlias, bucket) >= 0;
    }
    // The temporary stream closes at the end of its statement, so the file is on disk before the
    // next InitOmrFonts call. Its four bytes are no real font; the OMR test depends on the file's
    // presence.
    void PutFontFile(std::u16string_view name)
    {
        const std::filesystem::path folder(platform::ToOsPath(GetFontsFolder(Doc(), false)));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / platform::Utf16ToUtf8(name)) << "font";
    }
    static std::vector<CString> OmrFileNames(const OrvexDoc_struct& doc)
    {
        std::vector<CString> names;
        for (const resource_font_record& record : doc.OmrFonts)
            names.push_back(platform::FieldText(record.fileName));
        return names;
    }
};

TEST_F(DocumentSetup, ASetWithoutPrinterTakesTheDefaultDeviceAndAnElevenByEightAndAHalfPage)
{
    // The document loaded its set when it was made; a set that names no
    // printer ends with the default device and is marked changed.
    EXPECT_EQ(platform::FieldText(Doc().Settings.deviceName), u"PostScript (Color)");
    EXPECT_EQ(Doc().Settings.paperCode, 6);
    EXPECT_EQ(Doc().Settings.printerLanguage, 2);
    EXPECT_TRUE(Doc().Settings.options2 & (1u << 10));
    EXPECT_TRUE(Doc().Fonts.resourceSetChanged);
    EXPECT_EQ(Doc().PageWords.loaded, ResourceSetPageWords::kLoaded);
    EXPECT_EQ(Doc().PageWords.paperCode, 0);
    // Lengths are in 300000ths of an inch: 11 x 300000 = 3300000 here, and 8.5 x 300000 = 2550000
    // in the next word.
    EXPECT_EQ(Doc().PrinterPageWords[1], 3300000);
    EXPECT_EQ(Doc().PrinterPageWords[2], 2550000);
    EXPECT_NE(Doc().ResourceSetLoadTime, 0);
}

TEST_F(DocumentSetup, TheEnvironmentExtensionIsDroppedInAnyCase)
{
    frame_.m_ResourceSetName = u"Cards.ENV";
    Doc().LoadResourceSet(&frame_, 0, false);
    EXPECT_EQ(frame_.m_ResourceSetName, u"Cards");
    EXPECT_EQ(platform::FieldText(Doc().ResourceSetName), u"Cards");

    // With a null frame the set's name comes from the document's own field, so that field is
    // filled first.
    platform::CopyToField(Doc().ResourceSetName, u"Labels.Env");
    Doc().LoadResourceSet(nullptr, 0, true);
    EXPECT_EQ(platform::FieldText(Doc().ResourceSetName), u"Labels");
    EXPECT_EQ(frame_.m_ResourceSetName, u"Cards");  // without a frame the frame keeps its name
}

TEST_F(DocumentSetup, ChangedSetsOfOtherOpenDocumentsAreWrittenBackWhenTheSetInForceDiffers)
{
    const std::filesystem::path user(platform::ToOsPath(frame_.UserFolder));
    frame_.m_ResourceSetName = u"Cards";
    Doc().LoadResourceSet(&frame_, 0, false);  // names no printer: marked changed
    ASSERT_TRUE(Doc().Fonts.resourceSetChanged);
    CDravikDoc same;  // takes the set in force, "Cards"
    ASSERT_TRUE(same.Fonts.resourceSetChanged);
    // Both documents are registered only after their own loads, so the write-back checks start
    // from a known state.
    frame_.AddOpenDocument(&Doc());
    frame_.AddOpenDocument(&same);

    // The set in force is still "Cards", so nothing is written, yet the other document's changed
    // mark is cleared.
    Doc().LoadResourceSet(&frame_, 0, true);  // the loading document is left alone
    EXPECT_FALSE(std::filesystem::exists(user / "Cards.env"));
    EXPECT_FALSE(same.Fonts.resourceSetChanged) << "the set in force forgets the change";

    // The load above cleared the mark, so it is set again by hand to give the next load something
    // to write back.
    same.Fonts.resourceSetChanged = true;
    frame_.m_ResourceSetName = u"Labels";
    // Constructing the document is what loads "Labels"; leaving "Cards" then writes Cards.env to
    // the user folder.
    CDravikDoc loading;  // loads "Labels"
    EXPECT_TRUE(std::filesystem::exists(user / "Cards.env")) << "a changed set that is left is kept";
    EXPECT_FALSE(same.Fonts.resourceSetChanged);
    // The frame holds plain pointers, so the local document must be taken off before it is
    // destroyed at the end of the test.
    frame_.RemoveOpenDocument(&same);
    frame_.RemoveOpenDocument(&Doc());
}

TEST_F(DocumentSetup, FontsOfAReplacedSetStayReadable)
{
    ASSERT_TRUE(Defined(u"OMRP"));
    uint32_t kind = kDictFont;
    int bucket = 0;
    const int index = FindDictionaryName(Doc(), u"OMRP", kind, false, false, 0, kDictFontAlias, bucket);
    const Dictionary_record* old = DictionaryRecordAt(Doc(), bucket, index);
    ASSERT_NE(old, nullptr);
    ASSERT_NE(old->resource, nullptr);
    // Both pointers are kept across the two reloads below. A load that freed the replaced set's
    // records would leave them dangling, and the reads that follow would touch released memory.
    const auto* oldFont = static_cast<const font_record*>(old->resource);

    Doc().LoadResourceSet(&frame_, 0, false);
    Doc().LoadResourceSet(&frame_, 0, true);
    EXPECT_EQ(old->Name(), u"OMRP");
    EXPECT_EQ(oldFont->firstCode, 32);
    EXPECT_TRUE(Defined(u"OMRP"));
    // Loading again replaces the definitions in the table instead of adding to them, although the
    // old record above is still readable.
    EXPECT_EQ(Doc().Fonts.definitions.size(), 1u);
}

TEST_F(DocumentSetup, OmrFontsUseTheirFilesOnlyWhenAllFourAreThere)
{
    Doc().Settings.printerLanguage = 2;
    Doc().InitOmrFonts();
    EXPECT_EQ(Doc().OmrFontsAvailable, 0);
    EXPECT_EQ(OmrFileNames(Doc()), (std::vector<CString>{u"OMRL", u"OMRP", u"OMRJ", u"OMRI"}));
    EXPECT_EQ(Doc().OmrFonts[0].definition.defaultWidth, 5000u);

    PutFontFile(u"OMR6L.FNP");
    PutFontFile(u"OMR6P.FNP");
    PutFontFile(u"OMR6J.FNP");
    Doc().InitOmrFonts();
    // Three files of four count as none, so a document does not mix fonts from files with fonts
    // known by name.
    EXPECT_EQ(Doc().OmrFontsAvailable, 0);  // one missing: all four use their names
    EXPECT_EQ(OmrFileNames(Doc()), (std::vector<CString>{u"OMRL", u"OMRP", u"OMRJ", u"OMRI"}));

    PutFontFile(u"OMR6I.FNP");
    Doc().InitOmrFonts();
    EXPECT_EQ(Doc().OmrFontsAvailable, 1);
    EXPECT_EQ(OmrFileNames(Doc()), (std::vector<CString>{u"OMR6L", u"OMR6P", u"OMR6J", u"OMR6I"}));
    const font_definition& def = Doc().OmrFonts[3].definition;
    EXPECT_EQ(def.defaultWidth, 10000u);
    EXPECT_EQ(def.lineHeight, 100);
    EXPECT_EQ(def.ascent, 92);
    EXPECT_EQ(def.size, 600);
    EXPECT_EQ(def.firstChar, 32);
    EXPECT_EQ(def.lastChar, 72);
    // The second term is zero, because 0x80F and the low bits 0x7F0 share no bit; the expected
    // value is therefore 0x7040080F.
    EXPECT_EQ(def.flags, 0x7040080Fu | (0x80Fu & 0xFBFF7F0u));
    EXPECT_EQ(Doc().OmrFonts[0].kind, 0x403FFFFu);
    EXPECT_EQ(Doc().OmrFonts[3].kind, 0x400FFFFu);

    // All four files are still in the folder, so the printer language by itself turns the fonts
    // off.
    Doc().Settings.printerLanguage = 1;  // the printer takes no OMR fonts
    Doc().InitOmrFonts();
    EXPECT_EQ(Doc().OmrFontsAvailable, 0);
}

TEST_F(DocumentSetup, TheDefaultGridIsATenthOfAnInchWithAnOrigin)
{
    // Starts from a count other than 1 to show that the call resets it rather than adding a grid.
    Doc().GridCount = 5;
    Doc().InitDefaultGrid(&frame_, true);
    EXPECT_EQ(Doc().GridCount, 1);
    EXPECT_EQ(Doc().GridTable[0].cellWidth.value, 30000);
    EXPECT_EQ(Doc().GridTable[0].flags, grid_specification::kDefined | grid_specification::kHasOrigin);
    EXPECT_EQ(Doc().GridCellWidth, 30000);

    Doc().Settings.paperKind = 2;  // the grid is left as it is
    // For this paper kind the current grid's width goes into the table unchanged: 45000 is 0.15
    // inch, where the default of 30000 is 0.1 inch.
    Doc().CurrentGrid.cellWidth.value = 45000;
    Doc().InitDefaultGrid(&frame_, true);
    EXPECT_EQ(Doc().GridTable[0].cellWidth.value, 45000);
}

platform::InstalledFontFamily Family(std::u16string_view face)
{
    platform::InstalledFontFamily family;
    family.face = CString(face);
    family.fullName = CString(face);
    family.fontType = platform::kTrueTypeFontType;
    return family;
}

// Feeds chosen family names straight to the callback, so a test decides what enters the list
// without depending on what the machine has installed.
class DeviceFonts : public DocumentSetup {
protected:
    // Keeps the order of the entries, which several tests compare as well as the names.
    std::vector<CString> Faces() const
    {
        std::vector<CString> faces;
        for (const device_font_entry& entry : list.entries)
            faces.push_back(platform::FieldText(entry.record.faceName));
        return faces;
    }
    void Enumerate(std::initializer_list<std::u16string_view> faces)
    {
        // The callback is handed the list but no document, so the list must carry it before the
        // first family arrives.
        list.fillingDocument = &Doc();
        for (const std::u16string_view face : faces)
            DeviceFontCallback(Family(face), platform::kTrueTypeFontType, list);
    }
    DeviceFontList list;
};

TEST_F(DeviceFonts, PrinterResidentFamiliesStayOutOfTheList)
{
    // Arial is among the names so that a callback refusing every family would fail too.
    Enumerate({u"SI_NeueModern", u"Arial", u"SI_micro_f 12", u"SI_NeueClassic Bold"});
    EXPECT_EQ(Faces(), std::vector<CString>{u"Arial"});
}

TEST_F(DeviceFonts, WithoutTrueTypeOnlyCourierEntersAndBecomesTheDefault)
{
    GetWorkspace()->m_Preferences.OptionWords[1] |= Preferences::kNoTrueType;
    // Family marks all three as TrueType, Courier included, so it is the name that lets Courier
    // in, not its type.
    Enumerate({u"Arial", u"Courier", u"Times New Roman"});
    ASSERT_EQ(Faces(), std::vector<CString>{u"Courier"});
    const device_font_entry& courier = list.entries[0];
    EXPECT_EQ(courier.record.kind, kDeviceFontRecordKind);
    EXPECT_TRUE(courier.definition.flags & kFontFixedPitch);
    EXPECT_GT(courier.definition.defaultWidth, 0u);

    AddDeviceFontsToDocument(Doc(), list.entries);
    ASSERT_TRUE(Defined(u"Courier"));
    const font_record* font = Doc().Fonts.defaultRecords[0];
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fixedWidth, courier.definition.defaultWidth);
    // Compares addresses: the three default slots share one record rather than holding equal
    // copies.
    EXPECT_EQ(Doc().Fonts.defaultRecords[1], font);
    EXPECT_EQ(Doc().Fonts.defaultRecords[2], font);
}

TEST_F(DeviceFonts, TrueTypeFamiliesEnterWithWidthsAndStandardAliases)
{
    Enumerate({u"Arial", u"Courier New", u"Times New Roman"});
    ASSERT_EQ(Faces().size(), 3u);
    const device_font_entry arial = list.entries[0];  // a copy: adding aliases moves the entries
    EXPECT_FALSE(arial.definition.flags & kFontFixedPitch);
    EXPECT_LT(arial.widths[u'i'], arial.widths[u'W']);
    // No mask follows the shift, so this also checks that the bits above the weight are clear.
    EXPECT_EQ(arial.definition.flags >> font_definition::kWeightShift, 7u);

    AddStandardFontAliases(list, 1);
    // Courier, Helvetica and Times stand for their Windows families; Wingdings is not there.
    EXPECT_EQ(Faces(), (std::vector<CString>{u"Arial", u"Courier New", u"Times New Roman", u"Courier", u"Helvetica",
                                             u"Times"}));
    // The three families hold entries 0 to 2 and the aliases follow, which puts Helvetica at 4. It
    // must carry the widths of Arial, the family it stands for.
    EXPECT_EQ(list.entries[4].kind, kDeviceFontAlias);
    EXPECT_EQ(list.entries[4].widths[u'W'], arial.widths[u'W']);
    AddStandardFontAliases(list, 1);
    EXPECT_EQ(Faces().size(), 6u);  // an alias already listed is not added again

    AddDeviceFontsToDocument(Doc(), list.entries);
    EXPECT_TRUE(Defined(u"Helvetica"));
    ASSERT_NE(Doc().Fonts.defaultRecords[0], nullptr);
    // The default is Arial here even though the list has an entry named Courier, because that
    // entry is an alias for Courier New.
    EXPECT_EQ(Doc().Fonts.defaultRecords[0]->variants[VariantPortrait].nameRecord->Name(), u"Arial");
}

// Each installed family's widths, taken in one call a family, are those of
// each code measured alone: the same face for every code (a code the family
// lacks measured in the face that shows it), the same rounding.
TEST_F(DeviceFonts, EveryCodeKeepsTheWidthItMeasuresAlone)
{
    list.fillingDocument = &Doc();
    for (const platform::InstalledFontFamily& family : platform::ListInstalledFamilies(platform::SystemFontResolver()))
        DeviceFontCallback(family, platform::kTrueTypeFontType, list);
    ASSERT_FALSE(list.entries.empty());
    for (const device_font_entry& entry : list.entries) {
        const CString face = platform::FieldText(entry.record.faceName);
        CDC dc(std::make_shared<platform::MetricsSurface>(platform::DeviceCaps{}));
        dc.SetMapMode(MM_ANISOTROPIC);
        // Maps 300 logical units to one inch of the device, so extents come back in 300ths of an
        // inch whatever its resolution. This is set before the font is made, since CreatePointFont
        // works out the height through the device context it is given.
        dc.SetWindowExt(300, 300);
        dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
        CFont font;
        // The size is in tenths of a point, so 1000 asks for 100 points.
        ASSERT_TRUE(font.CreatePointFont(1000, face, &dc));
        dc.SelectObject(&font);
        bool fixed = true;
        // An int counter can step past the last code, where a char16_t one would wrap round at
        // 65535.
        for (int c = entry.definition.firstChar; c <= entry.definition.lastChar; ++c) {
            const char16_t code = static_cast<char16_t>(c);
            SIZE size{};
            dc.GetTextExtentPoint32(&code, 1, &size);
            ASSERT_EQ(entry.widths[c], size.cx) << platform::Utf16ToUtf8(face) << " code " << c;
            // Codes of zero width do not count against fixed pitch. With a first code 250 wide,
            // widths of 250, 0, 250 stay fixed, while 250, 250, 278 do not.
            fixed = fixed && (size.cx == 0 || size.cx == entry.widths[entry.definition.firstChar]);
        }
        EXPECT_EQ((entry.definition.flags & kFontFixedPitch) != 0, fixed) << platform::Utf16ToUtf8(face);
    }
}

// The listing measures the families on several threads: each entry is the
// one a family measured alone makes, and the document keeps the last one's
// definition as its current one.
TEST_F(DeviceFonts, TheListingEntersWhatEachFamilyMeasuresAlone)
{
    // Without this preference EnumerateDeviceFonts enters nothing, and the comparison would have
    // no entries to work on.
    GetWorkspace()->m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    EnumerateDeviceFonts(nullptr, list, Doc());
    DeviceFontList alone;
    alone.fillingDocument = &Doc();
    for (const platform::InstalledFontFamily& family : platform::ListInstalledFamilies(platform::SystemFontResolver()))
        DeviceFontCallback(family, family.fontType, alone);
    // With a single family there would be no work to share among threads, and the test would prove
    // little.
    ASSERT_GT(alone.entries.size(), 1u);
    size_t measured = 0;
    for (const device_font_entry& entry : list.entries) {
        // The listing adds aliases by itself, while the list filled by the callback has none, so
        // they are left out of the comparison and the count.
        if (entry.kind == kDeviceFontAlias)
            continue;
        ++measured;
        // Matches by face name, so the test does not rely on both lists having the same order.
        const auto same = std::find_if(alone.entries.begin(), alone.entries.end(), [&entry](const device_font_entry& e) {
            return platform::FieldText(e.record.faceName) == platform::FieldText(entry.record.faceName);
        });
        ASSERT_NE(same, alone.entries.end()) << platform::Utf16ToUtf8(platform::FieldText(entry.record.faceName));
        // Compares the raw bytes of the entry, padding included, so entries must be built with
        // every byte defined. A new member left unset would make this fail at random.
        EXPECT_EQ(std::memcmp(&*same, &entry, sizeof entry), 0)
            << platform::Utf16ToUtf8(platform::FieldText(entry.record.faceName));
    }
    // The loop shows that each listed family is among those measured alone; equal counts show that
    // none was lost.
    EXPECT_EQ(measured, alone.entries.size());
}

// A family whose name has blanks is found by its blank-free name, as the
// names of text fonts look for it.
TEST_F(DeviceFonts, AFamilyWithBlanksIsFoundByItsNameWithoutThem)
{
    Enumerate({u"Liberation Sans"});
    AddDeviceFontsToDocument(Doc(), list.entries);
    ResourceNameOrientation bits;
    EXPECT_NE(LookupResourceName(Doc(), u"LiberationSans", bits, 0, false), nullptr);
    EXPECT_NE(LookupResourceName(Doc(), u"Liberation Sans", bits, 0, false), nullptr);
    EXPECT_TRUE(FontRecordExists(Doc(), u"Liberation Sans"));
}

// What a document's font tables hold of its device fonts, in order.
std::string DeviceFontTables(const OrvexDoc_struct& doc)
{
    // The lengths are given because these raw bytes may hold zeros, which would otherwise end the
    // string early. The result is meant for comparing, not for reading.
    std::string text(reinterpret_cast<const char*>(&doc.FontDefinition), sizeof doc.FontDefinition);
    text.append(reinterpret_cast<const char*>(doc.FontWidths), sizeof doc.FontWidths);
    for (const auto& font : doc.Fonts.definitions) {
        const Dictionary_record* name = font->variants[VariantPortrait].nameRecord;
        text += "\n" + (name != nullptr ? platform::Utf16ToUtf8(name->Name()) : std::string("-"));
        // The braces widen the narrower fields to uint32_t, because the list needs a single
        // element type.
        for (const uint32_t value : {font->flags, font->flags2, uint32_t{font->cellHeight}, uint32_t{font->ascent},
                                     uint32_t{font->charSet}, uint32_t{font->firstCode}, uint32_t{font->lastCode},
                                     font->fixedWidth})
            text += " " + std::to_string(value);
        for (const uint16_t width : font->widths)
            text += " " + std::to_string(width);
    }
    // Default slots are written as names, not addresses, so two documents with equal fonts give
    // equal text.
    for (const font_record* slot : doc.Fonts.defaultRecords)
        text += slot != nullptr && slot->variants[VariantPortrait].nameRecord != nullptr
                    ? " " + platform::Utf16ToUtf8(slot->variants[VariantPortrait].nameRecord->Name())
                    : std::string(" -");
    return text;
}

// A run that finds the families kept by the last one fills its documents'
// font tables as measuring does; a damaged file is measured over and
// replaced.
TEST_F(DeviceFonts, KeptFamiliesFillTheFontTablesAsMeasuringDoes)
{
    GetWorkspace()->m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("torvanis-device-font-cache-" + std::to_string(::getpid()));
    // Clears leftovers of an earlier process with the same id, so the first listing has to measure
    // and write the file.
    std::filesystem::remove_all(folder);
    const CString cacheFile = platform::FromOsPath((folder / "installed-fonts.cache").string());
    list.cacheFile = cacheFile;
    EnumerateDeviceFonts(nullptr, list, Doc());
    const std::string measured = DeviceFontTables(Doc());
    const auto written = platform::ReadFileBytes(cacheFile);
    ASSERT_TRUE(written);
    // Shows that the file just written loads under its key; otherwise the next listing could
    // measure again and still pass.
    ASSERT_TRUE(LoadDeviceFontCache(cacheFile, DeviceFontCacheKey(false)));

    // Returns the tables as text because the document ends with the lambda. Afterwards the callers
    // look at the entries of the list, which outlives it.
    const auto enterAgain = [&cacheFile](DeviceFontList& again) {
        CDravikDoc other;
        again.cacheFile = cacheFile;
        EnumerateDeviceFonts(nullptr, again, other);
        return DeviceFontTables(other);
    };
    DeviceFontList kept;
    EXPECT_EQ(enterAgain(kept), measured);
    ASSERT_EQ(kept.entries.size(), list.entries.size());
    // The size check above must stop the test on a mismatch, as this compares as many bytes as the
    // first list holds.
    EXPECT_EQ(std::memcmp(kept.entries.data(), list.entries.data(), sizeof(device_font_entry) * list.entries.size()), 0);

    // Keeps the first 4000 bytes as they were, so the file starts correctly and breaks off early.
    // The stream closes with the statement, before the next listing reads it.
    std::ofstream(platform::ToOsPath(cacheFile), std::ios::binary | std::ios::trunc) << written->substr(0, 4000);
    DeviceFontList damaged;
    EXPECT_EQ(enterAgain(damaged), measured);
    // The rewritten file equals the first byte for byte, so its contents must not depend on the
    // time or on the order in which threads finish.
    EXPECT_EQ(platform::ReadFileBytes(cacheFile), written);
    std::filesystem::remove_all(folder);
}

TEST_F(DeviceFonts, EnterEachDocumentOnceAndOnlyWhenInUse)
{
    // The preference is still off: no entry is made, but the list already points to the document.
    EnumerateDeviceFonts(nullptr, list, Doc());
    EXPECT_TRUE(list.entries.empty());
    EXPECT_EQ(list.fillingDocument, &Doc());

    GetWorkspace()->m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    Enumerate({u"Arial"});
    EnumerateDeviceFonts(nullptr, list, Doc());
    EXPECT_EQ(Doc().DeviceFontsEntered, 1);
    EXPECT_TRUE(Defined(u"Arial"));
    const size_t defined = Doc().Fonts.definitions.size();
    // DeviceFontsEntered is now set on the document, so a second call must leave its definitions
    // alone.
    EnumerateDeviceFonts(nullptr, list, Doc());
    EXPECT_EQ(Doc().Fonts.definitions.size(), defined);
}

}  // namespace

#include "app/FrameCommandIds.h"
#include "workspace/Workspace.h"

namespace {

TEST_F(DocumentSetup, RibbonListsShowTheFoldersFiles)
{
    const std::filesystem::path user(platform::ToOsPath(frame_.UserFolder));
    const std::filesystem::path images(platform::ToOsPath(GetImagesFolder(Doc(), false)));
    const std::filesystem::path data(platform::ToOsPath(GetDataFolder(Doc(), false)));
    std::filesystem::create_directories(images);
    std::filesystem::create_directories(data);
    // The two .txt files are decoys that the lists must leave out, and b.dtd is created before
    // A.dtd although the list is expected to show A.dtd first.
    for (const auto& path : {user / "b.dtd", user / "A.dtd", images / "logo.png", images / "notes.txt",
                             data / "list.csv", data / "list.txt"})
        std::ofstream(path) << "x";
    for (const UINT id : {UINT{33327}, ID_FRONT_BACKGROUND_FORM, ID_BACK_BACKGROUND_FORM, IDC_DATA_FILENAME})
        window_.m_Ribbon.Combo(id);
    // Stands for text already in the box; refilling the items must not wipe it.
    window_.m_Ribbon.Combo(IDC_DATA_FILENAME).text = u"list";

    Doc().FillRibbonFileLists(frame_);
    EXPECT_EQ(window_.m_Ribbon.Combo(33327).items, CStringArray{u"logo.png"});
    EXPECT_EQ(window_.m_Ribbon.Combo(ID_BACK_BACKGROUND_FORM).items, (CStringArray{u"A.dtd", u"b.dtd"}));
    // The search entry comes ahead of the files, so the first file is at index 1.
    EXPECT_EQ(window_.m_Ribbon.Combo(IDC_DATA_FILENAME).items, (CStringArray{u"Search for files...", u"list.csv"}));
    EXPECT_EQ(window_.m_Ribbon.Combo(IDC_DATA_FILENAME).text, u"list");
}

// Records each request to show a listing instead of opening a window, so a test can check the
// file, mode and caption.
class ListingWindows : public WindowRequests {
public:
    void ShowErrorListing(const CString& file, int32_t mode, const CString& caption) override
    {
        shown.push_back({file, mode, caption});
    }
    struct Shown {
        CString file;
        int32_t mode;
        CString caption;
    };
    std::vector<Shown> shown;
};

// A compile that wrote its errors to the listing shows it, captioned with
// the source's name; a clean set shows none.
TEST_F(DocumentSetup, ACompileWithErrorsShowsItsListing)
{
    ListingWindows windows;
    frame_.SetWindows(&windows);
    std::ofstream(platform::ToOsPath(frame_.UserFolder + u"Clean.env")) << "LANGUAGE HV3;\n";
    std::ofstream(platform::ToOsPath(frame_.UserFolder + u"Broken.env")) << "FONT A (10);\n";

    frame_.m_ResourceSetName = u"Clean";
    Doc().LoadResourceSet(&frame_, 0, false);
    EXPECT_TRUE(windows.shown.empty());

    frame_.m_ResourceSetName = u"Broken";
    // The listing flag is document state and would outlast the load, so it is raised just before
    // and lowered right after.
    Doc().StateFlags |= kDocListingMode;
    Doc().LoadResourceSet(&frame_, 0, false);
    Doc().StateFlags &= ~kDocListingMode;
    ASSERT_EQ(windows.shown.size(), 1u);
    EXPECT_EQ(windows.shown[0].file, u"DTD.ERR");
    EXPECT_EQ(windows.shown[0].mode, 2);
    // The caption names the source with its extension, while the file shown is the listing that
    // holds the errors.
    EXPECT_EQ(windows.shown[0].caption, u"Broken.env");
    // The recorder is a local object, so the frame must let go of it before the test returns.
    frame_.SetWindows(nullptr);
}

}  // namespace
