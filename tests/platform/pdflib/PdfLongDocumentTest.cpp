// Long documents: pages the writing has left behind are kept out of memory
// until the document is saved. The file is still one whole PDF, and anything
// that goes back to such a page finds it as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>


#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "PdfTestSupport.h"
#include "platform/crypto/Digest.h"
#include "platform/text/Utf.h"

namespace {

using ::testing::HasSubstr;
using pdftest::Quote;
using pdftest::RunCommand;

// Enough pages that most of them leave memory before the save.
constexpr int kLongDocumentPages = 200;

std::string PageText(const std::filesystem::path& path, int page, const std::string& password = {})
{
    const std::string options = password.empty() ? "" : " -upw " + password;
    return RunCommand("pdftotext" + options + " -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                      Quote(path) + " -")
        .output;
}

class PdfLongDocumentTest : public pdftest::PdfLibraryTest {
protected:
    void SetUp() override
    {
        PdfLibraryTest::SetUp();
        f().DPLSetOrigin(lib(), 1);
        f().DPLCompressContent(lib());
        font_ = f().DPLAddStandardFont(lib(), 4);
        for (int page = 1; page <= kLongDocumentPages; ++page) {
            if (page > 1)
                f().DPLNewPage(lib());
            f().DPLSetPageDimensions(lib(), 300, 200);
            DrawText(20, 30, "Page " + std::to_string(page));
            f().DPLSetFillColor(lib(), 0, 0, 0);
            ASSERT_EQ(f().DPLDrawQRCode(lib(), 180, 60, 100, platform::Utf8ToUtf16("page-" + std::to_string(page)).c_str(), 0, 0), 1);
        }
    }

    void DrawText(double x, double y, const std::string& text)
    {
        f().DPLSelectFont(lib(), font_);
        f().DPLSetTextSize(lib(), 12);
        f().DPLDrawText(lib(), x, y, platform::Utf8ToUtf16(text).c_str());
    }

    // The file passes qpdf and holds every page, each with its own text.
    static void ExpectWhole(const std::filesystem::path& path, int pages, const std::string& password = {})
    {
        const std::string options = password.empty() ? "" : " --password=" + password;
        const auto check = RunCommand("qpdf --check" + options + " " + Quote(path));
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_THAT(RunCommand("qpdf --show-npages" + options + " " + Quote(path)).output,
                    HasSubstr(std::to_string(pages)));
    }

    int32_t font_ = 0;
};

TEST_F(PdfLongDocumentTest, SavedFileHoldsEveryPageWithItsContent)
{
    const auto path = Save("long.pdf");
    ExpectWhole(path, kLongDocumentPages);
    EXPECT_THAT(RunCommand("qpdf --show-object=trailer " + Quote(path)).output, HasSubstr("/ID ["));
    for (int page : {1, 2, 65, 100, 199, 200})
        EXPECT_THAT(PageText(path, page), HasSubstr("Page " + std::to_string(page) + "\n")) << page;
    const auto picture = Scratch("page100");
    ASSERT_EQ(RunCommand("pdftoppm -r 150 -gray -f 100 -l 100 -singlefile " + Quote(path) + " " + Quote(picture)).status, 0);
    EXPECT_THAT(RunCommand("zbarimg --quiet " + Quote(picture.string() + ".pgm")).output,
                HasSubstr("QR-Code:page-100"));
}

// The save writes the table itself: every entry in use points at its object,
// and the identifier is the digest of the table and the word "trailer" after
// it, followed by the table's offset as eight little-endian bytes.
TEST_F(PdfLongDocumentTest, CrossReferenceTableAndIdentifierMatchTheFile)
{
    const auto path = Save("xref.pdf");
    std::ifstream in(path, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t startxref = file.rfind("startxref\n");
    ASSERT_NE(startxref, std::string::npos);
    const uint64_t table = std::stoull(file.substr(startxref + 10));
    ASSERT_EQ(file.compare(table, 7, "xref\n0 "), 0);
    const size_t trailer = file.find("trailer\n", table);
    ASSERT_NE(trailer, std::string::npos);

    size_t at = file.find('\n', table + 5) + 1;
    const int objects = std::stoi(file.substr(table + 7));
    ASSERT_GT(objects, 2 * kLongDocumentPages);
    int used = 0;
    for (int object = 0; object < objects; ++object, at += 20) {
        ASSERT_EQ(file.compare(at + 18, 2, "\r\n"), 0) << object;
        if (file[at + 17] != 'n')
            continue;
        ++used;
        const uint64_t offset = std::stoull(file.substr(at, 10));
        const std::string expected = std::to_string(object) + " " + std::to_string(std::stoi(file.substr(at + 11, 5))) + " obj";
        EXPECT_EQ(file.compare(offset, expected.size(), expected), 0) << object;
    }
    EXPECT_EQ(at, trailer);
    EXPECT_GT(used, 2 * kLongDocumentPages);

    std::vector<uint8_t> digested(file.begin() + static_cast<ptrdiff_t>(table),
                                  file.begin() + static_cast<ptrdiff_t>(trailer + 8));
    for (int byte = 0; byte < 8; ++byte)
        digested.push_back(static_cast<uint8_t>(table >> (8 * byte)));
    std::string identifier;
    for (const uint8_t byte : platform::Md5(digested)) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        identifier += hex;
    }
    EXPECT_THAT(RunCommand("qpdf --show-object=trailer " + Quote(path)).output,
                HasSubstr("/ID [ <" + identifier + "> <" + identifier + "> ]"));
}

// Pages that left memory are printed by the module itself, those still in
// it by MuPDF: but for their numbers, the pages drawn alike read the same.
TEST_F(PdfLongDocumentTest, PagesThatLeftMemoryArePrintedAsThoseThatStayed)
{
    const auto path = Save("alike.pdf");
    std::ifstream in(path, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::set<std::string> forms;
    int pages = 0;
    for (size_t at = file.find("<</Type/Page/"); at != std::string::npos; at = file.find("<</Type/Page/", at + 1)) {
        const std::string page = file.substr(at, file.find("\nendobj", at) - at);
        std::string form;
        for (const char c : page)
            if (!std::isdigit(static_cast<unsigned char>(c)) || form.empty() || form.back() != '#')
                form += std::isdigit(static_cast<unsigned char>(c)) ? '#' : c;
        ++pages;
        // The first page was made with the document, its resources an object of their own.
        if (form.find("/Resources #") == std::string::npos)
            forms.insert(form);
    }
    EXPECT_EQ(pages, kLongDocumentPages);
    EXPECT_EQ(forms.size(), 1u) << ::testing::PrintToString(forms);
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
}

TEST_F(PdfLongDocumentTest, DrawingAgainOnAnEarlierPageKeepsWhatItHad)
{
    ASSERT_EQ(f().DPLSelectPage(lib(), 10), 1);
    DrawText(20, 60, "Again 10");
    ASSERT_EQ(f().DPLSelectPage(lib(), kLongDocumentPages), 1);
    ASSERT_EQ(f().DPLNewPage(lib()), kLongDocumentPages + 1);
    DrawText(20, 30, "Last page");
    const auto path = Save("again.pdf");
    ExpectWhole(path, kLongDocumentPages + 1);
    const std::string text = PageText(path, 10);
    EXPECT_THAT(text, HasSubstr("Page 10\n"));
    EXPECT_THAT(text, HasSubstr("Again 10"));
    EXPECT_THAT(PageText(path, kLongDocumentPages + 1), HasSubstr("Last page"));
}

TEST_F(PdfLongDocumentTest, EarlierPageRendersAsInTheSavedFile)
{
    const uint8_t* png = f().DPLRenderPageToString(lib(), 72, 20, 0);
    ASSERT_NE(png, nullptr);
    const std::vector<uint8_t> rendered(png, png + f().DPLAnsiStringResultLength(lib()));
    const auto path = Save("rendered.pdf");
    ASSERT_GT(f().DPLLoadFromFile(lib(), platform::Utf8ToUtf16(path.string()).c_str(), u""), 0);
    const uint8_t* reread = f().DPLRenderPageToString(lib(), 72, 20, 0);
    ASSERT_NE(reread, nullptr);
    EXPECT_TRUE(rendered == std::vector<uint8_t>(reread, reread + f().DPLAnsiStringResultLength(lib())));
}

TEST_F(PdfLongDocumentTest, PagesDeletedAfterwardsLeaveTheRestInOrder)
{
    ASSERT_EQ(f().DPLDeletePages(lib(), 3, 1), kLongDocumentPages - 1);
    const auto path = Save("deleted.pdf");
    ExpectWhole(path, kLongDocumentPages - 1);
    EXPECT_THAT(PageText(path, 3), HasSubstr("Page 4\n"));
    EXPECT_THAT(PageText(path, 150), HasSubstr("Page 151\n"));
}

TEST_F(PdfLongDocumentTest, EncryptedAndInMemorySavesHoldEveryPage)
{
    const uint8_t* bytes = f().DPLSaveToString(lib());
    ASSERT_NE(bytes, nullptr);
    const auto inMemory = Scratch("memory.pdf");
    std::ofstream(inMemory, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), f().DPLAnsiStringResultLength(lib()));
    ExpectWhole(inMemory, kLongDocumentPages);
    EXPECT_THAT(PageText(inMemory, 120), HasSubstr("Page 120\n"));

    EXPECT_EQ(f().DPLEncrypt(lib(), u"owner", u"user", 2, f().DPLEncodePermissions(lib(), 1, 1, 1, 1, 1, 1, 1, 1)), 1);
    const auto encrypted = Save("encrypted.pdf");
    ExpectWhole(encrypted, kLongDocumentPages, "user");
    EXPECT_THAT(PageText(encrypted, 120, "user"), HasSubstr("Page 120\n"));
}

TEST_F(PdfLongDocumentTest, SavingTwiceWithMorePagesBetween)
{
    ExpectWhole(Save("first.pdf"), kLongDocumentPages);
    for (int page = kLongDocumentPages + 1; page <= 2 * kLongDocumentPages; ++page) {
        f().DPLNewPage(lib());
        DrawText(20, 30, "Page " + std::to_string(page));
    }
    const auto second = Save("second.pdf");
    ExpectWhole(second, 2 * kLongDocumentPages);
    for (int page : {50, 250, 400})
        EXPECT_THAT(PageText(second, page), HasSubstr("Page " + std::to_string(page) + "\n")) << page;
}

TEST_F(PdfLongDocumentTest, PagesStayInMemoryWhenNoTemporaryFileCanBeMade)
{
    const char* folder = std::getenv("TMPDIR");
    const std::string kept = folder != nullptr ? folder : "";
    setenv("TMPDIR", "/nonexistent/torvanis", 1);
    ASSERT_GT(f().DPLNewDocument(lib()), 0);
    font_ = f().DPLAddStandardFont(lib(), 4);
    for (int page = 1; page <= kLongDocumentPages; ++page) {
        if (page > 1)
            f().DPLNewPage(lib());
        DrawText(20, 30, "Kept " + std::to_string(page));
    }
    const auto path = Save("kept.pdf");
    if (folder != nullptr)
        setenv("TMPDIR", kept.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ExpectWhole(path, kLongDocumentPages);
    EXPECT_THAT(PageText(path, 5), HasSubstr("Kept 5\n"));
}

// A long document of text pages, some with a second stream or a second
// font, written by a library instance of its own: a page is rendered
// part-way through, while the pages before it wait to leave memory with
// their content. The pages' records go round the workers and are used
// again: a page holds only the resources it drew with.
struct LongDocumentWritten {
    std::vector<uint8_t> rendered;
    std::string file;
};

LongDocumentWritten WriteLongDocument(const std::filesystem::path& path)
{
    platform::PdfLibrary library(pdftest::ModulePath());
    const platform::PdfFunctions& f = library.Functions();
    const int32_t lib = library.Instance();
    f.DPLSetOrigin(lib, 1);
    f.DPLCompressContent(lib);
    const int32_t font = f.DPLAddStandardFont(lib, 4);
    const int32_t otherFont = f.DPLAddStandardFont(lib, 1);
    LongDocumentWritten written;
    for (int page = 1; page <= kLongDocumentPages; ++page) {
        if (page > 1)
            f.DPLNewPage(lib);
        f.DPLSetPageDimensions(lib, 300, 200);
        f.DPLSelectFont(lib, font);
        f.DPLSetTextSize(lib, 12);
        f.DPLDrawText(lib, 20, 30, platform::Utf8ToUtf16("Page " + std::to_string(page)).c_str());
        if (page % 5 == 0) {
            f.DPLSelectFont(lib, otherFont);
            f.DPLDrawText(lib, 20, 45, u"Other font");
            f.DPLSelectFont(lib, font);
        }
        if (page % 7 == 0) {
            f.DPLNewContentStream(lib);
            f.DPLDrawText(lib, 20, 60, u"Second stream");
            f.DPLSelectContentStream(lib, 1);
        }
        // The pages some fifty to seventy before the last one drawn have
        // their content completed and still in memory.
        if (page == 120)
            for (const int earlier : {20, 60, 65, 110})
                if (const uint8_t* png = f.DPLRenderPageToString(lib, 36, earlier, 0))
                    written.rendered.insert(written.rendered.end(), png, png + f.DPLAnsiStringResultLength(lib));
        // A page finished a few pages before, its content and its own
        // object perhaps still with the workers, is drawn on again; so is
        // one that left memory.
        if (page == 170)
            for (const int earlier : {166, 30}) {
                f.DPLSelectPage(lib, earlier);
                f.DPLDrawText(lib, 20, 90, platform::Utf8ToUtf16("Again " + std::to_string(earlier)).c_str());
                f.DPLSelectPage(lib, page);
            }
    }
    EXPECT_EQ(f.DPLSaveToFile(lib, platform::Utf8ToUtf16(path.string()).c_str()), 1);
    std::ifstream in(path, std::ios::binary);
    written.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return written;
}

class PdfLongDocumentWorkersTest : public pdftest::PdfLibraryTest {};

// The workers print the content they compress for the spill file; the file
// is the same, byte for byte, as when the content is written at once.
TEST_F(PdfLongDocumentWorkersTest, FileAndRenderingsAreTheSameAsOnOneCore)
{
    if (!pdftest::SeveralCores())
        GTEST_SKIP() << "one core: the library has no workers";
    const LongDocumentWritten atOnce = [&] {
        const pdftest::OneCoreScope oneCore;
        return WriteLongDocument(Scratch("one-core.pdf"));
    }();
    const LongDocumentWritten byWorkers = WriteLongDocument(Scratch("workers.pdf"));

    ASSERT_GT(atOnce.file.size(), 10000u);
    const auto differs =
        std::mismatch(atOnce.file.begin(), atOnce.file.end(), byWorkers.file.begin(), byWorkers.file.end()).first;
    EXPECT_TRUE(byWorkers.file == atOnce.file) << "the files differ from byte " << differs - atOnce.file.begin();
    EXPECT_FALSE(atOnce.rendered.empty());
    EXPECT_TRUE(byWorkers.rendered == atOnce.rendered);
    EXPECT_THAT(PageText(Scratch("workers.pdf"), 60), HasSubstr("Page 60\n"));
    // Pages after one with the second font, in memory to the end or not.
    for (const int page : {101, 196}) {
        const std::string fonts = RunCommand("pdffonts -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                             " " + Quote(Scratch("workers.pdf")))
                                      .output;
        EXPECT_EQ(std::count(fonts.begin(), fonts.end(), '\n'), 3) << "page " << page << ":\n" << fonts;
    }
    for (const int again : {30, 166}) {
        const std::string text = PageText(Scratch("workers.pdf"), again);
        EXPECT_THAT(text, HasSubstr("Page " + std::to_string(again) + "\n"));
        EXPECT_THAT(text, HasSubstr("Again " + std::to_string(again)));
    }
}

}  // namespace
