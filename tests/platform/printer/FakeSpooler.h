/*
 * Keeps a print spooler in memory, so printing code can run against chosen queues and chosen
 * failures. A test sets the public fields, lets the code under test open a job and write blocks,
 * then reads the outcome from the job list. Each job handed out writes into its entry there
 * through a reference to the spooler, even on destruction, so the spooler must outlive it.
 */
#pragma once

#include "platform/printer/PrintSpoolerPort.h"

#include <algorithm>
#include <map>

namespace testing_printer {

// Queues held in memory; every job started is recorded with its blocks.
class FakeSpooler final : public platform::PrintSpoolerPort {
public:
    struct Job {
        std::string queue;
        std::string title;
        std::vector<std::size_t> blocks;
        std::vector<std::uint8_t> bytes;
        bool finished = false;
        bool cancelled = false;
    };

    std::vector<std::string> queues{"Office", "Labels"};
    std::optional<std::string> defaultQueue = "Office";
    int failWriteAt = -1;  // index of the block the spooler refuses
    bool failFinish = false;
    std::vector<Job> jobs;
    // Queues without their own default settings.
    std::vector<std::string> withoutDefaults;

    std::optional<platform::PrinterDetails> Details(const std::string& queue) override {
        if (std::find(queues.begin(), queues.end(), queue) == queues.end()) return std::nullopt;
        platform::PrinterDetails details{queue + " Driver", "usb://" + queue, std::nullopt};
        if (std::find(withoutDefaults.begin(), withoutDefaults.end(), queue) == withoutDefaults.end()) {
            // A driver's own mode: the fixed part and private bytes after it.
            std::vector<std::uint8_t> mode(300, 0);
            // Bytes run 1 to 251 and start over (index 250 gives 251, index 251 gives 1), so none
            // is zero and a cut or zeroed tail shows.
            for (std::size_t i = 0; i < mode.size(); ++i) mode[i] = static_cast<std::uint8_t>(i % 251 + 1);
            details.defaultDevMode = mode;
        }
        return details;
    }

    std::vector<std::string> QueueNames() override { return queues; }
    std::optional<std::string> DefaultQueue() override { return defaultQueue; }

    std::unique_ptr<platform::RawPrintJob> StartRawJob(const std::string& queue, const std::string& title) override {
        if (std::find(queues.begin(), queues.end(), queue) == queues.end()) return nullptr;
        jobs.push_back({queue, title, {}, {}, false, false});
        // The job gets an index, not a pointer, because a later push_back may move the records;
        // entries must not be removed while a job lives.
        return std::make_unique<FakeJob>(*this, jobs.size() - 1);
    }

private:
    class FakeJob final : public platform::RawPrintJob {
    public:
        FakeJob(FakeSpooler& spooler, std::size_t index) : spooler_(spooler), index_(index) {}
        ~FakeJob() override {
            // A job dropped before Finish counts as cancelled.
            if (!Record().finished) Record().cancelled = true;
        }
        bool Write(std::span<const std::uint8_t> bytes) override {
            // With failWriteAt 2, blocks 0 and 1 are kept and the third is refused. A refused
            // block is not recorded, so the count stays and repeated writes fail too; -1 matches
            // no count.
            if (static_cast<int>(Record().blocks.size()) == spooler_.failWriteAt) return false;
            Record().blocks.push_back(bytes.size());
            Record().bytes.insert(Record().bytes.end(), bytes.begin(), bytes.end());
            return true;
        }
        bool Finish() override {
            // Set even when failFinish makes the call report failure, so such a job is not also
            // marked cancelled.
            Record().finished = true;
            return !spooler_.failFinish;
        }

    private:
        Job& Record() { return spooler_.jobs[index_]; }
        FakeSpooler& spooler_;
        std::size_t index_;
    };
};

}  // namespace testing_printer
