/*
 * Looks up a spelling language by preference value, engine code or shown name in one constant
 * table. The three lookups share a linear search and return a pointer into the table, or null when
 * no row matches, so callers must check the result but never free it.
 */
#include "richtext/SpellLanguages.h"

#include <algorithm>
#include <iterator>

namespace {

// Preference and code are separate numberings and must not be mixed: preference 4 is UK English,
// code 4 is German. Each has to stay unique, because the search stops at the first match.
constexpr SpellLanguage kSpellLanguageRows[] = {
    {0, 1, u"American English", u"english.lex", u"english.hvw", "en_US"},
    {4, 2, u"UK English", u"ukenglsh.lex", u"ukenglsh.hvw", "en_GB"},
    {1, 3, u"French", u"french.lex", u"french.hvw", "fr_FR"},
    {2, 4, u"German", u"german.lex", u"german.hvw", "de_DE"},
    {3, 5, u"Spanish", u"spanish.lex", u"spanish.hvw", "es_ES"},
    {5, 6, u"Italian", u"italian.lex", u"italian.hvw", "it_IT"},
    {6, 7, u"Dutch", u"dutch.lex", u"dutch.hvw", "nl_NL"},
    {7, 8, u"Swedish", u"swedish.lex", u"swedish.hvw", "sv_SE"},
    {8, 9, u"Danish", u"danish.lex", u"danish.hvw", "da_DK"},
    {9, 10, u"Norwegian", u"norwegan.lex", u"norwegan.hvw", "nb_NO"},
    {10, 11, u"Finnish", u"finnish.lex", u"finnish.hvw", "fi_FI"},
    {11, 12, u"Portuguese", u"portugse.lex", u"portugse.hvw", "pt_PT"},
};

template <typename Match>
const SpellLanguage* FindSpellLanguage(Match match)
{
    const auto at = std::find_if(std::begin(kSpellLanguageRows), std::end(kSpellLanguageRows), match);
    return at == std::end(kSpellLanguageRows) ? nullptr : &*at;
}

}  // namespace

const SpellLanguage* SpellLanguageByPreference(int preference)
{
    return FindSpellLanguage([&](const SpellLanguage& l) { return l.preference == preference; });
}

const SpellLanguage* SpellLanguageByCode(int code)
{
    return FindSpellLanguage([&](const SpellLanguage& l) { return l.code == code; });
}

const SpellLanguage* SpellLanguageByName(std::u16string_view name)
{
    // The comparison is exact, so a name in different case finds nothing.
    return FindSpellLanguage([&](const SpellLanguage& l) { return l.name == name; });
}
