#pragma once

// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.

#include <filesystem>
#include <random>
#include <string>

#include "platform/text/CString.h"
#include "platform/text/Utf.h"

class TempFolder {
public:
    TempFolder()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("torvanis-archive-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    CString File(const std::string& name) const
    {
        return platform::Utf8ToUtf16((path_ / name).string());
    }

private:
    std::filesystem::path path_;
};
