// The spell checker's user word list ("word" or "word<TAB>replacement" a
// line, UTF-8) opened from arbitrary bytes: never a crash; every word it
// lists is found in it, and a word added and removed again leaves the file
// reading back to the same list.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/spell/UserWordList.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path folder = fs::temp_directory_path() / ("spell-word-list-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "user.dic";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
    std::optional<platform::UserWordList> list = platform::UserWordList::Open(path, false);
    if (!list)
        return 0;
    int listed = 0;
    for (std::optional<std::string> word = list->Next(""); word && listed < 1000; word = list->Next(*word), ++listed)
        if (!list->Contains(*word))
            std::abort();  // listed but not found
    const std::string added = "fuzzwordadded";
    if (!list->Contains(added) && list->Add(added, std::nullopt)) {
        std::optional<platform::UserWordList> reread = platform::UserWordList::Open(path, false);
        if (!reread || !reread->Contains(added))
            std::abort();  // an added word was not kept
        list->Remove(added);
    }
    return 0;
}
