#pragma once

#include "platform/spell/UserWordList.h"
#include "platform/text/CString.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

struct Hunhandle;

namespace platform {

// Closes a dictionary opened through the loaded Hunspell.
struct HunspellClose {
    void operator()(Hunhandle* handle) const;
};

enum class SpellCheck {
    Accepted,
    ReplaceAll,      // the word is a change-all word of a user list
    Capitalisation,  // the word is known with other capitals ("paris", "hELLO")
    NotFound,
};

// Lexicon ids within one engine; 0 is never an id.
using LexiconId = std::uint16_t;

// One spelling session: a main lexicon (a Hunspell dictionary) and the user's
// word lists. Words accepted by any list are correct; a list word with a
// replacement is a change-all word.
class SpellEngine {
public:
    SpellEngine();
    ~SpellEngine();
    SpellEngine(const SpellEngine&) = delete;
    SpellEngine& operator=(const SpellEngine&) = delete;

    // The installed dictionary of a language ("en_US"): the path without the
    // .aff/.dic extension, when both files exist.
    static std::optional<std::filesystem::path> InstalledDictionary(const std::string& language = "en_US");

    // dictionary: path without extension of a .aff and .dic pair. Replaces the
    // main lexicon open before.
    std::optional<LexiconId> OpenMainLexicon(const std::filesystem::path& dictionary);
    // An existing user list, or (create) a new empty one.
    std::optional<LexiconId> OpenUserList(const std::filesystem::path& path, bool create);
    void CloseLexicon(LexiconId id);

    SpellCheck Check(const CString& word) const;
    std::vector<CString> Suggest(const CString& word, std::size_t maximum = 10) const;
    // The replacement of a change-all word in any open list.
    std::optional<CString> Replacement(const CString& word) const;

    // Adds to a user list: without replacement the word is accepted from now
    // on; with one it is changed everywhere. False for the main lexicon or an
    // unknown id.
    bool AddWord(LexiconId list, const CString& word, const std::optional<CString>& replacement = std::nullopt);
    bool DeleteWord(LexiconId list, const CString& word);
    // The word after previous in the list's sorted order; an empty or blank
    // previous gives the first; nothing at the end.
    std::optional<CString> NextWord(LexiconId list, const CString& previous) const;

private:
    struct OpenList {
        LexiconId id;
        UserWordList words;
    };

    bool Known(const std::string& utf8) const;
    UserWordList* FindList(LexiconId id);
    const UserWordList* FindList(LexiconId id) const;

    std::unique_ptr<Hunhandle, HunspellClose> main_;
    LexiconId mainId_ = 0;
    std::vector<OpenList> lists_;
    LexiconId nextId_ = 1;
};

}  // namespace platform
