// The generator's hold on the PDF library: one module and one instance for
// the length of a run.

#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/LibraryPdfCalls.h"
#include "pdf/run/OutputRunState.h"
#include "workspace/Workspace.h"

CPDFGenerator::CPDFGenerator(const std::filesystem::path& libraryPath, OrvexDoc_struct& doc)
    : library_(std::make_unique<platform::PdfLibrary>(libraryPath)),
      libraryCalls_(std::make_unique<LibraryPdfCalls>(library_->Functions(), library_->Instance())),
      shifted_(*libraryCalls_, run),
      pdf_(shifted_),
      doc_(&doc)
{
    LibraryIncomplete = !library_->IsComplete();
}

// The calls are dropped before the library they forward to.
CPDFGenerator::~CPDFGenerator()
{
    outputRun_.reset();
    libraryCalls_.reset();
    library_.reset();
}

std::vector<std::string> CPDFGenerator::MissingLibraryFunctions() const
{
    return library_ ? library_->MissingFunctions() : std::vector<std::string>{};
}

int32_t CPDFGenerator::LibraryInstance() const { return library_ ? library_->Instance() : 0; }

const platform::PdfFunctions& CPDFGenerator::LibraryFunctions() const { return library_->Functions(); }

void CPDFGenerator::OutputRunDeleter::operator()(OutputRunState* state) const { delete state; }

OutputRunState& CPDFGenerator::OutputRun()
{
    if (!outputRun_) {
        Workspace* workspace = GetWorkspace();
        outputRun_.reset(new OutputRunState(LibraryFunctions(), LibraryInstance(), *workspace));
    }
    return *outputRun_;
}

int32_t CPDFGenerator::ComposeOrder(OCArray<s_FormArrayElements>& order, int formIndex)
{
    return composePage ? composePage(order, formIndex) : ComposePage(order, formIndex);
}
