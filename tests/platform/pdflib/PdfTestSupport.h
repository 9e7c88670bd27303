#pragma once
// Shared by the PDF library tests: the library loaded as the output run loads
// it, a scratch folder, and the independent readers that check the files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/pdflib/PdfLibrary.h"

namespace pdftest {

std::filesystem::path ModulePath();

// Output of a shell command (stdout and stderr), and its exit status.
struct CommandResult {
    int status = -1;
    std::string output;
};
CommandResult RunCommand(const std::string& command);

std::string Quote(const std::filesystem::path& path);

// The cores this thread may run on are more than one: the library has workers.
bool SeveralCores();
// While it lives, the thread runs on its first core only, so that the
// library makes every call at once.
class OneCoreScope {
public:
    OneCoreScope();
    ~OneCoreScope();
    OneCoreScope(const OneCoreScope&) = delete;
    OneCoreScope& operator=(const OneCoreScope&) = delete;

private:
    std::array<unsigned char, 128> all_{};  // the thread's cores before, as the system keeps them
    bool restore_ = false;
};

class PdfLibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const platform::PdfFunctions& f() const { return library_->Functions(); }
    int32_t lib() const { return library_->Instance(); }
    std::filesystem::path Scratch(const std::string& name) const { return scratch_ / name; }
    // Saves the selected document and fails the test when it cannot.
    std::filesystem::path Save(const std::string& name);
    // Saves the selected document and gives its text with every stream
    // uncompressed (by qpdf, a reader not ours); empty, and the test failed,
    // when it cannot.
    std::string SavedUncompressed(const std::string& name);
    // A small PDF of its own: `pages` pages of the given size, each with a
    // line of text "Source page N"; the instance's selection is kept.
    std::filesystem::path MakeSourcePdf(const std::string& name, int pages, double width, double height);

    std::unique_ptr<platform::PdfLibrary> library_;
    std::filesystem::path scratch_;
};

}  // namespace pdftest
