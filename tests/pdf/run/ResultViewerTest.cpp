/*
 * Checks how a finished PDF is handed to a viewer program. View() passes ViewResultPdf a callback
 * that collects run errors and a flag that asks the run to stop. A missing file goes to both,
 * while a viewer that fails to start is shown on the UI host and leaves the run alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/CoreFixture.h"
#include "pdf/run/ResultViewer.h"
#include "platform/text/Utf.h"

namespace {

class ResultViewer : public CoreFixture {
protected:
    bool View(const CString& path, const PdfViewerCommand& viewer)
    {
        return ViewResultPdf(path, viewer, [this](const CString& text) { runErrors_.push_back(text); }, stopRun_);
    }

    CStringArray runErrors_;
    bool stopRun_ = false;
};

TEST_F(ResultViewer, AMissingFileStopsTheRunAndStartsNothing)
{
    // The flag and the list are reset for each path, so the second pass can't succeed on what the
    // first left behind.
    for (const CString& path : {CString(), WidePath("gone.pdf")}) {
        runErrors_.clear();
        stopRun_ = false;
        EXPECT_FALSE(View(path, DesktopPdfViewer()));
        ASSERT_EQ(runErrors_.size(), 1u);
        EXPECT_EQ(runErrors_[0], u"Unable to complete PDF viewing because file '" + path + u"' could not be found");
        EXPECT_TRUE(stopRun_);
    }
}

TEST_F(ResultViewer, TheFileIsOneArgumentWhateverItsName)
{
    // The "viewer" is the shell, and the "PDF" a script that writes down the
    // name it was started under: blanks and quotes arrive untouched.
    const std::string name = "My \"best\" cards \\.pdf";
    const auto marker = folder_ / "seen.txt";
    std::ofstream(folder_ / name) << "printf '%s' \"$0\" > '" << marker.string() << "'\n";
    EXPECT_TRUE(View(WidePath(name), {u"sh", u"sh"}));
    // The viewer may still be working when View returns, so the test waits up to 200 * 25 ms = 5
    // s. If the marker does not appear, the comparison with the path fails.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(marker);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Path(name));
    EXPECT_TRUE(runErrors_.empty());
    EXPECT_FALSE(stopRun_);
}

TEST_F(ResultViewer, AViewerThatCannotStartIsShownAndAnEmptyOneIsSilent)
{
    std::ofstream(folder_ / "a.pdf") << "%PDF";
    EXPECT_FALSE(View(WidePath("a.pdf"), {u"", u""}));
    EXPECT_TRUE(host_.shown.empty());
    EXPECT_FALSE(View(WidePath("a.pdf"), {u"/no/such/viewer", u"viewer"}));
    ASSERT_EQ(host_.shown.size(), 1u);
    const std::string text = platform::Utf16ToUtf8(host_.shown[0].text);
    // The first command field is the program to start, the second the name shown to the user. The
    // reason between the code and the next line is not compared.
    EXPECT_EQ(text.rfind("Program 'viewer' unable to start(-1); ", 0), 0u) << text;
    EXPECT_NE(text.find("\nTask attempted to start with following command:\n/no/such/viewer viewer " + Path("a.pdf")),
              std::string::npos)
        << text;
    EXPECT_FALSE(stopRun_);
}

}  // namespace
