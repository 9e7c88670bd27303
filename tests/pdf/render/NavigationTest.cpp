// Outline entries, links and notes: the tree the levels build, and the
// library calls of each link kind.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "LibraryPage.h"
#include "RenderFixture.h"
#include "pdf/render/LinkTargets.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Navigation : public RenderFixture {};

// The first number of each DPLNewOutline call is the parent's id, 0 for the top. The level 3 entry
// goes under id 4, the level 1 entry just before it, and not under the earlier level 2 entries,
// whose branch that entry closed. The last number is the position, 100 dots x 0.24 = 24 points.
TEST_F(Navigation, OutlineEntriesHangUnderTheLastEntryOfALowerLevel)
{
    pdf_.pages = 4;
    for (const int16_t level : {1, 2, 2, 1, 3, 0})
        generator_.AddOutlineEntry(u"Entry", level, 0, 0, {0, 100});
    EXPECT_THAT(pdf_.Named("DPLNewOutline"),
                ElementsAre("DPLNewOutline 0 Entry 4 24", "DPLNewOutline 1 Entry 4 24", "DPLNewOutline 1 Entry 4 24",
                            "DPLNewOutline 0 Entry 4 24", "DPLNewOutline 4 Entry 4 24", "DPLNewOutline 0 Entry 4 24"));

    // An entry the library refuses is not a parent: the deeper one still
    // hangs under the level-0 entry (id 6).
    pdf_.Clear();
    // The set answer makes the call return 0, which stands for a refused entry. It is taken away
    // again before the deeper entry so that one gets a real id.
    pdf_.answers["DPLNewOutline"] = 0;
    generator_.AddOutlineEntry(u"Lost", 4, 0, 0, {0, 0});
    pdf_.answers.erase("DPLNewOutline");
    generator_.AddOutlineEntry(u"Deeper", 5, 0, 0, {0, 0});
    EXPECT_THAT(pdf_.Named("DPLNewOutline"), ElementsAre("DPLNewOutline 6 Lost 4 0", "DPLNewOutline 6 Deeper 4 0"));
}

TEST_F(Navigation, OutlineColourAndStyle)
{
    struct Case {
        uint32_t colour;
        int16_t style;
        std::vector<std::string> calls;
    };
    // The low byte of a colour is red, so 0x0000FF becomes 1 0 0. Style bit 0 sets the first flag
    // and bit 1 the second. Colour 0 and style 0 each leave out their call.
    const Case cases[] = {
        {0x0000FF, 0, {"DPLSetOutlineColor 1 1 0 0"}},
        {0, 3, {"DPLSetOutlineStyle 1 1 1"}},
        {0, 2, {"DPLSetOutlineStyle 1 0 1"}},
        {0, 1, {"DPLSetOutlineStyle 1 1 0"}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        pdf_.Clear();
        // The id counter and the generator's two parallel lists go back together, so each case
        // makes entry 1 with no parent left over from the case before.
        pdf_.outlines = 0;
        generator_.outlineIds.clear();
        generator_.outlineLevels.clear();
        generator_.AddOutlineEntry(u"Entry", 1, c.style, c.colour, {0, 0});
        // The name is a prefix here: it gathers both the colour and the style calls.
        EXPECT_EQ(pdf_.Named("DPLSetOutline"), c.calls) << c.colour << " " << c.style;
    }
}

TEST_F(Navigation, EachLinkKindMakesItsCalls)
{
    struct Case {
        int kind;
        const char16_t* text;
        std::vector<std::string> calls;
        int result;
    };
    // The corner (100, 200) and the size 50 by 25 dots give 24 48 12 6 in points. A named
    // destination has to exist before the link can refer to its id, hence the order of the three
    // calls for kind 1. A script address and the unknown kind 7 make no call and return 0.
    const Case cases[] = {
        {0, u"", {"DPLAddLinkToPage 24 48 12 6 3 0 1"}, 1},
        {1, u"Chapter",
         {"DPLNewDestination 3 0 2 0 0 0 0", "DPLNewNamedDestination Chapter 1",
          "DPLAddLinkToDestination 24 48 12 6 1 1"},
         1},
        {2, u"", {"DPLAddLinkToFile 24 48 12 6 map.pdf 3 0 1 1"}, 1},
        {4, u"", {"DPLAddLinkToLocalFile 24 48 12 6 map.pdf 1"}, 1},
        {5, u"https://example.com/", {"DPLAddLinkToWeb 24 48 12 6 https://example.com/ 1"}, 1},
        {5, u"www.example.com", {"DPLAddLinkToWeb 24 48 12 6 www.example.com 1"}, 1},
        {5, u"javascript:alert(1)", {}, 0},
        // The pop-up opens 100 dots right of and below the corner.
        {6, u"Look here", {"DPLAddNoteAnnotation 24 48 0 48 72 144 96  Look here 0 0 1 1"}, 1},
        {7, u"", {}, 0},
    };
    for (const Case& c : cases) {
        pdf_.Clear();
        const int result = generator_.AddLinkOrNote({100, 200}, 50, 25, c.text, u"map.pdf", c.kind, 3, 1, 0);
        EXPECT_EQ(result, c.result) << c.kind;
        // Compares the whole log, so an extra call fails too. The option for a border colour is on
        // in these cases, yet colour 0 adds no call for it.
        EXPECT_EQ(pdf_.calls, c.calls) << c.kind;
    }
}

TEST_F(Navigation, ABorderColourIsSetOnTheAddedLinkWhenOptionsAskForIt)
{
    // The colour call needs an annotation number, and the count after adding is that of the newest
    // one, here 7.
    pdf_.answers["DPLAnnotationCount"] = 7;
    generator_.AddLinkOrNote({0, 0}, 10, 10, u"", u"", 0, 1, 1, 0x00FF00);
    EXPECT_THAT(pdf_.Named("DPLSetAnnotBorderColor"), ElementsAre("DPLSetAnnotBorderColor 7 0 1 0"));
    pdf_.Clear();
    generator_.AddLinkOrNote({0, 0}, 10, 10, u"", u"", 0, 1, 0, 0x00FF00);
    EXPECT_THAT(pdf_.Named("DPLSetAnnotBorderColor"), IsEmpty());
}

TEST_F(Navigation, ARootedLinkFileIsCopiedIntoImagesUnlessDataNamedIt)
{
    // The process id keeps runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("torvanis-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Images");
    { std::ofstream(folder / "map.pdf") << "%PDF-1.4\n"; }
    // The folder is stored with its closing slash.
    platform::CopyToField(doc_->ImagesFolder, platform::Utf8ToUtf16((folder / "Images").string() + "/"));
    const CString source = platform::Utf8ToUtf16((folder / "map.pdf").string());

    // A name without a folder comes back unchanged even when copying is allowed.
    EXPECT_EQ(ResolveLinkFilePath(*doc_, u"map.pdf", true), u"map.pdf");
    // With the flag false a full path is kept as it is. The check that no copy exists has to come
    // before the next call, which makes one and returns the bare file name.
    EXPECT_EQ(ResolveLinkFilePath(*doc_, source, false), source);
    EXPECT_FALSE(std::filesystem::exists(folder / "Images" / "map.pdf"));
    EXPECT_EQ(ResolveLinkFilePath(*doc_, source, true), u"map.pdf");
    EXPECT_TRUE(std::filesystem::exists(folder / "Images" / "map.pdf"));
    // The checks above are EXPECTs, so a failed one still lets the test reach this and remove its
    // folder.
    std::filesystem::remove_all(folder);
}

// Uses a page of its own from the real module instead of the fixture's recorded calls, and looks
// for the results in the saved file.
TEST(LibraryNavigation, OutlinesAndLinksReachTheFile)
{
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    auto doc = std::make_unique<OrvexDoc_struct>();
    CPDFGenerator generator(page.Calls(), *doc);
    generator.AddOutlineEntry(u"Cards", 1, 0, 0, {0, 0});
    generator.AddOutlineEntry(u"Front", 2, 2, 0x0000FF, {0, 300});
    EXPECT_EQ(generator.AddLinkOrNote({300, 300}, 600, 150, u"https://example.com/", u"", 5, 0, 0, 0), 1);
    const auto pdf = page.Save("navigation.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);
    std::string json;
    ASSERT_EQ(RunRenderCommand("qpdf --json --json-key=outlines --json-key=pages '" + pdf.string() + "'", json), 0);
    EXPECT_NE(json.find("\"title\": \"Cards\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"title\": \"Front\""), std::string::npos) << json;
    std::string annotations;
    // Uncompressed output without object streams leaves the annotation dictionaries as plain text,
    // which the searches below rely on.
    RunRenderCommand("qpdf --qdf --object-streams=disable '" + pdf.string() + "' -", annotations);
    EXPECT_NE(annotations.find("/Subtype /Link"), std::string::npos);
    EXPECT_NE(annotations.find("https://example.com/"), std::string::npos);
}

}  // namespace
