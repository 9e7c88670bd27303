/*
 * StartDocument appends a Job and returns a document that knows the printer and the index of that
 * job. StartPage gives the document a fresh surface, EndPage copies that surface's calls into the
 * job, and Finish sets its flag. The printer must outlive its documents, since they write into its
 * list.
 */
#pragma once

// A printer that keeps what each job drew, page by page, through recording
// device contexts of a 300-dpi page.

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/printer/PagePrinter.h"

namespace testing_printer {

class RecordingPrinter final : public platform::PagePrinter {
public:
    struct Job {
        platform::PrintPaper paper;
        std::string title;
        std::vector<std::vector<platform::DrawCall>> pages;
        bool finished = false;
    };

    bool refuse = false;  // StartDocument gives nothing
    std::vector<Job> jobs;

    std::unique_ptr<platform::PrintedDocument> StartDocument(const platform::PrintPaper& paper,
                                                             const std::string& title) override
    {
        if (refuse)
            return nullptr;
        jobs.push_back(Job{paper, title, {}, false});
        // The document gets an index, not a pointer, because a later push_back may move the jobs
        // in memory.
        return std::make_unique<Document>(*this, jobs.size() - 1);
    }

private:
    class Document final : public platform::PrintedDocument {
    public:
        Document(RecordingPrinter& printer, size_t job) : printer_(printer), job_(job) {}
        CDC* StartPage() override
        {
            platform::DeviceCaps caps;
            caps.dpiX = caps.dpiY = 300;
            // 8.5 by 11 inches at 300 dpi: 2550 by 3300 pixels.
            caps.width = 2550;
            caps.height = 3300;
            surface_ = std::make_shared<platform::RecordingSurface>(caps);
            dc_ = std::make_unique<CDC>(surface_);
            return dc_.get();
        }
        bool EndPage() override
        {
            // Needs an earlier StartPage, which sets surface_. A page that is never ended leaves
            // nothing in the job.
            printer_.jobs[job_].pages.push_back(surface_->Calls());
            // The pointer that StartPage returned is invalid from here on.
            dc_.reset();
            return true;
        }
        bool Finish() override
        {
            printer_.jobs[job_].finished = true;
            return true;
        }

    private:
        RecordingPrinter& printer_;
        size_t job_;
        std::shared_ptr<platform::RecordingSurface> surface_;
        std::unique_ptr<CDC> dc_;
    };
};

}  // namespace testing_printer
