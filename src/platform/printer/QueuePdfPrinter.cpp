/*
 * Prints by way of a temporary PDF: StartDocument makes the file and wraps a PDF document over it,
 * pages pass straight through to that document, and Finish closes it and gives the file to the
 * submit function. The wrapper owns the file and deletes it when destroyed, whether or not it was
 * submitted. The submit function must therefore have taken what it needs from the file before the
 * document goes away.
 */
#include "platform/printer/QueuePdfPrinter.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/printer/CupsLibrary.h"
#include "platform/printer/CupsSpooler.h"
#include "platform/printer/PdfFilePrinter.h"

namespace platform {

namespace {

class QueuedPdfDocument final : public PrintedDocument {
public:
    QueuedPdfDocument(std::unique_ptr<PrintedDocument> pdf, std::filesystem::path file, PdfQueueSubmit submit,
                      std::string title)
        : pdf_(std::move(pdf)), file_(std::move(file)), submit_(std::move(submit)), title_(std::move(title))
    {
    }
    ~QueuedPdfDocument() override
    {
        // Dropping an unfinished PDF may still write to the file, so this comes before the
        // removal. The error code form of remove keeps a failure from throwing out of the
        // destructor.
        pdf_.reset();
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }

    CDC* StartPage() override { return pdf_ ? pdf_->StartPage() : nullptr; }
    bool EndPage() override { return pdf_ && pdf_->EndPage(); }
    bool Finish() override
    {
        if (!pdf_)
            return false;
        const bool written = pdf_->Finish();
        // The writer is gone before the file is submitted, so the queue reads a completed file. It
        // also makes a second Finish return false instead of submitting twice.
        pdf_.reset();
        return written && submit_(file_, title_);
    }

private:
    std::unique_ptr<PrintedDocument> pdf_;
    std::filesystem::path file_;
    PdfQueueSubmit submit_;
    std::string title_;
};

// A fresh, empty file of our own in the temporary folder.
std::filesystem::path MakeQueueFile()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "torvanis-print-XXXXXX.pdf").string();
    // The 4 is the length of ".pdf", which must follow the six X characters; the call replaces
    // those in place, so pattern then holds the real name.
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0)
        return {};
    ::close(fd);
    return pattern;
}

}  // namespace

bool SubmitPdfToDefaultCupsQueue(const std::filesystem::path& pdf, const std::string& title)
{
    const CupsCalls* const cups = SystemCups();
    const std::optional<std::string> queue = CupsSpooler(cups).DefaultQueue();
    // Without CUPS there is no default queue either, so the table is not null past this point. A
    // job number of 0 from printFile means failure.
    if (!queue)
        return false;
    return cups->printFile(queue->c_str(), pdf.c_str(), title.c_str(), 0, nullptr) > 0;
}

std::unique_ptr<PrintedDocument> QueuePdfPrinter::StartDocument(const PrintPaper& paper, const std::string& title)
{
    const std::filesystem::path file = MakeQueueFile();
    if (file.empty())
        return nullptr;
    std::unique_ptr<PrintedDocument> pdf = PdfFilePrinter(file).StartDocument(paper, title);
    // No wrapper exists yet to own the file, so it is removed here.
    if (!pdf) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return nullptr;
    }
    // The document gets its own copy of the submit function, so the printer can start further jobs
    // or be destroyed first.
    return std::make_unique<QueuedPdfDocument>(std::move(pdf), file, submit_, title);
}

}  // namespace platform
