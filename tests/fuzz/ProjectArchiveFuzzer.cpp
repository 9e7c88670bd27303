// Project archives opened from arbitrary bytes: once as the zip itself and
// once as the "Locations.inf" of a zip with a few members. Neither may
// crash, and nothing may be written in the user folder outside its resource
// folders and the archive folder, where members of no resource folder are
// left (names that climb higher are refused before extraction).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <span>
#include <string>

#include "files/ProjectArchive.h"
#include "fuzz/FuzzHost.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/zip/ZipWriter.h"

namespace fs = std::filesystem;

namespace {

// What may appear in the user folder besides the inputs.
const std::set<std::string> kProjectArchiveFuzzFolders = {"Forms", "Fonts", "Images", "Data", "Output", "Archive",
    "GlobalForms", "GlobalImages", "GlobalFonts", "members", "project.zip", "indexed.zip"};

void CheckNothingEscaped(const fs::path& userFolder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(userFolder))
        if (!kProjectArchiveFuzzFolders.count(entry.path().filename().string()))
            std::abort();  // written outside the resource folders
}

void Clean(const fs::path& userFolder)
{
    std::error_code ignored;
    for (const char* folder : {"Forms", "Fonts", "Images", "Data", "Output", "Archive", "GlobalForms",
             "GlobalImages", "GlobalFonts"})
        fs::remove_all(userFolder / folder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    static const std::unique_ptr<CDravikDoc> doc = environment.NewDocument();
    const std::span<const uint8_t> bytes(data, size);
    const fs::path userFolder = fs::path(platform::ToOsPath(environment.PathOf("x"))).parent_path();
    try {
        OpenArchive(*doc, environment.WriteFile("project.zip", bytes));
        CheckNothingEscaped(userFolder);
        Clean(userFolder);

        // The same bytes as the index of an archive with three members.
        fs::create_directories(userFolder / "members");
        const CString index = environment.WriteFile("members/Locations.inf", bytes);
        const CString card = environment.WriteFile("members/card.dtd", std::span<const uint8_t>());
        const CString logo = environment.WriteFile("members/logo.png", std::span<const uint8_t>());
        const std::string zip = platform::ToOsPath(environment.PathOf("indexed.zip"));
        if (platform::WriteZip(zip, {{platform::ToOsPath(card), ""}, {platform::ToOsPath(logo), ""},
                                        {platform::ToOsPath(index), ""}})) {
            const ArchiveOpenResult opened = OpenArchive(*doc, platform::FromOsPath(zip));
            if (opened.refused && opened.code == 0)
                std::abort();  // a refusal is never a success
        }
        CheckNothingEscaped(userFolder);
        Clean(userFolder);
    } catch (const FuzzProgramEnd&) {
    }
    return 0;
}
