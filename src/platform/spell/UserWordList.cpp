/*
 * Keeps a sorted map of words in memory and mirrors it to a text file. Open fills the map from the
 * file; Add and Remove change the map and then rewrite the whole file through Save.
 */
#include "platform/spell/UserWordList.h"

#include <fstream>

namespace platform {

std::optional<UserWordList> UserWordList::Open(const std::filesystem::path& path, bool create) {
    UserWordList list;
    list.path_ = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Saving at once also proves that the path can be written.
        if (!create || !list.Save()) return std::nullopt;
        return list;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Accepts files with CRLF line ends, which would otherwise leave '\r' in the word or its
        // replacement.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // The first tab separates. If a word occurs twice, its last line wins.
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            list.words_[line] = std::nullopt;
        else
            list.words_[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return list;
}

std::optional<std::string> UserWordList::Replacement(const std::string& word) const {
    const auto it = words_.find(word);
    // Plain and absent words look alike here; Contains tells them apart.
    return it == words_.end() ? std::nullopt : it->second;
}

std::optional<std::string> UserWordList::Next(const std::string& previous) const {
    const bool start = previous.find_first_not_of(' ') == std::string::npos;
    // previous need not be in the list, so a walk can go on after that word was removed. Order is
    // by UTF-8 bytes: "Zebra" comes before "apple".
    const auto it = start ? words_.begin() : words_.upper_bound(previous);
    if (it == words_.end()) return std::nullopt;
    return it->first;
}

bool UserWordList::Add(const std::string& word, std::optional<std::string> replacement) {
    // These characters separate fields and lines in the file, so a word holding one would be read
    // back differently.
    if (word.empty() || word.find_first_of("\t\r\n") != std::string::npos) return false;
    if (replacement && replacement->find_first_of("\t\r\n") != std::string::npos) return false;
    words_[word] = std::move(replacement);
    return Save();
}

bool UserWordList::Remove(const std::string& word) {
    if (words_.erase(word) == 0) return false;
    return Save();
}

bool UserWordList::Save() const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    for (const auto& [word, replacement] : words_) {
        out << word;
        if (replacement) out << '\t' << *replacement;
        out << '\n';
    }
    // Closing flushes the buffer, so a failed last write shows in the stream state before it is
    // tested.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace platform
