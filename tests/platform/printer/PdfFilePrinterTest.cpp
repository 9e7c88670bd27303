/*
 * Prints small documents to a PDF file through the printer class and judges the result with
 * outside command-line tools, not with the code that wrote it. The fixture owns one temporary
 * file: Print writes it, the tests then read its page count, page size, syntax and rendered
 * pixels, and the destructor removes it. A last case checks that an unwritable path gives no job.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/printer/PdfFilePrinter.h"

namespace {

std::string RunCommand(const std::string& command)
{
    std::string out;
    // Closes the pipe on every return; the deleter is not run for a null pipe. Only standard
    // output is read, hence the 2>&1 in commands whose errors matter.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    while (const size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), got);
    return out;
}

class PdfFilePrinting : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side from sharing a file.
    PdfFilePrinting()
        : file_(std::filesystem::temp_directory_path() / ("torvanis-print-" + std::to_string(::getpid()) + ".pdf"))
    {
    }
    ~PdfFilePrinting() override { std::filesystem::remove(file_); }

    // Prints `pages` pages, each with a black square of an inch at an inch in.
    bool Print(const platform::PrintPaper& paper, int pages)
    {
        // Declared before the job, so the job is destroyed first on every return.
        platform::PdfFilePrinter printer(file_);
        auto job = printer.StartDocument(paper, "card");
        if (!job)
            return false;
        for (int i = 0; i < pages; ++i) {
            CDC* dc = job->StartPage();
            if (!dc)
                return false;
            CBrush black(RGB(0, 0, 0));
            // At 300 units to the inch, this spans one to two inches from the left and top edges.
            const CRect square(300, 300, 600, 600);
            dc->FillRect(&square, &black);
            if (!job->EndPage())
                return false;
        }
        return job->Finish();
    }

    std::string Info() const { return RunCommand("pdfinfo '" + file_.string() + "' 2>&1"); }

    std::filesystem::path file_;
};

TEST_F(PdfFilePrinting, PagesComeOutOnThePaperAsked)
{
    struct Case {
        const char* name;
        platform::PrintPaper paper;
        const char* size;
    } const cases[] = {
        {"letter", {.portrait = true, .paperCode = 1}, "612 x 792 pts"},
        {"A4 landscape", {.portrait = false, .paperCode = 9}, "842 x 595 pts"},
        // 3.5 by 2 inches given in tenths of a millimetre.
        {"custom card", {.portrait = true, .paperCode = 0, .widthTenthsMm = 889, .lengthTenthsMm = 508}, "252 x 144 pts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Print(c.paper, 2));
        const std::string info = Info();
        EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
        EXPECT_NE(info.find(c.size), std::string::npos) << info;
        EXPECT_NE(RunCommand("qpdf --check '" + file_.string() + "' 2>&1").find("No syntax or stream encoding errors"),
                  std::string::npos);
    }
}

TEST_F(PdfFilePrinting, WhatWasDrawnIsOnThePage)
{
    ASSERT_TRUE(Print({.portrait = true, .paperCode = 1}, 1));
    // At 10 dpi the square covers pixels 10 to 19; the rest stays white.
    const std::string pixels =
        RunCommand("pdftoppm -r 10 -gray -f 1 -l 1 '" + file_.string() + "' | tail -c " + std::to_string(85 * 110));
    ASSERT_EQ(pixels.size(), 85u * 110u);
    // Rows follow one another from the top: pixel (15, 15) is byte 15 * 85 + 15 = 1290.
    const auto at = [&](int x, int y) { return static_cast<unsigned char>(pixels[static_cast<size_t>(y * 85 + x)]); };
    // The limits leave room for rendering differences. The points lie inside the square, far from
    // it, and in the margin before it.
    EXPECT_LT(at(15, 15), 64);
    EXPECT_GT(at(40, 60), 200);
    EXPECT_GT(at(5, 5), 200);
}

TEST_F(PdfFilePrinting, AFileThatCannotBeWrittenGivesNoJob)
{
    platform::PdfFilePrinter printer("/nonexistent-folder/out.pdf");
    EXPECT_EQ(printer.StartDocument({}, "card"), nullptr);
}

}  // namespace
