#pragma once

// The files the Welcome Menu lists: the job files of a folder newest first,
// the name filter, the kinds by extension and the orders of the list.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

// The kind of a listed file by its extension.
enum StartupFileType : int {
    StartupDtd = 0,
    StartupHvj,
    StartupCos,
    StartupFsl,
    StartupFrm,
    StartupOsl,
    StartupOther,
};

struct StartupFileItem {
    CString name;  // the file name, without its folder
    int64_t time = 0;  // last write, or last access when the menu lists by access
    int type = StartupOther;
};

int StartupFileTypeOf(std::u16string_view name);

// The wildcard pattern of a filter text; nothing for an empty filter or one
// longer than 256 characters.
std::optional<CString> StartupFilterPattern(std::u16string_view filter);
bool MatchesFilter(std::u16string_view filter, std::u16string_view name);

// Modes 0-2 name, type, time descending; 3-5 the same ascending; 0 when an
// item is missing or for any other mode.
int CompareItems(const StartupFileItem* a, const StartupFileItem* b, int mode);

// The files (neither hidden nor folders) of `folder` that match `pattern`,
// newest first; of equal times the one found later comes first.
std::vector<StartupFileItem> ListStartupFiles(std::u16string_view folder, std::u16string_view pattern, bool byAccess);
