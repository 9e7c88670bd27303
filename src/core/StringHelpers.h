#pragma once

// Small string routines for the fixed-width text fields of records: bounded
// copies and joins, trimming blanks, ASCII case folding, removing
// separators, wildcard matching and a few predicates on names. `count` is a
// number of characters; a field of count characters holds count + 1 with
// its terminator.

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/CString.h"

// Up to `count` characters, stopping at an embedded terminator.
CString CopyBounded(std::u16string_view text, size_t count);
// Appends until the buffer holds `count` characters.
void AppendBounded(CString& buffer, std::u16string_view text, size_t count);
// The texts one after another, at most size - 1 characters in all.
CString JoinStrings(size_t size, std::initializer_list<std::u16string_view> texts);

void TrimTrailingBlanks(CString& text);
void TrimTrailingBlanksNarrow(std::string& text);
// At most `count` characters (0: all) without the trailing blanks of what was copied.
CString CopyTrimTrailingBlanks(std::u16string_view text, size_t count);
// Leading and trailing ' ' only.
void TrimBlanks(CString& text);
void TrimBlanksNarrow(std::string& text);
// Leading and trailing white space.
CString& TrimCString(CString& text);

CString CopyLowerAsciiUnbounded(std::u16string_view text);
CString CopyLowerAscii(std::u16string_view text, size_t count);
CString CopyUpperAsciiUnbounded(std::u16string_view text);
CString CopyUpperAscii(std::u16string_view text, size_t count);

// Removes every ',' and tab (blanks stay).
void RemoveCommasAndTabs(CString& text);
// Removes every ' ', tab and ','.
void RemoveBlanksAndCommas(CString& text);
// The first 262 characters without tabs and commas.
CString RemoveTabsAndCommas(std::u16string_view text);
// The text without ' ', tab and ',', at most `count` characters of it: the
// comparison form of resource names (count 68).
CString CopyWithoutBlanksAndCommas(std::u16string_view text, size_t count);
// Removes every '?'; the number removed.
int RemoveQuestionMarks(CString& text);

// Either text is not empty; with both empty, true only for flagA 0 and flagB set.
bool EitherTextNonEmpty(bool flagA, std::u16string_view first, std::u16string_view second, bool flagB);
// "<None>" or "None" without regard to case; an empty text unless it counts as a value.
bool IsNoneText(std::u16string_view text, bool emptyIsValue);

// Whether two texts hold the same characters, compared as bytes: the
// characters' own compare goes one at a time, which a walk asking for every
// record feels.
inline bool SameChars(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}
// Extensions in capitals: "TIF"/"TIFF", "JPG"/"JPEG".
bool IsTiffExtension(std::u16string_view extension);
bool IsJpegExtension(std::u16string_view extension);

// The character itself when it is printable ASCII, else "\%u" with its
// code: how a refused character is named in messages.
CString CharDisplayText(char16_t c);

// '?' any one character, '*' any run; ASCII letters without regard to case.
bool MatchWildcard(std::u16string_view pattern, std::u16string_view text);

// A name beginning "VoruVod" (any case) that contains "Template" takes "VUV"
// for its first seven characters; true when changed.
bool MapLegacyCutterTemplateName(CString& name);

// Language codes 25-42, or 7 and 8 with kind 7.
bool IsExtendedOutputLanguage(int language, int kind);
bool AlwaysFalse();

// Gives the stream a 16,384-byte fully buffered buffer, which the caller
// keeps until the stream is closed; nothing when it cannot.
std::unique_ptr<char[]> SetLargeFileBuffer(std::FILE* stream);
