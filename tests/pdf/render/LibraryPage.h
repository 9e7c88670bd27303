#pragma once
// One page drawn through the real PDF module as the output run loads it,
// saved into a scratch folder, and read back with independent tools: qpdf
// for the file's soundness and its uncompressed content stream, pdftoppm for
// pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pdf/render/LibraryPdfCalls.h"
#include "platform/pdflib/PdfLibrary.h"

class LibraryPage {
public:
    // A letter page with the origin at its top-left corner.
    LibraryPage();
    ~LibraryPage();

    bool Ready() const { return library_->IsComplete() && library_->Instance() > 0; }
    PdfCalls& Calls() { return *calls_; }
    // Saves the document; empty path on failure.
    std::filesystem::path Save(const std::string& name);
    // Exit status of `qpdf --check`.
    int Check(const std::filesystem::path& pdf) const;
    // The first page's content stream, uncompressed, one operator line each.
    std::vector<std::string> ContentLines(const std::filesystem::path& pdf) const;
    // The first page as 72-dpi grey pixels (one byte each, row by row).
    struct Pixels {
        int width = 0, height = 0;
        std::vector<uint8_t> grey;
        uint8_t At(int x, int y) const { return grey[static_cast<size_t>(y) * width + x]; }
    };
    Pixels Render(const std::filesystem::path& pdf) const;

private:
    std::unique_ptr<platform::PdfLibrary> library_;
    std::unique_ptr<LibraryPdfCalls> calls_;
    std::filesystem::path scratch_;
};

// Output of a shell command (stdout and stderr) and its exit status.
int RunRenderCommand(const std::string& command, std::string& output);
