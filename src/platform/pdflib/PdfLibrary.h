#pragma once
// The loaded PDF library of one output run: opens the module by file name,
// binds its functions by name and creates one library instance; the
// destructor releases the instance and unloads the module.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pdflib/PdfFunctions.h"

namespace platform {

class PdfLibrary {
public:
    // File name of the module, as installed beside the program.
    static constexpr char kFileName[] = "libtorvanis-pdf.so";

    // Never throws: a module that cannot be opened leaves the library
    // incomplete with nothing bound and no instance.
    explicit PdfLibrary(const std::filesystem::path& modulePath);
    ~PdfLibrary();
    PdfLibrary(const PdfLibrary&) = delete;
    PdfLibrary& operator=(const PdfLibrary&) = delete;

    // False when the module could not be opened or lacks any function.
    bool IsComplete() const { return complete_; }
    bool IsLoaded() const { return module_ != nullptr; }
    // The instance every call passes first; 0 when none was made.
    int32_t Instance() const { return instance_; }
    const PdfFunctions& Functions() const { return functions_; }
    const std::vector<std::string>& MissingFunctions() const { return missing_; }
    // The loader's message when the module could not be opened.
    const std::string& LoadError() const { return loadError_; }

private:
    void* module_ = nullptr;
    PdfFunctions functions_;
    std::vector<std::string> missing_;
    std::string loadError_;
    int32_t instance_ = 0;
    bool complete_ = false;
};

}  // namespace platform
