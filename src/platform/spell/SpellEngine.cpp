/*
 * Judges words against one Hunspell dictionary and any number of user word lists, and edits those
 * lists. Text arrives as UTF-16 and is turned into UTF-8 at this boundary, because both Hunspell
 * and the lists are asked in UTF-8. A lexicon must be opened first; the id it returns selects it
 * in later calls. Check consults the lists' replacements first, then plain acceptance, then other
 * capitals, so the order of its steps decides the verdict. Without a main lexicon the user lists
 * still work, but there are no suggestions.
 */
#include "platform/spell/SpellEngine.h"

#include "platform/text/CaseMapping.h"
#include "platform/text/Utf.h"

#include "platform/spell/SpellLibrary.h"

#include <algorithm>

namespace platform {

namespace {

constexpr const char* kDictionaryFolders[] = {"/usr/share/hunspell", "/usr/share/myspell/dicts"};

// Lowers the whole word and, if asked, raises its first code unit: "hELLO" gives "hello" or
// "Hello". An empty word stays empty.
std::u16string WithCase(const CString& word, bool capitalFirst) {
    std::u16string result = ToLower(word);
    if (capitalFirst && !result.empty()) result[0] = ToUpper(result[0]);
    return result;
}

}  // namespace

// A handle exists only if SystemHunspell gave the call that created it, so the pointer needs no
// test here; unique_ptr skips the deleter for a null handle.
void HunspellClose::operator()(Hunhandle* handle) const { SystemHunspell()->destroy(handle); }

SpellEngine::SpellEngine() = default;
SpellEngine::~SpellEngine() = default;

std::optional<std::filesystem::path> SpellEngine::InstalledDictionary(const std::string& language) {
    for (const char* folder : kDictionaryFolders) {
        const auto base = std::filesystem::path(folder) / language;
        std::error_code ec;
        // Both files must be in the same folder, and the earlier folder wins. The error_code form
        // makes a folder that cannot be read count as absent instead of throwing.
        if (std::filesystem::exists(base.string() + ".aff", ec) && std::filesystem::exists(base.string() + ".dic", ec))
            return base;
    }
    return std::nullopt;
}

std::optional<LexiconId> SpellEngine::OpenMainLexicon(const std::filesystem::path& dictionary) {
    const std::string aff = dictionary.string() + ".aff";
    const std::string dic = dictionary.string() + ".dic";
    std::error_code ec;
    // Hunspell opens missing files without complaint and then knows no word.
    if (!std::filesystem::is_regular_file(aff, ec) || !std::filesystem::is_regular_file(dic, ec)) return std::nullopt;
    const HunspellCalls* hunspell = SystemHunspell();
    if (!hunspell) return std::nullopt;
    // The returns above leave a lexicon opened earlier, and its id, as they were. From here on the
    // old handle is replaced.
    main_.reset(hunspell->create(aff.c_str(), dic.c_str()));
    if (!main_) return std::nullopt;
    // Main lexicon and lists draw on one counter, so an id tells which is meant. Opening a
    // dictionary, a list and another dictionary gives 1, 2 and 3, and 1 then names nothing.
    mainId_ = nextId_++;
    return mainId_;
}

std::optional<LexiconId> SpellEngine::OpenUserList(const std::filesystem::path& path, bool create) {
    auto words = UserWordList::Open(path, create);
    if (!words) return std::nullopt;
    lists_.push_back({nextId_++, std::move(*words)});
    return lists_.back().id;
}

void SpellEngine::CloseLexicon(LexiconId id) {
    // mainId_ is 0 while no main lexicon is open, so id 0 must not match it. An unknown id falls
    // through and removes nothing.
    if (id != 0 && id == mainId_) {
        main_.reset();
        mainId_ = 0;
        return;
    }
    std::erase_if(lists_, [id](const OpenList& list) { return list.id == id; });
}

bool SpellEngine::Known(const std::string& utf8) const {
    if (main_ && SystemHunspell()->spell(main_.get(), utf8.c_str()) != 0) return true;
    return std::any_of(lists_.begin(), lists_.end(), [&](const OpenList& list) {
        // A change-all word is in the list but is not a correct spelling, so it does not count as
        // known through that list.
        return list.words.Contains(utf8) && !list.words.Replacement(utf8);
    });
}

SpellCheck SpellEngine::Check(const CString& word) const {
    const std::string utf8 = Utf16ToUtf8(word);
    if (utf8.empty()) return SpellCheck::Accepted;
    // Asked before Known, so a replacement applies even to a word the dictionary accepts.
    if (Replacement(word)) return SpellCheck::ReplaceAll;
    if (Known(utf8)) return SpellCheck::Accepted;
    for (const bool capital : {false, true}) {
        const CString variant = WithCase(word, capital);
        // "paris" equals its lower-case variant, which is skipped, and is then found as "Paris".
        // With "teh" as a change-all word, "Teh" is not reported as a capitalisation error, since
        // Known refuses "teh".
        if (variant != word && Known(Utf16ToUtf8(variant))) return SpellCheck::Capitalisation;
    }
    return SpellCheck::NotFound;
}

std::vector<CString> SpellEngine::Suggest(const CString& word, std::size_t maximum) const {
    std::vector<CString> suggestions;
    if (!main_) return suggestions;
    const HunspellCalls& hunspell = *SystemHunspell();
    char** found = nullptr;
    const int count = hunspell.suggest(main_.get(), &found, Utf16ToUtf8(word).c_str());
    for (int i = 0; i < count && suggestions.size() < maximum; ++i) suggestions.push_back(Utf8ToUtf16(found[i]));
    // Hunspell owns the array and its strings, so it is given back with the full count, even when
    // maximum cut the copying short.
    if (found) hunspell.freeList(main_.get(), &found, count);
    return suggestions;
}

std::optional<CString> SpellEngine::Replacement(const CString& word) const {
    const std::string utf8 = Utf16ToUtf8(word);
    // When several lists replace the same word, the list opened first decides.
    for (const auto& list : lists_)
        if (auto replacement = list.words.Replacement(utf8)) return Utf8ToUtf16(*replacement);
    return std::nullopt;
}

bool SpellEngine::AddWord(LexiconId list, const CString& word, const std::optional<CString>& replacement) {
    UserWordList* words = FindList(list);
    if (!words) return false;
    // An empty replacement is still a replacement, distinct from none. The result is also false
    // when the list refuses the word or cannot be saved.
    return words->Add(Utf16ToUtf8(word), replacement ? std::optional(Utf16ToUtf8(*replacement)) : std::nullopt);
}

bool SpellEngine::DeleteWord(LexiconId list, const CString& word) {
    UserWordList* words = FindList(list);
    return words && words->Remove(Utf16ToUtf8(word));
}

std::optional<CString> SpellEngine::NextWord(LexiconId list, const CString& previous) const {
    const UserWordList* words = FindList(list);
    if (!words) return std::nullopt;
    // To walk a list, start with an empty word and pass each result back in.
    const auto next = words->Next(Utf16ToUtf8(previous));
    if (!next) return std::nullopt;
    return Utf8ToUtf16(*next);
}

// Searches user lists alone, so the main lexicon's id gives null. The pointer holds until a list
// is opened or closed, as that may move the elements of lists_.
UserWordList* SpellEngine::FindList(LexiconId id) {
    for (auto& list : lists_)
        if (list.id == id) return &list.words;
    return nullptr;
}

const UserWordList* SpellEngine::FindList(LexiconId id) const {
    for (const auto& list : lists_)
        if (list.id == id) return &list.words;
    return nullptr;
}

}  // namespace platform
