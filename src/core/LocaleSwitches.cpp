/*
 * Switches the C run time's locale and keeps two things in step with it: the flag in the workspace
 * preferences and the pair of number characters. Both switches finish through SetNumberCharacters,
 * which by itself changes neither the locale nor the flag.
 */
#include "core/LocaleSwitches.h"

#include <clocale>
#include <string_view>

#include "workspace/Workspace.h"
#include "platform/text/Utf.h"

namespace {

struct NumberCharacters {
    char16_t decimal = u'.';
    char16_t thousands = u',';
};

NumberCharacters g_characters;

char16_t FirstCharacter(const char* text, char16_t fallback)
{
    if (!text || !*text)
        return fallback;
    // The separator may take several bytes, so it is converted before its first character is
    // taken.
    const std::u16string wide = platform::Utf8ToUtf16(text);
    return wide.empty() ? fallback : wide.front();
}

}  // namespace

void RestoreUserLocale()
{
    std::setlocale(LC_ALL, "");
    // At start-up the locale is set before the workspace exists.
    if (Workspace* workspace = GetWorkspace())
        workspace->m_Preferences.OptionWords[1] &= ~Preferences::kCLocale;
    // This reads the locale now in force and so has to follow setlocale.
    const std::lconv* conventions = std::localeconv();
    SetNumberCharacters(FirstCharacter(conventions->decimal_point, u'.'),
                        FirstCharacter(conventions->thousands_sep, u','));
}

void SwitchToCLocale()
{
    std::setlocale(LC_ALL, "C");
    // Unlike RestoreUserLocale, this needs an existing workspace, as does CLocaleActive.
    GetWorkspace()->m_Preferences.OptionWords[1] |= Preferences::kCLocale;
    SetNumberCharacters(u'.', u',');
}

bool CLocaleActive()
{
    return (GetWorkspace()->m_Preferences.OptionWords[1] & Preferences::kCLocale) != 0;
}

char16_t DecimalCharacter() { return g_characters.decimal; }
char16_t ThousandsCharacter() { return g_characters.thousands; }
bool DecimalIsFullStop() { return g_characters.decimal == u'.'; }

void SetNumberCharacters(char16_t decimal, char16_t thousands)
{
    g_characters = {decimal, thousands};
}
