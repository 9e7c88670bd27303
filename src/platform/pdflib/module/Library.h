#pragma once
// One library instance: its MuPDF context, its documents (one selected),
// its named file lists and the results handed out as bytes or text.
// Instances live in a table of the module, by id.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdflib/module/Document.h"
#include "platform/pdflib/module/MuContext.h"

namespace pdfmodule {

class Library {
public:
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool valid() const { return mu_.valid() && Selected() != nullptr; }
    const MuContext& mu() const { return mu_; }

    Document* Selected() const;
    int32_t SelectedId() const { return selected_; }
    Document* Find(int32_t id) const;
    int32_t NewDocument();
    int32_t LoadDocument(const std::string& path, const std::string& password);
    int32_t SelectDocument(int32_t id);
    int32_t RemoveDocument(int32_t id);

    // Settings every document of the instance follows.
    int32_t SetOrigin(int32_t origin);
    int32_t SetPrecision(int32_t digits);

    std::map<std::u16string, std::vector<std::string>>& fileLists() { return fileLists_; }
    int32_t lastError = 0;
    std::vector<unsigned char> bytesResult;
    std::u16string textResult;

private:
    int32_t Adopt(std::unique_ptr<Document> document);

    MuContext mu_;
    IdSource ids_;
    Workers workers_;
    std::map<int32_t, std::unique_ptr<Document>> documents_;
    int32_t selected_ = 0;
    Document* selectedDocument_ = nullptr;  // every call acts on it: kept at hand
    int32_t origin_ = 0;
    int32_t precision_ = 4;
    std::map<std::u16string, std::vector<std::string>> fileLists_;
};

// The instance table of the module.
int32_t CreateLibraryInstance();
bool ReleaseLibraryInstance(int32_t instance);

// The first instances by id, found without a lock or a thread's own copy
// (a module's thread-local variable costs a call to reach): a run makes a
// few. Null once released; ids are never given twice.
inline constexpr int32_t kInstancesAtHand = 256;
extern std::array<std::atomic<Library*>, kInstancesAtHand> librariesAtHand;
// Any other instance.
Library* FindLibraryAfar(int32_t instance);

// Every call of a run looks its instance up: inline, so that the few
// instructions of the common case cost no call of their own.
inline Library* FindLibrary(int32_t instance)
{
    if (instance > 0 && instance < kInstancesAtHand)
        return librariesAtHand[static_cast<size_t>(instance)].load(std::memory_order_acquire);
    return FindLibraryAfar(instance);
}

}  // namespace pdfmodule
