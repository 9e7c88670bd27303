/*
 * Loads small resource sets through LoadOrCompileResourceSet and checks what reaches the document,
 * both when the .env source is parsed and when the compiled .ENB file beside it is used. Load
 * writes a source and removes the compiled file, which forces a parse; LoadExisting leaves the
 * disk as it is, so after a Load it meets the compiled file just made. Tests that compare the two
 * ways depend on that order. Each load fills a new document, while messages collect in the
 * fixture's host until a test clears them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "colours/ColourConversions.h"
#include "model/doc_color_table.h"
#include "core/CoreFixture.h"
#include "model/FontRecords.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "resources/CompiledResourceSet.h"
#include "resources/LoadOrCompileResourceSet.h"
#include "colours/LogoInkNames.h"
#include "model/NameDictionary.h"
#include "model/PDE_record.h"
#include "resources/ResourceSetCompileSteps.h"
#include "model/ResourceSetState.h"
#include "resources/WriteEnvironmentFile.h"

namespace {

class LoadingResourceSet : public CoreFixture {
protected:
    std::unique_ptr<OrvexDoc_struct> Load(const std::string& name, const std::string& source)
    {
        // The temporary stream closes at the end of the statement, so the whole source is on disk
        // before the loader opens it.
        std::ofstream(Path(name + ".env")) << source;
        // A compiled file from an earlier case would otherwise remain beside the new source. The
        // result is dropped because on a first load there is nothing to remove.
        static_cast<void>(platform::RemoveFile(WidePath(name + ".ENB")));
        return LoadExisting(name);
    }
    std::unique_ptr<OrvexDoc_struct> LoadExisting(const std::string& name)
    {
        // A new document for each load means that nothing found in it can be left over from an
        // earlier one.
        auto loaded = std::make_unique<OrvexDoc_struct>();
        platform::CopyToField(loaded->ResourceSetName, platform::Utf8ToUtf16(name));
        LoadOrCompileResourceSet(*loaded, WidePath(name + ".env"));
        return loaded;
    }
    static const ResourceSetHeader& Settings(const OrvexDoc_struct& d) { return *d.ResourceNames.set.settings; }
};

TEST_F(LoadingResourceSet, AMissingSourceIsReportedUnlessItIsTheDefaultSet)
{
    // Nothing has written Shop.env, so the loader finds no source. It must report this, leave the
    // fonts empty and write no compiled file.
    auto named = LoadExisting("Shop");
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{5050});
    // Stops the test here if no message came, since the next line reads the first one.
    ASSERT_FALSE(host_.shown.empty());
    EXPECT_NE(host_.shown[0].text.find(u"Shop.env"), CString::npos);
    EXPECT_TRUE(named->Fonts.definitions.empty());
    EXPECT_FALSE(platform::IsExistingFile(WidePath("Shop.ENB")));

    host_.shown.clear();
    // HALVINT has no source on disk either, yet no message is expected for this name.
    auto builtIn = LoadExisting("HALVINT");
    EXPECT_TRUE(ShownIds().empty());
    EXPECT_TRUE(builtIn->Fonts.definitions.empty());
    // The document still gets its default folder.
    EXPECT_FALSE(platform::FieldText(builtIn->DefaultResourceFolder).empty());
}

TEST_F(LoadingResourceSet, ASetWithoutPaperGetsCode17AndThePaperMark)
{
    struct Case {
        const char* source;
        int paperCode;
    } const cases[] = {
        {"LANGUAGE HV3;", 17},
        {"PAPER SIZE IS A4;", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Both cases use the name Shop. Load removes the compiled file in between, so the second
        // case cannot get the paper code of the first.
        auto loaded = Load("Shop", c.source);
        EXPECT_EQ(Settings(*loaded).paperCode, c.paperCode);
        // Bit 9 has to be set in both cases, also for the source that has no PAPER statement: the
        // code 17 filled in for it is marked like a given one.
        EXPECT_NE(loaded->ResourceNames.set.marks.maskA & (1u << 9), 0u);
        EXPECT_EQ(loaded->Settings.paperCode, c.paperCode);
        EXPECT_NE(loaded->Settings.flags & ResourceSetSettings::kPaperGiven, 0u);
        // Taken from the compiled file the same.
        auto again = LoadExisting("Shop");
        EXPECT_EQ(Settings(*again).paperCode, c.paperCode);
    }
    EXPECT_TRUE(ShownIds().empty());
}

// Calls DerivePrinterSwitches directly on the fixture's document with chosen types and options,
// then loads one real set to show that loading derives the switches too.
TEST_F(LoadingResourceSet, PrinterSwitchesFollowTheTypeAndThe11x17Options)
{
    constexpr uint32_t k11x17 = 1u << 15;
    constexpr uint32_t kRotated = 1u << 16;
    struct Case {
        int type;
        uint32_t options;
        // The former values matter because some rows must leave them alone, and others must clear
        // a switch that was on. With type 0 and only bit 15 set, a former rotated switch of 1
        // becomes 0, so the switches are assigned and not merely added to.
        PrinterSwitches before;
        PrinterSwitches after;  // paper, rotated, A, B
    } const cases[] = {
        {32, 0, {}, {1, 1, 1, 0}},
        {33, 0, {}, {1, 1, 1, 0}},
        {30, 0, {}, {1, 1, 0, 1}},
        {42, 0, {}, {1, 1, 0, 1}},
        {27, 0, {}, {0, 1, 0, 0}},
        {27, k11x17, {}, {1, 1, 0, 0}},
        {0, k11x17 | kRotated, {}, {1, 1, 0, 0}},
        {0, k11x17, {0, 1, 0, 0}, {1, 0, 0, 0}},
        // No rule applies: the former values stay.
        {0, kRotated, {1, 1, 1, 1}, {1, 1, 1, 1}},
        {45, 0, {0, 0, 1, 0}, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " options " << c.options);
        doc().ResourceNames.set.settings->printerType = static_cast<uint8_t>(c.type);
        doc().ResourceNames.set.settings->options = c.options;
        // Has to be set before the call, which overwrites these same fields when a rule applies.
        doc().PrinterSwitch = c.before;
        DerivePrinterSwitches(doc());
        const PrinterSwitches& p = doc().PrinterSwitch;
        EXPECT_EQ(p.paper11x17, c.after.paper11x17);
        EXPECT_EQ(p.rotated11x17, c.after.rotated11x17);
        EXPECT_EQ(p.switchA, c.after.switchA);
        EXPECT_EQ(p.switchB, c.after.switchB);
    }
    // Goes through the whole loader. The switches expected here are those of types 32 and 33 in
    // the table.
    auto loaded = Load("Shop", "PRINTER 377;");
    EXPECT_EQ(loaded->PrinterSwitch.switchA, 1);
    EXPECT_EQ(loaded->PrinterSwitch.paper11x17, 1);
}

TEST_F(LoadingResourceSet, RotateFontsTurnsFontsAQuarterForTheClassicPrinters)
{
    struct Case {
        const char* source;
        bool turned;
    } const cases[] = {
        {"PRINTER 4045 ROTATE FONTS;\nFONT Body-P (30, 50);", true},
        {"PRINTER 630 ROTATE FONTS;\nFONT Body-P (30, 50);", true},
        {"PRINTER 4045;\nFONT Body-P (30, 50);", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The order matters: the first pass parses the source and leaves the compiled file that
        // the second pass reads. Both must give the same font.
        for (const bool fromCompiledFile : {false, true}) {
            auto loaded = fromCompiledFile ? LoadExisting("Shop") : Load("Shop", c.source);
            // The font is searched for under both names, as turning it changes Body-P into Body-L.
            // The name record is tested for null before the name is read, because a font may have
            // just one of the two variants.
            const font_record* body = nullptr;
            for (const auto& f : loaded->Fonts.definitions)
                if (f->variants[VariantPortrait].nameRecord != nullptr
                    && VariantName(f->variants[VariantPortrait]) == u"Body-P")
                    body = f.get();
                else if (f->variants[VariantLandscape].nameRecord != nullptr
                         && VariantName(f->variants[VariantLandscape]) == u"Body-L")
                    body = f.get();
            ASSERT_NE(body, nullptr);
            // Exactly one variant flag may be set, so a turned font has lost its portrait form and
            // not just gained a landscape one.
            EXPECT_EQ(body->flags & kFontVariantFlags, c.turned ? kFontLandscape : kFontPortrait);
            uint32_t kind = kDictFont;
            int bucket = 0;
            EXPECT_EQ(FindDictionaryName(*loaded, u"Body-L", kind, false, true, 0, 0, bucket) >= 0, c.turned);
            // Set again so that the second search starts from the same kind, whatever the first
            // one left in the variable.
            kind = kDictFont;
            EXPECT_EQ(FindDictionaryName(*loaded, u"Body-P", kind, false, true, 0, 0, bucket) >= 0, !c.turned);
        }
    }
}

// Checks that sizes given in inches, pitches, centimetres and dots resolve to one common unit, and
// that the given units survive when the source text is written out again.
TEST_F(LoadingResourceSet, PageDefinitionsAreResolvedAndWrittenBackAsGiven)
{
    const std::string source = "PDE Card PORTRAIT 3.5 IN ORIGIN 0.25 IN, 0.5 IN;\n"
                               "PDE Grid LANDSCAPE 12 CPI, 6 LPI;\n"
                               "PDE Metric PORTRAIT 2.54 CM;\n"
                               "PDE Pixel PORTRAIT DOTS;\n";
    auto loaded = Load("Shop", source);
    ASSERT_EQ(loaded->PdeRecords.size(), 4u);
    const PDE_record& card = *loaded->PdeRecords[0];
    ASSERT_TRUE(card.width.IsResolved());
    // The values count 300000 units to the inch: 3.5 inches give 1050000 and 0.25 inches give
    // 75000. A pitch divides the inch, so 12 CPI gives 25000 and 6 LPI gives 50000. 2.54 cm is one
    // inch, or 300000, and DOTS gives 1000, which is 1/300 inch.
    EXPECT_EQ(card.width.value, 1050000);
    EXPECT_EQ(card.originX.value, 75000);
    EXPECT_EQ(card.originY.value, 150000);
    EXPECT_EQ(loaded->PdeRecords[1]->width.value, 25000);
    EXPECT_EQ(loaded->PdeRecords[1]->height.value, 50000);
    EXPECT_EQ(loaded->PdeRecords[2]->width.value, 300000);
    EXPECT_EQ(loaded->PdeRecords[3]->width.value, 1000);

    // The text has to be rebuilt from the units as given, as the resolved numbers alone could not
    // tell 2.54 CM from 1 IN.
    const std::string written = platform::Utf16ToUtf8(ResourceSetSourceText(*loaded));
    for (const char* statement : {"PDE Card PORTRAIT 3.5 IN ORIGIN 0.25 IN, 0.5 IN;", "PDE Grid LANDSCAPE 12 CPI, 6 LPI;",
                                  "PDE Metric PORTRAIT 2.54 CM;", "PDE Pixel PORTRAIT DOTS;"})
        EXPECT_NE(written.find(statement), std::string::npos) << statement << "\n" << written;
    // The compiled file keeps them resolved.
    auto again = LoadExisting("Shop");
    ASSERT_EQ(again->PdeRecords.size(), 4u);
    EXPECT_EQ(again->PdeRecords[0]->width.value, 1050000);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(LoadingResourceSet, ALanguageStatementBecomesTheDocumentsLanguage)
{
    auto withLanguage = Load("Shop", "LANGUAGE HV97;");
    EXPECT_EQ(withLanguage->Settings.printerLanguage, 7);
    // Without a LANGUAGE statement the document's value stays 0, so the 7 above really comes from
    // the statement.
    auto without = Load("Shop", "PRINTER 4045;");
    EXPECT_EQ(without->Settings.printerLanguage, 0);
}

// The set's catalogue, palette and ink are the ones a bare ink name means,
// whether the set was parsed or read from its compiled file.
TEST_F(LoadingResourceSet, TheSetsInkCatalogueResolvesBareInkNames)
{
    // Points the program folder at the user folder, so that the catalogue written next can be
    // found.
    frame_.ProgramFileFolder = frame_.UserFolder;
    std::ofstream(Path("SHOP.ICF"), std::ios::binary) << "PALETTE = 'SPOT'\n'SIGNAL' CMYK = {0, 64, 64, 0};\n";
    const std::string source = "PRINTER 4050 HIGHLIGHT; ICATALOG IS shop; PALETTE IS 'SPOT'; INK IS 'Signal';";
    auto parsed = Load("Shop", source);
    auto compiled = LoadExisting("Shop");
    for (OrvexDoc_struct* d : {parsed.get(), compiled.get()}) {
        // The catalogue name was written in small letters and is kept in capitals, while the ink
        // keeps its spelling. The lookup below still finds 'SIGNAL' under "Signal", so case does
        // not matter there.
        EXPECT_EQ(d->InkCatalog.resourceCatalog, u"SHOP");
        EXPECT_EQ(d->InkCatalog.resourcePalette, u"SPOT");
        EXPECT_EQ(d->InkCatalog.resourceInk, u"Signal");
        EXPECT_TRUE(d->InkCatalog.highlightOption);
        d->ColourSettings.colorMode = kColorModeHighlight;
        // The name carries neither catalogue nor palette, so the colour can only be found through
        // those of the set.
        EXPECT_EQ(ResolveInkName(*d, "Signal").colour, PackCmyk(0, 64, 64, 0));
    }
    auto plain = Load("Shop", "PRINTER 4050;");
    EXPECT_TRUE(plain->InkCatalog.resourceCatalog.empty());
    EXPECT_FALSE(plain->InkCatalog.highlightOption);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(LoadingResourceSet, AStaleCompiledFileIsParsedOverAndRewritten)
{
    auto first = Load("Shop", "PRINTER 4045;");
    ASSERT_EQ(first->Fonts.definitions.size(), 2u);
    // The source changes and its time goes back behind the compiled file.
    std::ofstream(Path("Shop.env")) << "PRINTER LASERJET;";
    const auto compiled = platform::GetFileTimes(WidePath("Shop.ENB"));
    ASSERT_TRUE(compiled);
    // Going by time alone, the compiled file now looks newer than its source. Getting 20 fonts
    // below instead of the former 2 shows that the loader notices the change by something other
    // than the times.
    ASSERT_TRUE(platform::SetModificationTime(WidePath("Shop.env"), compiled->modified - 10));
    auto second = LoadExisting("Shop");
    EXPECT_EQ(second->Fonts.definitions.size(), 20u);
    // Now current: taken from the compiled file, with the same fonts.
    auto third = LoadExisting("Shop");
    EXPECT_EQ(third->Fonts.definitions.size(), 20u);
    EXPECT_TRUE(ShownIds().empty());
}

}  // namespace
