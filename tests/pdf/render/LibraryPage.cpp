/*
 * Opens the real PDF module on a letter page, saves what a test draws through it and reads the
 * file back with qpdf and pdftoppm. A test draws through the call table first, then saves, and
 * passes the returned path to the check, the content reader or the renderer. The last two write
 * their own files into the same scratch folder. That folder normally goes with the object, so
 * saved paths must not be used after it. All tools run through one shell helper that collects
 * their output.
 */
#include "LibraryPage.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>

#include "platform/text/Utf.h"
#include "TestPaths.h"

namespace {

// Quoting protects spaces and shell characters, provided the path holds no single quote itself.
std::string QuotePath(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

int RunRenderCommand(const std::string& command, std::string& output)
{
    output.clear();
    // Error text is merged into the output. In a pipeline the redirection covers just the last
    // command.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), read);
    const int status = pclose(pipe);
    // A command ended by a signal gives -1, as does a pipe that cannot be opened; otherwise the
    // result is the exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

LibraryPage::LibraryPage() : library_(std::make_unique<platform::PdfLibrary>(testpaths::PdfModulePath()))
{
    calls_ = std::make_unique<LibraryPdfCalls>(library_->Functions(), library_->Instance());
    std::random_device random;
    scratch_ = std::filesystem::temp_directory_path() / ("torvanis-render-" + std::to_string(random()));
    std::filesystem::create_directories(scratch_);
    // Without a loaded module no call may go through its functions, so tests assert Ready() before
    // drawing.
    if (Ready()) {
        calls_->DPLSetPageDimensions(612, 792);
        // Puts the origin at the top left, so y grows downwards as in the rendered pixels.
        calls_->DPLSetOrigin(1);
    }
}

LibraryPage::~LibraryPage()
{
    // The call table was built from the library's functions and instance, so it goes first.
    calls_.reset();
    library_.reset();
    // Set to look at the files a failing test wrote.
    if (std::getenv("TORVANIS_KEEP_TEST_FILES") != nullptr)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

std::filesystem::path LibraryPage::Save(const std::string& name)
{
    const auto path = scratch_ / name;
    const auto& f = library_->Functions();
    // Failure is reported as an empty path, which callers must test before using it.
    if (f.DPLSaveToFile(library_->Instance(), platform::Utf8ToUtf16(path.string()).c_str()) != 1)
        return {};
    return path;
}

int LibraryPage::Check(const std::filesystem::path& pdf) const
{
    std::string output;
    // qpdf also exits with a non-zero code for mere warnings, so a result of 0 rules those out
    // too.
    return RunRenderCommand("qpdf --check " + QuotePath(pdf), output);
}

std::vector<std::string> LibraryPage::ContentLines(const std::filesystem::path& pdf) const
{
    // qpdf's QDF form keeps each page's content stream uncompressed after a
    // "%% Contents for page N" comment.
    const auto qdf = scratch_ / (pdf.stem().string() + "-qdf.pdf");
    std::string output;
    RunRenderCommand("qpdf --qdf --object-streams=disable " + QuotePath(pdf) + " " + QuotePath(qdf), output);
    std::ifstream in(qdf, std::ios::binary);
    std::vector<std::string> lines;
    // The object's header lines after the page comment are skipped until "stream", and reading
    // stops at "endstream", so only the first page is returned. A file that could not be written
    // gives an empty list.
    bool inContents = false, inStream = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("%% Contents for page 1", 0) == 0)
            inContents = true;
        else if (inContents && !inStream && line == "stream")
            inStream = true;
        else if (inStream && line == "endstream")
            break;
        else if (inStream)
            lines.push_back(line);
    }
    return lines;
}

LibraryPage::Pixels LibraryPage::Render(const std::filesystem::path& pdf) const
{
    const auto base = scratch_ / (pdf.stem().string() + "-page");
    std::string output;
    // At 72 dpi one pixel is one point, so tests can probe at page coordinates.
    RunRenderCommand("pdftoppm -r 72 -gray -singlefile " + QuotePath(pdf) + " " + QuotePath(base), output);
    Pixels pixels;
    std::ifstream in(base.string() + ".pgm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> pixels.width >> pixels.height >> maxValue;
    // Exactly one whitespace byte separates the header from the pixels. Skipping more could
    // swallow pixel values that look like whitespace.
    in.get();
    pixels.grey.resize(static_cast<size_t>(pixels.width) * pixels.height);
    in.read(reinterpret_cast<char*>(pixels.grey.data()), static_cast<std::streamsize>(pixels.grey.size()));
    // A missing file, another format or a short read all give an empty result, which callers
    // detect by its width.
    if (magic != "P5" || !in)
        pixels = {};
    return pixels;
}
