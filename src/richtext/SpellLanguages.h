#pragma once

// The spelling checker's languages: the preference value kept in bits 8-11
// of option word 1, the engine's language code, the name shown, the files of
// the main lexicon and the user word list, and the installed dictionary that
// stands for the main lexicon.

#include <optional>
#include <string_view>

struct SpellLanguage {
    int preference;
    int code;
    std::u16string_view name;
    std::u16string_view lexiconFile;
    std::u16string_view userListFile;
    std::string_view dictionary;  // the installed dictionary's name
};

inline constexpr char16_t kSpellScratchFile[] = u"scratch.hvw";

const SpellLanguage* SpellLanguageByPreference(int preference);
const SpellLanguage* SpellLanguageByCode(int code);
const SpellLanguage* SpellLanguageByName(std::u16string_view name);
