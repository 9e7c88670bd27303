// The embedded-resources section of a design file read from arbitrary bytes,
// with and without a data entry: it may refuse them, never crash, and what
// it unpacks stays inside the document's fonts, images and data folders.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <span>
#include <string>

#include "files/EmbeddedResources.h"
#include "fuzz/FuzzHost.h"
#include "model/CDravikDoc.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CArchiveException.h"
#include "platform/archive/CFileException.h"
#include "platform/archive/CMemFile.h"
#include "platform/files/Path.h"

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kEmbeddedPackFuzzFolders = {"Fonts", "Images", "Data", "x"};

void CheckAndClean(const fs::path& userFolder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(userFolder))
        if (!kEmbeddedPackFuzzFolders.count(entry.path().filename().string()))
            std::abort();  // written outside the document's folders
    std::error_code ignored;
    for (const char* folder : {"Fonts", "Images", "Data"})
        fs::remove_all(userFolder / folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    static const std::unique_ptr<CDravikDoc> doc = environment.NewDocument();
    const fs::path userFolder = fs::path(platform::ToOsPath(environment.PathOf("x"))).parent_path();
    for (bool withData : {false, true}) {
        try {
            CMemFile file(std::span<const uint8_t>(data, size));
            CArchive archive(&file, CArchive::load);
            ReadEmbeddedResourcesSection(*doc, archive, withData);
        } catch (const CArchiveException&) {
        } catch (const CFileException&) {
        } catch (const FuzzProgramEnd&) {
        }
        CheckAndClean(userFolder);
    }
    return 0;
}
