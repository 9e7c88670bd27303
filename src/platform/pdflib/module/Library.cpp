#include "platform/pdflib/module/Library.h"

#include <array>
#include <atomic>
#include <mutex>

namespace pdfmodule {

Library::Library()
{
    if (mu_.valid())
        NewDocument();
}

Library::~Library()
{
    // Documents hold objects of the context: they go first.
    selectedDocument_ = nullptr;
    documents_.clear();
}

Document* Library::Selected() const { return selectedDocument_; }

Document* Library::Find(int32_t id) const
{
    auto found = documents_.find(id);
    return found == documents_.end() ? nullptr : found->second.get();
}

int32_t Library::Adopt(std::unique_ptr<Document> document)
{
    if (!document)
        return 0;
    document->SetOrigin(origin_);
    document->SetPrecision(precision_);
    const int32_t id = ids_.Next();
    selectedDocument_ = documents_.emplace(id, std::move(document)).first->second.get();
    selected_ = id;
    return id;
}

int32_t Library::NewDocument() { return Adopt(Document::CreateNew(mu_, ids_, workers_)); }

int32_t Library::LoadDocument(const std::string& path, const std::string& password)
{
    int32_t error = 0;
    auto document = Document::Open(mu_, ids_, workers_, path, password, error);
    if (!document) {
        lastError = error;
        return 0;
    }
    lastError = 0;
    return Adopt(std::move(document));
}

int32_t Library::SelectDocument(int32_t id)
{
    Document* document = Find(id);
    if (document == nullptr)
        return 0;
    selected_ = id;
    selectedDocument_ = document;
    return 1;
}

int32_t Library::RemoveDocument(int32_t id)
{
    auto found = documents_.find(id);
    if (found == documents_.end())
        return 0;
    for (auto& [other, document] : documents_)
        if (other != id)
            document->ForgetSource(*found->second);
    documents_.erase(found);
    if (selected_ == id) {
        selectedDocument_ = nullptr;
        // The instance always has a selected document to work on.
        if (documents_.empty()) {
            NewDocument();
        } else {
            selected_ = documents_.begin()->first;
            selectedDocument_ = documents_.begin()->second.get();
        }
    }
    return 1;
}

int32_t Library::SetOrigin(int32_t origin)
{
    origin_ = origin == 1 ? 1 : 0;
    for (auto& [id, document] : documents_)
        document->SetOrigin(origin_);
    return 1;
}

int32_t Library::SetPrecision(int32_t digits)
{
    precision_ = digits;
    for (auto& [id, document] : documents_)
        document->SetPrecision(digits);
    return 1;
}

namespace {
struct InstanceTable {
    std::mutex mutex;
    std::map<int32_t, std::unique_ptr<Library>> libraries;
    int32_t next = 1;
};

// Counts the instances released: an instance a thread found before stays
// valid while it holds still. Apart from the table, so that a lookup that
// finds its instance kept reads nothing else.
std::atomic<uint64_t> libraryReleases{0};

InstanceTable& Instances()
{
    static InstanceTable table;
    return table;
}
}  // namespace

int32_t CreateLibraryInstance()
{
    auto library = std::make_unique<Library>();
    if (!library->valid())
        return 0;
    InstanceTable& table = Instances();
    std::lock_guard lock(table.mutex);
    const int32_t id = table.next++;
    Library* const made = table.libraries.emplace(id, std::move(library)).first->second.get();
    if (id < kInstancesAtHand)
        librariesAtHand[static_cast<size_t>(id)].store(made, std::memory_order_release);
    return id;
}

bool ReleaseLibraryInstance(int32_t instance)
{
    std::unique_ptr<Library> released;
    InstanceTable& table = Instances();
    {
        std::lock_guard lock(table.mutex);
        auto found = table.libraries.find(instance);
        if (found == table.libraries.end())
            return false;
        if (instance > 0 && instance < kInstancesAtHand)
            librariesAtHand[static_cast<size_t>(instance)].store(nullptr, std::memory_order_release);
        released = std::move(found->second);
        table.libraries.erase(found);
        libraryReleases.fetch_add(1, std::memory_order_release);
    }
    return true;
}

std::array<std::atomic<Library*>, kInstancesAtHand> librariesAtHand{};

// Beyond the instances at hand each thread keeps the last instance it found,
// so that the writer and the composing side, each on an instance of its own,
// do not take turns on the table's lock. Ids are never given twice, and a
// release makes every kept instance be looked up again.
Library* FindLibraryAfar(int32_t instance)
{
    struct Found {
        int32_t instance = 0;
        Library* library = nullptr;
        uint64_t releases = 0;
    };
    thread_local Found last;
    const uint64_t releases = libraryReleases.load(std::memory_order_acquire);
    if (last.library != nullptr && last.instance == instance && last.releases == releases)
        return last.library;
    InstanceTable& table = Instances();
    std::lock_guard lock(table.mutex);
    auto found = table.libraries.find(instance);
    Library* library = found == table.libraries.end() ? nullptr : found->second.get();
    last = {instance, library, releases};
    return library;
}

}  // namespace pdfmodule
