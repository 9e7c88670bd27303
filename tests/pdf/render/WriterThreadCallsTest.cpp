// A composition whose calls a writer thread makes on the library: the same
// answers on the way and the same file as the composition made on the
// library itself.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LibraryPage.h"
#include "pdf/render/ShiftedPdfCalls.h"
#include "pdf/render/WriterThreadCalls.h"

namespace {

// Sheets of texts and QR Codes, with what the composition asks on the way:
// the pages, a font added midway, widths after a state put aside and taken
// back, a QR Code too long to be made, an earlier page drawn on again.
// `widthsASheet` more widths are asked on each sheet. Forty sheets' tapes
// outnumber the writer's room: the composition may wait for it on the way.
std::vector<double> ComposeSheets(PdfCalls& pdf, int widthsASheet = 0, int sheets = 12)
{
    std::vector<double> answers;
    const int32_t font = pdf.DPLAddStandardFont(4);
    int32_t other = font;
    answers.push_back(font);
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (sheet > 0)
            answers.push_back(pdf.DPLNewPage());
        answers.push_back(pdf.DPLPageCount());
        answers.push_back(pdf.DPLSelectedPage());
        pdf.DPLSelectFont(font);
        pdf.DPLSetTextSize(9 + sheet);
        pdf.DPLSaveState();
        if (sheet == 5)
            answers.push_back(other = pdf.DPLAddStandardFont(8));
        pdf.DPLSelectFont(other);
        pdf.DPLSetTextSize(20);
        answers.push_back(pdf.DPLGetTextWidth(u"Card Holder"));
        pdf.DPLLoadState();
        answers.push_back(pdf.DPLGetTextWidth(u"Card Holder"));
        for (int more = 0; more < widthsASheet; ++more)
            answers.push_back(pdf.DPLGetTextWidth(std::u16string(static_cast<std::size_t>(more + 1), u'W').c_str()));
        const std::u16string line = u"Card Holder " + std::u16string(1, static_cast<char16_t>(u'A' + sheet));
        answers.push_back(pdf.DPLDrawText(20, 40, line.c_str()));
        answers.push_back(pdf.DPLDrawQRCode(20, 100, 72, (line + u"@example.com").c_str(), 0, 0));
    }
    answers.push_back(pdf.DPLDrawQRCode(20, 300, 72, std::u16string(3000, u'x').c_str(), 0, 0));
    answers.push_back(pdf.DPLSelectPage(3));
    answers.push_back(pdf.DPLDrawText(20, 200, u"Page three again"));
    answers.push_back(pdf.DPLPageWidth());
    answers.push_back(pdf.DPLSelectPage(40));
    return answers;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

enum class WidthsAsked { OfTheLibrary, OfAnInstanceGiven, OfAnInstanceMade };

// Widths asked of the run's library under its lock, of an instance of the
// composing side's own, or of one made once it has asked a few of the
// library, which then takes the fonts added before.
class WriterThreadCallsTest : public ::testing::TestWithParam<WidthsAsked> {
protected:
    std::unique_ptr<PdfCalls> Widths()
    {
        if (GetParam() != WidthsAsked::OfAnInstanceGiven)
            return nullptr;
        return std::make_unique<ForwardingPdfCalls>(widths_.Calls());
    }
    WriterThreadCalls::MakeWidths MakeWidths()
    {
        if (GetParam() != WidthsAsked::OfAnInstanceMade)
            return {};
        return [this]() -> std::unique_ptr<PdfCalls> {
            ++made_;
            return std::make_unique<ForwardingPdfCalls>(widths_.Calls());
        };
    }
    // Enough widths on each sheet that an instance is made midway, after
    // the second font was added.
    int WidthsASheet() const { return GetParam() == WidthsAsked::OfAnInstanceMade ? 8 : 0; }
    int made_ = 0;

private:
    LibraryPage widths_;
};

TEST_P(WriterThreadCallsTest, AComposedRunGivesTheAnswersAndTheFileOfOneThread)
{
    LibraryPage alone;
    ASSERT_TRUE(alone.Ready());
    const std::vector<double> expected = ComposeSheets(alone.Calls(), WidthsASheet(), 40);
    const std::string alonePdf = FileBytes(alone.Save("alone.pdf"));

    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    std::vector<double> answers;
    {
        WriterThreadCalls writer(std::make_unique<ForwardingPdfCalls>(page.Calls()), Widths(), MakeWidths());
        writer.Start();
        answers = ComposeSheets(writer, WidthsASheet(), 40);
        writer.Stop();
        EXPECT_FALSE(writer.Running());
    }
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(made_, GetParam() == WidthsAsked::OfAnInstanceMade ? 1 : 0);
    EXPECT_EQ(expected[expected.size() - 5], 0);  // the QR Code too long
    const std::string threadPdf = FileBytes(page.Save("thread.pdf"));
    ASSERT_GT(alonePdf.size(), 1000u);
    EXPECT_TRUE(threadPdf == alonePdf);
}

// Stopped, the calls are made at once; started again, kept again.
TEST_P(WriterThreadCallsTest, CallsMadeAtOnceBetweenRunsFollowThoseKept)
{
    LibraryPage alone, page;
    ASSERT_TRUE(alone.Ready() && page.Ready());
    const std::vector<double> expected = ComposeSheets(alone.Calls(), WidthsASheet());
    alone.Calls().DPLNewPage();
    const std::vector<double> expectedAgain = ComposeSheets(alone.Calls(), WidthsASheet());
    const std::string alonePdf = FileBytes(alone.Save("alone.pdf"));

    WriterThreadCalls writer(std::make_unique<ForwardingPdfCalls>(page.Calls()), Widths(), MakeWidths());
    writer.Start();
    EXPECT_EQ(ComposeSheets(writer, WidthsASheet()), expected);
    writer.Stop();
    writer.DPLNewPage();
    writer.Start();
    EXPECT_EQ(ComposeSheets(writer, WidthsASheet()), expectedAgain);
    writer.Stop();
    EXPECT_TRUE(FileBytes(page.Save("thread.pdf")) == alonePdf);
}

std::string WidthsAskedName(const ::testing::TestParamInfo<WidthsAsked>& info)
{
    switch (info.param) {
    case WidthsAsked::OfTheLibrary:
        return "SharedLibrary";
    case WidthsAsked::OfAnInstanceGiven:
        return "OwnInstance";
    case WidthsAsked::OfAnInstanceMade:
        return "InstanceMadeMidway";
    }
    return "";
}

// A composition that asks a few widths makes no instance of its own: they
// are the library's.
TEST(WriterThreadCallsWidths, AFewWidthsMakeNoInstance)
{
    LibraryPage alone, page;
    ASSERT_TRUE(alone.Ready() && page.Ready());
    const std::vector<double> expected = ComposeSheets(alone.Calls());
    int made = 0;
    WriterThreadCalls writer(std::make_unique<ForwardingPdfCalls>(page.Calls()), nullptr, [&made] {
        ++made;
        return std::unique_ptr<PdfCalls>();
    });
    writer.Start();
    EXPECT_EQ(ComposeSheets(writer), expected);
    writer.Stop();
    EXPECT_EQ(made, 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, WriterThreadCallsTest,
                         ::testing::Values(WidthsAsked::OfTheLibrary, WidthsAsked::OfAnInstanceGiven,
                                           WidthsAsked::OfAnInstanceMade),
                         WidthsAskedName);

}  // namespace
