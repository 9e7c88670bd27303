/*
 * Gives each PDF test a loaded library and a scratch directory of its own, runs command-line tools
 * on the files it saves, and can hold a thread to one core. SetUp must have loaded the library
 * before the saving helpers are used, as they all go through Save, which writes into the scratch
 * directory. SavedUncompressed passes that file on to qpdf by way of Quote and RunCommand.
 * OneCoreScope stands apart from the fixture and keeps the earlier affinity mask from its
 * constructor to its destructor.
 */
#include "PdfTestSupport.h"

#include <array>
#include <cstring>
#include <sched.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/text/Utf.h"
#include "TestPaths.h"

namespace pdftest {

std::filesystem::path ModulePath() { return testpaths::PdfModulePath(); }

CommandResult RunCommand(const std::string& command)
{
    CommandResult result;
    // Error output joins the captured text, so a failed tool's message reaches the assertions that
    // print it.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    // An exit code of 3 gives 3; a command ended by a signal has no exit code and gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

void PdfLibraryTest::SetUp()
{
    library_ = std::make_unique<platform::PdfLibrary>(ModulePath());
    ASSERT_TRUE(library_->IsComplete()) << library_->LoadError();
    ASSERT_GT(lib(), 0);
    std::random_device random;
    scratch_ = std::filesystem::temp_directory_path() / ("torvanis-pdflib-" + std::to_string(random()));
    std::filesystem::create_directories(scratch_);
}

void PdfLibraryTest::TearDown()
{
    library_.reset();
    // Set to look at the files a failing test wrote.
    if (std::getenv("TORVANIS_KEEP_TEST_FILES") != nullptr)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

std::filesystem::path PdfLibraryTest::Save(const std::string& name)
{
    const auto path = Scratch(name);
    EXPECT_EQ(f().DPLSaveToFile(lib(), platform::Utf8ToUtf16(path.string()).c_str()), 1);
    return path;
}

std::string PdfLibraryTest::SavedUncompressed(const std::string& name)
{
    const auto plain = Scratch("uncompressed-" + name);
    // Object streams are turned off so that objects can be searched as text. Any exit code but 0,
    // qpdf's 3 for warnings included, gives an empty string.
    const CommandResult made =
        RunCommand("qpdf --stream-data=uncompress --object-streams=disable " + Quote(Save(name)) + " " + Quote(plain));
    EXPECT_EQ(made.status, 0) << made.output;
    if (made.status != 0)
        return {};
    std::ifstream in(plain, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The new document stays selected until Save has written it; the previous one is selected again
// before the new one is removed.
std::filesystem::path PdfLibraryTest::MakeSourcePdf(const std::string& name, int pages, double width, double height)
{
    const int32_t previous = f().DPLSelectedDocument(lib());
    const int32_t document = f().DPLNewDocument(lib());
    f().DPLSetPageDimensions(lib(), width, height);
    const int32_t font = f().DPLAddStandardFont(lib(), 4);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            f().DPLNewPage(lib());
        f().DPLSelectFont(lib(), font);
        f().DPLSetTextSize(lib(), 12);
        f().DPLSetFillColor(lib(), 0.2, 0.6, 0.2);
        f().DPLDrawBox(lib(), 10, 10, width - 20, height - 20, 1);
        f().DPLDrawText(lib(), 20, 40, platform::Utf8ToUtf16("Source page " + std::to_string(page)).c_str());
    }
    const auto path = Save(name);
    f().DPLSelectDocument(lib(), previous);
    f().DPLRemoveDocument(lib(), document);
    return path;
}

// Counts the cores this thread may run on, not those of the machine; a mask that cannot be read
// answers false.
bool SeveralCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    return sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) >= 2;
}

// Keeps the lowest core of those allowed: with 2 and 3 allowed, only 2 stays. Threads started from
// this one afterwards inherit the mask.
OneCoreScope::OneCoreScope()
{
    static_assert(sizeof(cpu_set_t) == sizeof(all_));
    cpu_set_t all;
    CPU_ZERO(&all);
    if (sched_getaffinity(0, sizeof all, &all) != 0)
        return;
    std::memcpy(all_.data(), &all, sizeof all);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    // True only once the narrowing worked; otherwise the destructor has nothing to put back.
    restore_ = sched_setaffinity(0, sizeof one, &one) == 0;
}

OneCoreScope::~OneCoreScope()
{
    if (!restore_)
        return;
    cpu_set_t all;
    std::memcpy(&all, all_.data(), sizeof all);
    sched_setaffinity(0, sizeof all, &all);
}

}  // namespace pdftest
