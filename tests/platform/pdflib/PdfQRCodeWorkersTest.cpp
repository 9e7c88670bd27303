// QR Codes encoded by the library's workers while drawing goes on: the file
// is the same, byte for byte, as when each symbol is encoded at its call, and
// every call answers as it would then.
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "PdfTestSupport.h"

namespace {

struct QRCodeCall {
    const char* label;
    std::u16string text;
    double size;
    int32_t turns;
    int32_t expected;
};

std::vector<QRCodeCall> QRCodeCalls()
{
    std::u16string bytes;
    for (char16_t c = 0x80; c <= 0xFF; ++c)
        bytes.push_back(c);
    return {
        {"EMail", u"mailto:card.holder17@example.com", 57.6, 0, 1},
        {"Turned", u"https://example.com/card?id=000123", 40, 1, 1},
        {"UpsideDown", u"0123456789012345678901234567890123456789", 33.3, 2, 1},
        {"EightBit", bytes, 80, 3, 1},
        {"Empty", u"", 50, 0, 0},
        {"NoSize", u"size", 0, 0, 0},
        {"LongestEncodedLater", std::u16string(2048, u'x'), 120, 0, 1},
        {"LongEncodedAtOnce", std::u16string(2600, u'y'), 150, 0, 1},
        {"TooLong", std::u16string(3200, u'z'), 150, 0, 0},
    };
}

// What one library instance writes for a run of cards: each call's answer,
// a page rendered half-way, and the saved file.
struct Written {
    std::vector<int32_t> answers;
    std::vector<uint8_t> rendered;
    std::vector<uint8_t> file;
};

Written WriteCards(const std::filesystem::path& module)
{
    platform::PdfLibrary library(module);
    const platform::PdfFunctions& f = library.Functions();
    const int32_t lib = library.Instance();
    Written written;
    auto note = [&](int32_t answer) { written.answers.push_back(answer); };
    f.DPLSetOrigin(lib, 1);
    const int32_t font = f.DPLAddStandardFont(lib, 4);
    const std::vector<QRCodeCall> calls = QRCodeCalls();
    for (int page = 1; page <= 12; ++page) {
        if (page > 1)
            note(f.DPLNewPage(lib));
        note(f.DPLSetPageDimensions(lib, 612, 792));
        note(f.DPLSetPrecision(lib, page % 3 == 0 ? 2 : 4));
        for (size_t i = 0; i < calls.size(); ++i) {
            const QRCodeCall& call = calls[i];
            note(f.DPLSetFillColor(lib, 0.1 * static_cast<double>(i % 4), 0, 0));
            note(f.DPLDrawQRCode(lib, 10 + 60.3 * static_cast<double>(i % 5), 20 + 150.7 * static_cast<double>(i / 5),
                                 call.size, call.text.c_str(), 0, call.turns));
            note(f.DPLSelectFont(lib, font));
            note(f.DPLDrawText(lib, 12, 700, call.text.substr(0, 20).c_str()));
        }
        if (page == 4) {
            // A second stream, and a box change half-way through the page.
            note(f.DPLNewContentStream(lib));
            note(f.DPLDrawQRCode(lib, 300, 600, 60, u"second stream", 0, 0));
            note(f.DPLSetPageDimensions(lib, 612, 792));
            note(f.DPLDrawQRCode(lib, 400, 600, 60, u"after the box", 0, 0));
            note(f.DPLSelectContentStream(lib, 1));
        }
        if (page == 7) {
            // Back to an earlier page, then a rendering of it.
            note(f.DPLSelectPage(lib, 2));
            note(f.DPLDrawQRCode(lib, 500, 700, 50, u"added to page 2", 0, 0));
            const uint8_t* png = f.DPLRenderPageToString(lib, 20, 2, 0);
            if (png != nullptr)
                written.rendered.assign(png, png + f.DPLAnsiStringResultLength(lib));
            note(f.DPLSelectPage(lib, 7));
        }
        if (page == 10) {
            // A sheet of more symbols than one task encodes, some payloads
            // drawn again across the tasks' boundary.
            for (int card = 0; card < 30; ++card) {
                const int payload = card % 3 == 2 ? card - 13 : card;
                const std::u16string text = u"mailto:holder" + std::u16string(1, u'A' + (payload + 26) % 26) + u"@example.com";
                note(f.DPLDrawQRCode(lib, 10 + 19.5 * (card % 30), 300 + 11.0 * (card / 6), 18, text.c_str(), 0,
                                     card % 4));
            }
        }
    }
    const uint8_t* file = f.DPLSaveToString(lib);
    if (file != nullptr)
        written.file.assign(file, file + f.DPLAnsiStringResultLength(lib));
    return written;
}

// Made while the thread may run on one core only: no workers, every symbol
// encoded at its call.
Written WriteCardsOnOneCore(const std::filesystem::path& module)
{
    const pdftest::OneCoreScope oneCore;
    return WriteCards(module);
}

TEST(PdfQRCodeWorkersTest, FileIsTheSameAsWhenEncodedAtEachCall)
{
    if (!pdftest::SeveralCores())
        GTEST_SKIP() << "one core: the library has no workers";
    const Written atOnce = WriteCardsOnOneCore(pdftest::ModulePath());
    const Written byWorkers = WriteCards(pdftest::ModulePath());

    ASSERT_FALSE(atOnce.file.empty());
    EXPECT_EQ(byWorkers.answers, atOnce.answers);
    EXPECT_FALSE(byWorkers.rendered.empty());
    EXPECT_TRUE(byWorkers.rendered == atOnce.rendered);
    EXPECT_EQ(byWorkers.file.size(), atOnce.file.size());
    EXPECT_TRUE(byWorkers.file == atOnce.file);
}

TEST(PdfQRCodeWorkersTest, FailedEncodingsAnswerZeroAtTheirCall)
{
    platform::PdfLibrary library(pdftest::ModulePath());
    const platform::PdfFunctions& f = library.Functions();
    for (const QRCodeCall& call : QRCodeCalls())
        EXPECT_EQ(f.DPLDrawQRCode(library.Instance(), 10, 10, call.size, call.text.c_str(), 0, call.turns),
                  call.expected)
            << call.label;
}

}  // namespace
