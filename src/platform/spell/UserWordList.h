#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

// A user's word list: words to accept and, for some, a word to put in their
// place. Kept as a UTF-8 text file, one "word" or "word<TAB>replacement" a line,
// written again after each change.
class UserWordList {
public:
    // Reads the file; a missing file is an empty list when create is set (the
    // file is then written at once), else nothing.
    static std::optional<UserWordList> Open(const std::filesystem::path& path, bool create);

    bool Contains(const std::string& word) const { return words_.count(word) != 0; }
    // The replacement of a change-all word; nothing for a plain word or an absent one.
    std::optional<std::string> Replacement(const std::string& word) const;
    // The word after previous in sorted order (the first for an empty or blank previous).
    std::optional<std::string> Next(const std::string& previous) const;

    bool Add(const std::string& word, std::optional<std::string> replacement);
    bool Remove(const std::string& word);

    const std::filesystem::path& Path() const { return path_; }

private:
    bool Save() const;

    std::filesystem::path path_;
    std::map<std::string, std::optional<std::string>> words_;
};

}  // namespace platform
