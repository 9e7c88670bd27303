// The generator's hold on the PDF library: one module and one instance for
// the length of a run.

#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/LibraryPdfCalls.h"

CPDFGenerator::CPDFGenerator(const std::filesystem::path& libraryPath, OrvexDoc_struct& doc)
    : library_(std::make_unique<platform::PdfLibrary>(libraryPath)),
      libraryCalls_(std::make_unique<LibraryPdfCalls>(library_->Functions(), library_->Instance())),
      pdf_(*libraryCalls_),
      doc_(&doc)
{
    LibraryIncomplete = !library_->IsComplete();
}

// The calls are dropped before the library they forward to.
CPDFGenerator::~CPDFGenerator()
{
    libraryCalls_.reset();
    library_.reset();
}

std::vector<std::string> CPDFGenerator::MissingLibraryFunctions() const
{
    return library_ ? library_->MissingFunctions() : std::vector<std::string>{};
}

int32_t CPDFGenerator::LibraryInstance() const { return library_ ? library_->Instance() : 0; }
