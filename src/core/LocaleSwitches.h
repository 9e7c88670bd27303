#pragma once

// The run time's locale and the program-wide decimal and thousands
// characters that measurement, paper and number texts use.
// Writers of text files format numbers with '.' themselves; the switch
// serves code that leans on the C run time's number conversions.

// Sets the user's locale; the decimal and thousands characters become the
// first characters of its separators ('.' and ',' when it gives none).
void RestoreUserLocale();
// Sets the "C" locale ('.' and ','). Nested callers test CLocaleActive
// first and restore only what they switched.
void SwitchToCLocale();
bool CLocaleActive();

char16_t DecimalCharacter();
char16_t ThousandsCharacter();
bool DecimalIsFullStop();

// Sets both characters directly, as a locale with those separators would.
void SetNumberCharacters(char16_t decimal, char16_t thousands);
