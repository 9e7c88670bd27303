/*
 * Lists the CUPS destinations, and sends raw jobs to them, through a table of calls that is either
 * given to the spooler or taken from SystemCups. StartRawJob and Details fetch a fresh destination
 * list, look the queue up in it and free the list when they return. A started job talks to the
 * server by itself: bytes go through Write, then Finish closes the document, and the destructor
 * cancels a job that was never finished.
 */
#include "platform/printer/CupsSpooler.h"

#include "platform/printer/CupsLibrary.h"
#include "platform/printer/PrinterSelectionBlocks.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <span>

namespace platform {

namespace {

// The queues of the default server; none without CUPS.
class Destinations {
public:
    explicit Destinations(const CupsCalls* cups)
        : cups_(cups), count_(cups ? cups->getDests2(CUPS_HTTP_DEFAULT, &dests_) : 0)
    {
    }
    ~Destinations()
    {
        if (cups_)
            cups_->freeDests(count_, dests_);
    }
    // A copy would free the same destination array twice.
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    std::span<const cups_dest_t> All() const { return {dests_, static_cast<std::size_t>(count_)}; }

private:
    const CupsCalls* cups_;
    // Must stay declared before count_: members are initialized in this order, and getDests2
    // stores the array here while count_ is being set. The other way round, the null initializer
    // would wipe the pointer.
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
};

class CupsRawJob final : public RawPrintJob {
public:
    CupsRawJob(const CupsCalls& cups, std::string queue, int id) : cups_(cups), queue_(std::move(queue)), id_(id) {}
    ~CupsRawJob() override {
        if (!finished_) cups_.cancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), id_, 0);
    }

    bool Write(std::span<const std::uint8_t> bytes) override {
        return cups_.writeRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(bytes.data()), bytes.size()) ==
               HTTP_STATUS_CONTINUE;
    }

    bool Finish() override {
        // Set before the call, so the destructor does not cancel a job once its finish was
        // attempted, even if the server refused it.
        finished_ = true;
        // The successful IPP statuses come first in the numbering and this is the highest of them,
        // so a larger value is an error.
        return cups_.finishDocument(CUPS_HTTP_DEFAULT, queue_.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    }

private:
    const CupsCalls& cups_;
    std::string queue_;
    int id_;
    bool finished_ = false;
};

}  // namespace

// An empty optional means the system's CUPS; an optional holding null means no CUPS at all, and
// must not fall back to the system.
const CupsCalls* CupsSpooler::Cups() const { return calls_ ? *calls_ : SystemCups(); }

std::vector<std::string> CupsSpooler::QueueNames() {
    std::vector<std::string> names;
    for (const auto& dest : Destinations(Cups()).All())
        if (!dest.instance) names.emplace_back(dest.name);
    return names;
}

std::optional<std::string> CupsSpooler::DefaultQueue() {
    for (const auto& dest : Destinations(Cups()).All())
        if (dest.is_default) return std::string(dest.name);
    return std::nullopt;
}

std::unique_ptr<RawPrintJob> CupsSpooler::StartRawJob(const std::string& queue, const std::string& title) {
    const CupsCalls* const cups = Cups();
    const Destinations dests(cups);
    const auto all = dests.All();
    // An entry with an instance is a saved set of options for a queue, not a queue of its own.
    // Without CUPS the list is empty, so this return also keeps the null table from being used
    // below.
    if (std::none_of(all.begin(), all.end(), [&](const cups_dest_t& d) { return !d.instance && queue == d.name; }))
        return nullptr;
    const int id = cups->createJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
    if (id == 0) return nullptr;
    // The job object exists before the document starts, so that the early return below destroys it
    // and thereby cancels the job already created on the server.
    auto job = std::make_unique<CupsRawJob>(*cups, queue, id);
    // One document, the last of the job.
    if (cups->startDocument(CUPS_HTTP_DEFAULT, queue.c_str(), id, title.c_str(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE)
        return nullptr;  // the job is cancelled
    return job;
}

std::optional<PrinterDetails> CupsSpooler::Details(const std::string& queue) {
    const CupsCalls* const cups = Cups();
    const Destinations dests(cups);
    for (const auto& dest : dests.All()) {
        if (dest.instance || queue != dest.name) continue;
        // An option the queue does not have comes back as null and becomes an empty string. The
        // table is used only inside the loop, which has no turns when CUPS is absent.
        const auto option = [&dest, cups](const char* name) {
            const char* value = cups->getOption(name, dest.num_options, dest.options);
            return std::string(value ? value : "");
        };
        // CUPS keeps a queue's defaults as options, so every queue has a mode.
        return PrinterDetails{option("printer-make-and-model"), option("device-uri"),
                              MakeDefaultDevMode(Utf8ToUtf16(queue))};
    }
    return std::nullopt;
}

}  // namespace platform
