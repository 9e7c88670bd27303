#pragma once

// Filling and searching the lists of dialogs: combo boxes and arrays of
// file names.

#include <string_view>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

class CComboBox;
struct LVITEM;

// The first entry equal to the text without regard to case, or -1.
int FindComboStringNoCase(const CComboBox& combo, std::u16string_view text);
// The files (not folders, not hidden) matching the wildcard path, by name
// or without their extensions; then the entry equal to `select` is selected.
void FillComboWithFiles(CComboBox& combo, std::u16string_view wildcardPath, std::u16string_view select,
                        bool withoutExtension);
// Adds the matching files whose extension is in the ';'-separated list
// (compared with case, at most 32 of 4 characters; null: any). Without
// their extensions a name already listed (without regard to case) is not
// added again; sorted inserts before the first greater entry ignoring case.
void ListFilesToArray(CStringArray& names, std::u16string_view wildcardPath, bool withoutExtension, bool emptyFirst,
                      bool sorted, const std::u16string_view* extensions);
// Ascending by case-sensitive comparison.
void SortStringArray(CStringArray& names);
// A cleared list-view item asking for text and parameter: the index, the
// text when one is given, and `data` as its parameter.
void MakeListViewItem(LVITEM& item, int index, const CString* text, LPARAM data);
