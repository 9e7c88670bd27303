// The generator's hold on the PDF library: one module and one instance for
// the length of a run.

#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/LibraryPdfCalls.h"
#include "pdf/render/WriterThreadCalls.h"
#include "pdf/run/OutputRunState.h"
#include "workspace/Workspace.h"

namespace {

// The run's calls can be made by a writer thread while the next sheets are
// composed (see the record loop), with the composing side's text widths
// answered by a library instance of its own. False: every call made at once
// (for measuring one against the other).
constexpr bool kGeneratorWriterThread = true;

// Another instance of the module, which answers the composing side's text
// widths while the writer draws on the run's own.
class GeneratorWidthLibrary final : public PdfCalls {
public:
    explicit GeneratorWidthLibrary(const std::filesystem::path& path)
        : library_(std::make_unique<platform::PdfLibrary>(path)), calls_(library_->Functions(), library_->Instance())
    {
        // Its fonts need their widths alone.
        if (Ready())
            library_->Functions().DPLSetMeasureOnly(library_->Instance(), 1);
    }
    bool Ready() const { return library_->IsComplete() && library_->Instance() > 0; }

#define TORVANIS_GENERATOR_WIDTHS(result, name, parameters, arguments) \
    result name parameters override { return calls_.name arguments; }
    TORVANIS_PDF_RENDER_CALLS(TORVANIS_GENERATOR_WIDTHS)
#undef TORVANIS_GENERATOR_WIDTHS

private:
    std::unique_ptr<platform::PdfLibrary> library_;
    LibraryPdfCalls calls_;
};

std::unique_ptr<PdfCalls> GeneratorLibraryCalls(const platform::PdfLibrary& library, const std::filesystem::path& path)
{
    auto calls = std::make_unique<LibraryPdfCalls>(library.Functions(), library.Instance());
    // An incomplete module starts no run.
    if (!kGeneratorWriterThread || !library.IsComplete())
        return calls;
    // The composing side and each worker composing sheets measure with an
    // instance of their own, made when they first measure.
    auto makeWidths = [path]() -> std::unique_ptr<PdfCalls> {
        auto instance = std::make_unique<GeneratorWidthLibrary>(path);
        if (!instance->Ready())
            return nullptr;
        return instance;
    };
    return std::make_unique<WriterThreadCalls>(std::move(calls), nullptr, makeWidths);
}

}  // namespace

CPDFGenerator::CPDFGenerator(const std::filesystem::path& libraryPath, OrvexDoc_struct& doc)
    : library_(std::make_unique<platform::PdfLibrary>(libraryPath)),
      libraryCalls_(GeneratorLibraryCalls(*library_, libraryPath)),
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
    if (runState_ != nullptr)
        return *runState_;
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
