/*
 * Checks how font names, printer style codes and table rows are turned into font choices, and how
 * standard and Type 1 fonts are registered and cached. The first tests call plain mapping
 * functions. The fixture tests drive the generator against a recorder whose answers stand for the
 * library's font ids, with 0 meaning refused. Font files are looked for on disk, so the fixture
 * points the windir variable at a folder of its own before a test asks for the system fonts
 * folder.
 */
#include <cstdlib>
#include <fstream>

#include "TextFixture.h"
#include "model/ProjectFolders.h"
#include "fonts/TrueTypeTable.h"
#include "pdf/render/StandardPdfFonts.h"

namespace {

TEST(StandardPdfFonts, NamesGiveTheLibraryIdsExactly)
{
    struct Case {
        std::u16string_view name;
        std::optional<int> id;
    };
    // Names must match whole and in case: "times" and "Time" find nothing, while Times and
    // TimesRoman share id 8.
    const Case cases[] = {
        {u"Courier", 0},     {u"CourierBoldOblique", 2}, {u"HelveticaOblique", 7}, {u"Symbol", 12},
        {u"Times", 8},       {u"TimesRoman", 8},         {u"TimesBoldItalic", 11}, {u"TimesItalic", 10},
        {u"ZapfDingbats", 13}, {u"times", std::nullopt}, {u"Time", std::nullopt},  {u"Arial", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsStandardPdfFont(c.name), c.id) << platform::Utf16ToUtf8(CString(c.name));
    // True for 0, 4 and 8, the first ids of the three families of four, and for the single fonts
    // 12 and 13.
    for (int id = 0; id <= 13; ++id)
        EXPECT_EQ(StandardFontHasStyles(id), id == 0 || id == 4 || id == 8 || id == 12 || id == 13) << id;
}

TEST(StandardPdfFonts, PrinterStyleCodes)
{
    struct Case {
        int code;
        bool italic;
        int weight;
    };
    // Several codes share a result: 11 acts as 3, 20 as 4 and 37 as 5. Codes without a mapping,
    // such as 6, 25 and 0, give an upright face of weight 0.
    const Case cases[] = {{1, true, 0},  {2, false, 10}, {3, true, 10},  {4, false, 4}, {5, true, 4},
                          {11, true, 10}, {20, false, 4}, {37, true, 4},  {6, false, 0}, {25, false, 0},
                          {0, false, 0}};
    for (const Case& c : cases) {
        const PrinterFontStyle style = MapPrinterFontStyle(c.code);
        EXPECT_EQ(style.italic, c.italic) << c.code;
        EXPECT_EQ(style.weight, c.weight) << c.code;
    }
}

TEST(StandardPdfFonts, TrueTypeRowAppendsItsCodePageUnlessTold)
{
    const TrueTypeTableRow row{u"Arial", 1250, 1, 0, 1};
    CString name = u"Arial";
    // The name is changed in place: the row's code page is added in braces, unless the last
    // argument is true.
    const TrueTypeRowUse use = ApplyTrueTypeTableRow(name, row, false, false);
    EXPECT_EQ(name, u"Arial {1250}");
    EXPECT_TRUE(use.embed);
    EXPECT_FALSE(use.subsettable);
    EXPECT_TRUE(use.ansi);
    CString kept = u"Arial";
    ApplyTrueTypeTableRow(kept, row, false, true);
    EXPECT_EQ(kept, u"Arial");
}

class Type1Fonts : public TextFixture {
protected:
    Type1Fonts()
    {
        const char* windir = std::getenv("windir");
        // The old value is copied because setenv may invalidate the pointer from getenv. The
        // optional keeps an unset variable apart from an empty one.
        savedWindir_ = windir != nullptr ? std::optional<std::string>(windir) : std::nullopt;
        setenv("windir", Path("windows").c_str(), 1);
        std::filesystem::create_directories(Path("windows/FONTS"));
    }
    // The environment belongs to the whole process, so a value left behind would reach the tests
    // that run later.
    ~Type1Fonts() override
    {
        if (savedWindir_)
            setenv("windir", savedWindir_->c_str(), 1);
        else
            unsetenv("windir");
    }
    // Creates missing parent folders first, since opening a file for writing does not, and writes
    // in binary so that line ends stay as given.
    static void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::optional<std::string> savedWindir_;
};

TEST_F(Type1Fonts, StandardFontIsCachedUnderItsKey)
{
    pdf_.answers["DPLAddStandardFont"] = 7;
    bool found = true;
    CString face = u"Times";
    CString path;
    const CString key = u"Times-Bold-Italic";
    // The key, not the face "Times", names the cache entry when one is passed.
    EXPECT_EQ(generator_.RegisterStandardOrType1Font(true, found, 11, face, path, &key, nullptr), 7);
    EXPECT_EQ(pdf_.calls, std::vector<std::string>{"DPLAddStandardFont 11"});
    // An assertion, because the next line reads the id at this position.
    ASSERT_EQ(generator_.FindCachedFont(u"Times-Bold-Italic"), 0);
    EXPECT_EQ(generator_.fontIds[0], 7);

    // A refused font must not be cached, or later lookups would find an id of 0.
    pdf_.answers["DPLAddStandardFont"] = 0;
    const CString other = u"Courier";
    EXPECT_EQ(generator_.RegisterStandardOrType1Font(true, found, 0, face, path, &other, nullptr), 0);
    EXPECT_EQ(generator_.FindCachedFont(u"Courier"), -1);
}

TEST_F(Type1Fonts, AKeyInPartsIsFoundWhereverLaterKeysMovedIt)
{
    const auto find = [this](std::u16string_view face, std::u16string_view style) {
        return generator_.FindCachedFont(face, style, u"");
    };
    // Keys are kept sorted, so inserting Arial moves Sans-Bold from 0 to 1, and the second Arial
    // moves it to 2. A lookup compares the parts joined together, so "Sans-" with "Bold" finds the
    // same key as "Sans" with "-Bold".
    generator_.InsertCachedFont(u"Sans-Bold", 1, 1);
    EXPECT_EQ(find(u"Sans", u"-Bold"), 0);
    EXPECT_EQ(find(u"Sans", u""), -1);
    generator_.InsertCachedFont(u"Arial", 2, 1);  // before it
    EXPECT_EQ(find(u"Sans", u"-Bold"), 1);
    EXPECT_EQ(find(u"Arial", u""), 0);
    EXPECT_EQ(find(u"Sans-", u"Bold"), 1);
    generator_.InsertCachedFont(u"Arial", 3, 1);  // the same key again: the first is found
    EXPECT_EQ(find(u"Arial", u""), 0);
    EXPECT_EQ(find(u"Sans", u"-Bold"), 2);
    // The lists are emptied together, since a position found among the keys also indexes the ids.
    // The lookup must then fail rather than repeat a position it found earlier.
    generator_.fontKeys.clear();
    generator_.fontIds.clear();
    generator_.fontUseCounts.clear();
    EXPECT_EQ(find(u"Sans", u"-Bold"), -1);
}

TEST_F(Type1Fonts, InstalledFaceIsFoundInTheSystemFolderFirst)
{
    const CString systemFolder = GetSystemFontsFolder();
    const std::string system = platform::Utf16ToUtf8(systemFolder);
    const std::string local = platform::Utf16ToUtf8(GetFontsFolder(doc(), false));
    Write(system + "NEWFONT.PFB", "outline");
    Write(system + "NEWFONT.pfm", "metrics");
    Write(local + "NEWFONT.PFB", "outline");
    Write(local + "NEWFONT.pfm", "metrics");
    // The wanted face is second, so it has to be found by name. Its entry names the PFB outline,
    // but the library is given the pfm beside it.
    generator_.textRun.installedType1Fonts = {{u"Other Face", u"OTHER.PFB"}, {u"New Font", u"NEWFONT.PFB"}};

    pdf_.answers["DPLAddType1Font"] = 3;
    bool found = true;
    CString face = u"New Font";
    CString path;
    EXPECT_EQ(generator_.RegisterStandardOrType1Font(false, found, 0, face, path, nullptr, nullptr), 3);
    EXPECT_EQ(pdf_.calls, std::vector<std::string>{"DPLAddType1Font " + system + "NEWFONT.pfm"});
    EXPECT_EQ(platform::Utf16ToUtf8(face), system + "NEWFONT.pfm");
    // With no key passed, the entry is cached under the face as it was before the call replaced it
    // with the file's path.
    EXPECT_EQ(generator_.FindCachedFont(u"New Font"), 0);
}

TEST_F(Type1Fonts, RefusedType1FontTriesTheJobFoldersThenClearsFound)
{
    generator_.textRun.installedType1Fonts = {{u"Gone", u"GONE.PFB"}};
    bool found = true;
    CString face = u"Gone";
    CString path;
    // Not installed anywhere: nothing is added.
    EXPECT_EQ(generator_.RegisterStandardOrType1Font(false, found, 0, face, path, nullptr, nullptr), 0);
    EXPECT_TRUE(pdf_.calls.empty());

    // With a path given and each attempt answered by 0, three attempts are made before found is
    // cleared.
    pdf_.answers["DPLAddType1Font"] = 0;
    path = u"GONE.PFB";
    EXPECT_EQ(generator_.RegisterStandardOrType1Font(false, found, 0, face, path, nullptr, nullptr), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(pdf_.Named("DPLAddType1Font").size(), 3u);
}

TEST_F(Type1Fonts, AfmKerningSetsTheNonZeroPairsNegated)
{
    const std::string folder = platform::Utf16ToUtf8(GetFontsFolder(doc(), false));
    // The header announces two kerning pairs, so each file adds exactly two KPX lines.
    const std::string head = "StartFontMetrics 2.0\nFontName Test\nStartCharMetrics 2\n"
                             "C 65 ; WX 600 ; N A ; B 0 0 600 700 ;\nC 86 ; WX 600 ; N V ; B 0 0 600 700 ;\n"
                             "EndCharMetrics\nStartKernData\nStartKernPairs 2\n";
    Write(folder + "ZERO.AFM", head + "KPX A V 0\nKPX V A 0\nEndKernPairs\nEndKernData\nEndFontMetrics\n");
    Write(folder + "PAIRS.AFM", head + "KPX A V -80\nKPX V A 0\nEndKernPairs\nEndKernData\nEndFontMetrics\n");
    // Pairs of 0 are skipped, and a file with nothing else returns 0. In the second file -80 is
    // passed on as 80.
    EXPECT_EQ(generator_.ApplyAfmKerning(u"ZERO.AFM"), 0);
    EXPECT_TRUE(pdf_.calls.empty());
    EXPECT_EQ(generator_.ApplyAfmKerning(u"PAIRS.AFM"), 1);
    EXPECT_EQ(pdf_.calls, std::vector<std::string>{"DPLSetKerning AV 80"});
    EXPECT_EQ(generator_.ApplyAfmKerning(u"PAIRS.PFM"), 0);
}

}  // namespace
