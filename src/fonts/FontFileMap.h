#pragma once

// The installed TrueType and OpenType files by face, under keys of the form
// the system gives them ("Arial Bold (TrueType)"), blanks and hyphens
// removed and lower-cased; loaded once and kept for the run.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fonts/FontResolver.h"
#include "platform/text/CString.h"

class FontFileMap {
public:
    // Loads the files once; later calls keep what was loaded, unless the
    // first found none.
    void Load(const std::vector<platform::FontFile>& files);
    bool Loaded() const { return !entries_.empty(); }

    // The file of the face: its key with the suffixes "(opentype)" (only
    // when allowed), "bold(opentype)", ..., then the TrueType ones.
    std::optional<CString> FindWindowsFontFile(std::u16string_view face, bool openTypeAllowed) const;

    // Blanks and hyphens removed, lower case.
    static CString NormalizeKey(std::u16string_view name);

private:
    void Insert(CString key, CString file);
    std::vector<std::pair<CString, CString>> entries_;  // sorted by key
};
