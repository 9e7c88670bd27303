/*
 * Checks how output files get their names: numbered names where none is given, parts split by
 * number, and parts named from the data. Names are built from a resolved path, the naming state
 * and the counter for undefined names, and both of these carry over from call to call. The
 * data-driven rule also looks at the disk, where a file's modification time against the run's
 * start tells whether this run made it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "pdf/run/OutputFileNames.h"
#include "platform/text/Utf.h"

namespace {

using Clock = std::filesystem::file_time_type::clock;

// A scratch folder whose files are "of an earlier run" or "of this run" by
// their modification times against the run's start.
class OutputFileNames : public ::testing::Test {
protected:
    // The random folder name keeps test processes that run at the same time apart. The run's start
    // is the mark against which Make sets the file times.
    OutputFileNames()
    {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("torvanis-names-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        naming_.runStart = Clock::now();
    }
    ~OutputFileNames() override
    {
        // The overload with an error code does not throw when the removal fails, which matters in
        // a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    enum class Age { EarlierRun, ThisRun };
    void Make(const std::string& name, Age age) const
    {
        const auto path = folder_ / name;
        std::ofstream(path) << "%PDF";
        // The stream above is a temporary and is closed by now, so no later write can change the
        // time set here. Five seconds after or two hours before the start leaves no doubt about
        // the side, even with coarse file times.
        std::filesystem::last_write_time(
            path, naming_.runStart + (age == Age::ThisRun ? std::chrono::seconds(5) : -std::chrono::hours(2)));
    }
    CString In(const std::string& name) const { return platform::Utf8ToUtf16((folder_ / name).string()); }
    std::string Name(const CString& path) const
    {
        return std::filesystem::path(platform::Utf16ToUtf8(path)).filename().string();
    }

    std::filesystem::path folder_;
    OutputPartNaming naming_;
    uint16_t undefined_ = 0;
};

TEST_F(OutputFileNames, UndefinedNamesCountAndWrap)
{
    EXPECT_EQ(MakeUndefinedOutputName(u"/out/", false, undefined_), u"/out/Undefined_PDF_name00000");
    EXPECT_EQ(undefined_, 1);
    // Without a closing slash "out" counts as a file name and is replaced, so the result lies in
    // "/". The true adds the trailing dash.
    EXPECT_EQ(MakeUndefinedOutputName(u"/out", true, undefined_), u"/Undefined_PDF_name00001-");
    // The highest value of the 16-bit counter: it is still used in the name, and the next count
    // wraps to 0.
    undefined_ = 65535;
    EXPECT_EQ(MakeUndefinedOutputName(u"/out/x.pdf", false, undefined_), u"/out/Undefined_PDF_name65535");
    EXPECT_EQ(undefined_, 0);
}

TEST_F(OutputFileNames, SplitPartsAreNumberedWithoutLookingAtFiles)
{
    Make("Cards1.pdf", Age::ThisRun);
    const struct {
        std::u16string_view resolved;
        std::u16string_view expected;
    } cases[] = {
        {u"/out/Cards.pdf", u"/out/Cards1.pdf"},
        {u"/out/Cards.pdf", u"/out/Cards2.pdf"},
        {u"Report", u"Report3.pdf"},
        {u"Data.backup", u"Data.backup4.pdf"},  // more than 4 characters: no extension
        {u"/out/", u"/out/Undefined_PDF_name00007-5.pdf"},
    };
    undefined_ = 7;
    // One part counter runs through all rows, whatever the name, and ends at 5. Only the last row
    // has no file name, so it alone uses the undefined counter, which goes from 7 to 8.
    for (const auto& c : cases)
        EXPECT_EQ(NextSplitOutputName(c.resolved, naming_, undefined_), c.expected);
    EXPECT_EQ(naming_.partCounter, 5);
    EXPECT_EQ(undefined_, 8);
}

TEST_F(OutputFileNames, DataDrivenPartsNeverOverwriteThisRunsFiles)
{
    // After the first part a free bare name is used as it is. If this run made A.pdf, the numbers
    // are tried from 1; if an earlier run did, they start at 0. A number is passed over only when
    // its file is from this run, so a file left by an earlier run may be overwritten.
    const struct {
        const char* title;
        std::vector<std::pair<std::string, Age>> files;
        int32_t counter;
        std::string expected;
    } cases[] = {
        {"the first part takes the bare name", {{"A.pdf", Age::ThisRun}}, 0, "A.pdf"},
        {"a later part with no such file", {}, 3, "A.pdf"},
        {"A.pdf of this run, A1 free", {{"A.pdf", Age::ThisRun}}, 1, "A1.pdf"},
        {"A.pdf and A1.pdf of this run", {{"A.pdf", Age::ThisRun}, {"A1.pdf", Age::ThisRun}}, 2, "A2.pdf"},
        {"A1.pdf of an earlier run is reused", {{"A.pdf", Age::ThisRun}, {"A1.pdf", Age::EarlierRun}}, 2, "A1.pdf"},
        {"A.pdf of an earlier run", {{"A.pdf", Age::EarlierRun}}, 1, "A0.pdf"},
        {"A0.pdf already made by this run", {{"A.pdf", Age::EarlierRun}, {"A0.pdf", Age::ThisRun}}, 2, "A1.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each row starts with an empty folder, since a file left from the row before would change
        // the number found.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (const auto& [name, age] : c.files)
            Make(name, age);
        naming_.partCounter = c.counter;
        EXPECT_EQ(Name(NextDataDrivenOutputName(In("A"), naming_, undefined_)), c.expected);
        // The counter goes up by one for each part, whatever number the name received: a counter
        // of 2 can yield A1.pdf and then stands at 3.
        EXPECT_EQ(naming_.partCounter, c.counter + 1);
    }
}

TEST_F(OutputFileNames, AThousandPartsOfOneNameAllKeepTheirFiles)
{
    Make("A.pdf", Age::ThisRun);
    for (int n = 1; n <= 999; ++n)
        Make("A" + std::to_string(n) + ".pdf", Age::ThisRun);
    // Far below the numbers in use, which shows that the name comes from the search for a free
    // number and not from this counter. The search passes A999.pdf and goes on with four digits.
    naming_.partCounter = 5;
    EXPECT_EQ(Name(NextDataDrivenOutputName(In("A.pdf"), naming_, undefined_)), "A1000.pdf");
    EXPECT_EQ(naming_.partCounter, 6);
}

TEST_F(OutputFileNames, TheFirstDataDrivenPartKeepsItsResolvedName)
{
    EXPECT_EQ(Name(NextDataDrivenOutputName(In("Smith.pdf"), naming_, undefined_)), "Smith.pdf");
    EXPECT_EQ(naming_.firstPartName, In("Smith.pdf"));
    // A path that is only a folder gets an undefined name, here without the dash and part number
    // that a split part would carry.
    EXPECT_EQ(NextDataDrivenOutputName(u"/out/", naming_, undefined_), u"/out/Undefined_PDF_name00000.pdf");
}

}  // namespace
