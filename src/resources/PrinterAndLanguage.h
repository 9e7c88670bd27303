#pragma once

// The settings of a resource set as a whole: the defaults every compile
// starts from, the printer and its options, the output language, the main
// PATH folder, and what is settled after the last statement.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

inline constexpr uint8_t kLanguageOgl = 2;
inline constexpr uint8_t kLanguageHv3 = 8;
inline constexpr uint8_t kLanguageRurazazo = 9;

void ResetResourceSetDefaults(OrvexDoc_struct& doc);
// The printer type of a printer number, or -1 when the table has none.
int PrinterTypeOfNumber(int number);
// The printer number of a type (the first the table gives it), 0 for none.
int PrinterNumberOfType(int type);
// A printer named by a word: its number in thousandths, 0 when unknown.
int32_t LookupPrinterName(std::u16string_view name);
// The PRINTER statement: number in thousandths, output device (empty for none).
void DefinePrinter(OrvexDoc_struct& doc, int32_t numberThousandths, std::u16string_view outputDevice);
// One word of the PRINTER options, with FONTS after it or not.
void SetPrinterOption(OrvexDoc_struct& doc, std::u16string_view word, bool fonts);
void SetHostSystem(OrvexDoc_struct& doc, std::u16string_view name);
// The language's code, or -1 when the word names none.
int LanguageCode(std::u16string_view word);
std::u16string_view LanguageName(int code);
void DefineLanguage(OrvexDoc_struct& doc, std::u16string_view word, bool ascii, bool embed);
void SetResourcePath(OrvexDoc_struct& doc, std::u16string_view pathList);
// True when the path is empty or is the default folder of the resource kind.
bool IsDefaultResourceFolder(int kind, std::u16string_view path);
// Keeps the set generic or not as its fonts and printer say (5045 once).
void SetFontSetKind(OrvexDoc_struct& doc, uint8_t kind);
void CheckFontSetKind(OrvexDoc_struct& doc);
void FinishLanguageAndPrinter(OrvexDoc_struct& doc);
