#pragma once

// 8-bit text in a Windows code page, to and from UTF-16, over iconv.
// The "ANSI code page" is the one the system's 8-bit texts are in; it is 1252
// unless the settings name another (SetAnsiCodePage at start-up).

#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr int kCodePageUtf8 = 65001;
constexpr char kDefaultCharacter = '#';

// iconv's name of a Windows code page number, or nothing for an unknown one.
std::optional<std::string> IconvNameOfCodePage(int codePage);

int AnsiCodePage();
// False (and the page is kept) when the number names no code page iconv knows.
bool SetAnsiCodePage(int codePage);

// Bytes that the code page leaves undefined come through as their own value,
// as the system's converter does for single-byte pages.
std::u16string CodePageToUtf16(std::string_view text, int codePage);

struct EightBitText {
    std::string text;
    bool usedDefaultCharacter = false;
};
// Characters the code page cannot hold become kDefaultCharacter.
EightBitText Utf16ToCodePage(std::u16string_view text, int codePage);

std::u16string AnsiToUtf16(std::string_view text);
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace platform
