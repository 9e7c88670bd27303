// The generator's hold on the PDF library: one module and one instance for
// the length of a run.

#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/LibraryPdfCalls.h"
#include "pdf/render/WriterThreadCalls.h"
#include "pdf/run/OutputRunState.h"
#include "workspace/Workspace.h"

namespace {

// TODO(pdf/run): the writer thread is off: its composing side asks the
// library for every text's width (two a card) under the lock the writer
// takes for each call and holds through a new page's flush, and those waits
// cost more than the writing it takes off the run. On once the widths come
// from a second library instance of the composing side's own: every font
// added to the run's library added there too (ids mapped), kerning pairs
// set there too, and the text choices applied there from the writer's noted
// state at each start.
constexpr bool kGeneratorWriterThread = false;

std::unique_ptr<PdfCalls> GeneratorLibraryCalls(const platform::PdfLibrary& library)
{
    auto calls = std::make_unique<LibraryPdfCalls>(library.Functions(), library.Instance());
    if (!kGeneratorWriterThread)
        return calls;
    return std::make_unique<WriterThreadCalls>(std::move(calls));
}

}  // namespace

CPDFGenerator::CPDFGenerator(const std::filesystem::path& libraryPath, OrvexDoc_struct& doc)
    : library_(std::make_unique<platform::PdfLibrary>(libraryPath)),
      libraryCalls_(GeneratorLibraryCalls(*library_)),
      runWriter_(dynamic_cast<WriterThreadCalls*>(libraryCalls_.get())),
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

const platform::PdfFunctions& CPDFGenerator::LibraryFunctions() const
{
    // Whoever calls the library itself must find every call made before.
    if (runWriter_ != nullptr)
        runWriter_->Stop();
    return library_->Functions();
}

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
