// Information, protection, thumbnail and saving of output documents, as
// independent readers see the saved files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "pdf/run/DocumentInformation.h"
#include "pdf/run/OutputThumbnail.h"
#include "pdf/run/PdfEncryption.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/text/Utf.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using pdftest::Quote;
using pdftest::RunCommand;

// Draws small documents through the real library, saves them to the scratch folder and reads them
// back as bytes or through command line tools. The tests therefore need qpdf and pdfinfo on the
// machine.
class OutputDocuments : public pdftest::PdfLibraryTest {
protected:
    void DrawPages(int pages)
    {
        for (int p = 1; p <= pages; ++p) {
            // A new document already has its first page, so a page is added only from the second
            // one on; otherwise the page counts would be one too high.
            if (p > 1)
                f().DPLNewPage(lib());
            f().DPLSetPageDimensions(lib(), 200, 100);
            f().DPLDrawBox(lib(), 10, 10, 50, 20, 1);
        }
    }
    std::filesystem::path SaveAs(const std::string& name, OutputSaveState& state)
    {
        const auto path = Scratch(name);
        // A failed save is reported here without ending the test, and the path is returned all the
        // same.
        EXPECT_NE(SaveOutput(f(), lib(), platform::Utf8ToUtf16(path.string()), state), 0);
        return path;
    }
    static std::string Bytes(const std::filesystem::path& path)
    {
        // Binary mode keeps the bytes as they are, with no line end conversion.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

// Each case is opened with qpdf, first without a password and then with its open password. The
// exit status tells whether the file opened, and the listing tells whether it is encrypted and
// what it permits.
TEST_F(OutputDocuments, PasswordsDecideWhetherAndHowTheFileIsLocked)
{
    // The protection holds the open password, the permissions password, the permissions and the
    // level, in that order. A permissions password alone encrypts the file but still lets anyone
    // open it, so those two columns are stated separately.
    const struct {
        const char* title;
        OutputProtection protection;
        bool encrypted;
        bool opensWithoutPassword;
    } cases[] = {
        {"no passwords: permissions and level are ignored", {u"", u"", 0x00, 3}, false, true},
        {"both passwords", {u"open", u"owner", 0x01, 2}, true, false},
        {"open password alone", {u"open", u"", 0x01, 3}, true, false},
        {"permissions password alone", {u"", u"owner", 0x03, 1}, true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        f().DPLNewDocument(lib());
        DrawPages(1);
        EncryptOutput(f(), lib(), c.protection);
        OutputSaveState state;
        // The number in the name follows the order of the cases. The check after the loop reads
        // locked3.pdf, which must stay the case with the open password alone.
        const auto path = SaveAs("locked" + std::to_string(++n) + ".pdf", state);
        const std::string file = Quote(path);
        const auto plain = RunCommand("qpdf --decrypt " + file + " " + Quote(Scratch("plain.pdf")));
        EXPECT_EQ(plain.status == 0, c.opensWithoutPassword) << plain.output;
        const std::string open = platform::Utf16ToUtf8(c.protection.openPassword);
        // The open password must work in each case, also for the file that is not encrypted.
        EXPECT_EQ(RunCommand("qpdf --password=" + open + " --decrypt " + file + " " + Quote(Scratch("p.pdf"))).status, 0);
        const auto shown = RunCommand("qpdf --password=" + open + " --show-encryption " + file);
        if (c.encrypted) {
            EXPECT_THAT(shown.output, Not(HasSubstr("not encrypted")));
            EXPECT_THAT(shown.output, HasSubstr("modify anything: not allowed")) << "the permissions hold";
        } else {
            EXPECT_THAT(shown.output, HasSubstr("not encrypted"));
        }
    }
    // With the open password alone, that password gives no owner rights.
    const auto owner = RunCommand("qpdf --password=open --show-encryption " + Quote(Scratch("locked3.pdf")));
    // Were the open password also used as the owner password, whoever opens the file could lift
    // its permissions.
    EXPECT_THAT(owner.output, Not(HasSubstr("Supplied password is owner password")));
}

TEST_F(OutputDocuments, InformationEntriesAndTitle)
{
    DrawPages(1);
    // Without a title the form's file name stands in, with its extension but without the folder.
    SetDocumentInformation(f(), lib(), u"", u"/forms/Business Card.dtd", 0);
    OutputSaveState state;
    const auto untitled = RunCommand("pdfinfo -custom " + Quote(SaveAs("untitled.pdf", state))).output;
    EXPECT_THAT(untitled, HasSubstr("Title:           Business Card.dtd"));
    // The line end is part of the expected text, so nothing may follow the build text in Creator.
    // Producer goes on with a bracket after the same text.
    EXPECT_THAT(untitled, HasSubstr("Creator:         Torvanis version: 2.0  build: 000015 (c) Torvanis 2026\n"));
    EXPECT_THAT(untitled, HasSubstr("Producer:        Torvanis version: 2.0  build: 000015 (c) Torvanis 2026 ("));
    EXPECT_THAT(untitled, HasSubstr("Print Application:"));

    f().DPLNewDocument(lib());
    DrawPages(1);
    SetDocumentInformation(f(), lib(), u"Cards for May", u"/forms/Business Card.dtd", 0);
    EXPECT_THAT(RunCommand("pdfinfo " + Quote(SaveAs("titled.pdf", state))).output,
                HasSubstr("Title:           Cards for May"));
}

TEST_F(OutputDocuments, OneThumbnailOnTheFirstPageAndPagesCounted)
{
    const struct {
        int pages;
        bool wanted;
        size_t thumbnails;
    } cases[] = {{3, true, 1}, {2, false, 0}, {1, true, 1}};
    // One state serves all the saves, so that pagesTotal adds up over the files: 3 + 2 + 1 = 6.
    OutputSaveState state;
    int n = 0;
    for (const auto& c : cases) {
        f().DPLNewDocument(lib());
        DrawPages(c.pages);
        state.thumbnailWanted = c.wanted;
        // An arbitrary count other than zero, so that the zero after the save proves that the save
        // resets it.
        state.pagesInFile = 7;
        const auto path = SaveAs("thumb" + std::to_string(++n) + ".pdf", state);
        EXPECT_EQ(state.pagesInFile, 0u);
        const auto qdf = Scratch("thumb-qdf.pdf");
        // The QDF form without object streams writes the dictionaries as readable text and marks
        // the pages with comments such as "%% Page 2". The searches below depend on both.
        RunCommand("qpdf --qdf --object-streams=disable " + Quote(path) + " " + Quote(qdf));
        const std::string text = Bytes(qdf);
        EXPECT_EQ(Count(text, "/Thumb "), c.thumbnails) << c.pages << " pages";
        if (c.thumbnails == 1) {
            // The JSON listing confirms the count by a second route, in case the text search hit
            // something that is not a key.
            const auto json = RunCommand("qpdf --json " + Quote(path)).output;
            EXPECT_EQ(Count(json, "\"/Thumb\""), 1u);
            const size_t page2 = text.find("%% Page 2");
            // A file of one page has no marker for page 2, so the end of the text is the limit
            // there. For longer files the key has to come before the second page begins.
            EXPECT_LT(text.find("/Thumb "), page2 == std::string::npos ? text.size() : page2) << "on page 1";
        }
    }
    EXPECT_EQ(state.pagesTotal, 6u);
}

// The library's calls, recorded: what the steps ask of the library with
// each quality, whatever the module then does with the file.
struct RecordedOutputCalls {
    // Static, because the lambdas in the table capture nothing and can reach only static data. The
    // record is thus shared by all tables, and Table() empties it for each new one.
    static inline std::vector<std::string> calls;
    static inline int32_t pages = 2;

    static platform::PdfFunctions Table()
    {
        calls.clear();
        platform::PdfFunctions t;
        // Not noted, so the steps may ask for the page count as often as they like without
        // changing the expected lists.
        t.DPLPageCount = [](int32_t) { return pages; };
        t.DPLCompressContent = [](int32_t) { return Note("CompressContent"); };
        t.DPLCompressFonts = [](int32_t, int32_t on) { return Note("CompressFonts " + std::to_string(on)); };
        t.DPLCompressImages = [](int32_t, int32_t on) { return Note("CompressImages " + std::to_string(on)); };
        t.DPLSetInformation = [](int32_t, int32_t key, const char16_t*) { return Note("Info " + std::to_string(key)); };
        t.DPLSetCustomInformation = [](int32_t, const char16_t*, const char16_t*) { return Note("Custom"); };
        // Returns null to play a page that could not be rendered. "Render" is then noted but
        // "Thumbnail" must not follow.
        t.DPLRenderPageToString = [](int32_t, double, int32_t, int32_t) -> const uint8_t* {
            Note("Render");
            return nullptr;
        };
        t.DPLSetPageThumbnail = [](int32_t) { return Note("Thumbnail"); };
        t.DPLSaveToFile = [](int32_t, const char16_t*) { return Note("Save"); };
        return t;
    }
    // Records one call and returns 1, so that the steps see each call succeed.
    static int32_t Note(const std::string& call)
    {
        calls.push_back(call);
        return 1;
    }
};

// The recorded lists are compared whole, so an extra, missing or reordered call fails as well.
TEST(OutputDocumentCalls, TheFastestQualityCompressesNothing)
{
    using Calls = std::vector<std::string>;
    // The fastest quality passes 0 to the font and image switches and leaves out CompressContent.
    // Quality 0 passes 1 to both and compresses the content after the render attempt and before
    // the save.
    const struct {
        int quality;
        Calls information;
        Calls saving;
    } cases[] = {
        {kPdfQualityFastest,
         {"Info 5", "Info 6", "Custom", "CompressFonts 0", "CompressImages 0", "Info 2"},
         {"Render", "Save"}},
        {0,
         {"Info 5", "Info 6", "Custom", "CompressFonts 1", "CompressImages 1", "Info 2"},
         {"Render", "CompressContent", "Save"}},
    };
    for (const auto& c : cases) {
        const platform::PdfFunctions table = RecordedOutputCalls::Table();
        SetDocumentInformation(table, 1, u"Title", u"", c.quality);
        EXPECT_EQ(RecordedOutputCalls::calls, c.information);
        // Drops the calls made for the information, or they would stand at the head of the saving
        // list.
        RecordedOutputCalls::calls.clear();
        // A page that cannot be rendered gets no thumbnail; the file is still saved.
        OutputSaveState state{true, c.quality};
        EXPECT_EQ(SaveOutput(table, 1, u"/out/a.pdf", state), 1);
        EXPECT_EQ(RecordedOutputCalls::calls, c.saving);
        // The state is new for each case, so the total is the 2 pages that the recorded table
        // reports.
        EXPECT_EQ(state.pagesTotal, 2u);
    }
}

}  // namespace
