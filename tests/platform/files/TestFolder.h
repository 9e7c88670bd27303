#pragma once

// A temporary folder made for one test and removed with everything in it
// afterwards, and an environment variable set for the length of a test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/text/CString.h"
#include "platform/text/Utf.h"

namespace platform::testing {

class TestFolder {
public:
    TestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvanis-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TestFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Os() const { return path_; }
    CString Path() const { return Utf8ToUtf16(path_); }
    // The path of `relative` inside the folder.
    CString operator/(std::string_view relative) const { return Utf8ToUtf16(path_ + "/" + std::string(relative)); }
    std::string OsPath(std::string_view relative) const { return path_ + "/" + std::string(relative); }

    // Writes a file (making its folders) and returns its path.
    CString Write(std::string_view relative, std::string_view bytes = {}) const
    {
        const std::filesystem::path file = OsPath(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return Utf8ToUtf16(file.string());
    }
    std::string Read(std::string_view relative) const
    {
        std::ifstream in(OsPath(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_;
};

class ScopedEnv {
public:
    // Sets the variable, or unsets it for a nullopt value.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) const
    {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }

    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace platform::testing
