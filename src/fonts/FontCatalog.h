#pragma once

// The font catalogue: one sorted list of every font name a user or a
// document can name, each with the kind of its origin. Rows are in
// ascending order of name (UTF-16 code units), equal names in ascending
// order of kind.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fonts/PostScriptFontMap.h"
#include "fonts/SystemFontNames.h"
#include "fonts/fontTable.h"
#include "platform/fonts/InstalledFonts.h"

class FontFileMap;
struct OrvexDoc_struct;

// Search modes: 0 name and kind; 1 name alone; 2 name, where a row of the
// PostScript font map (kind bit 16) stands for every kind and a new such row
// takes over the kind of the row found.
inline constexpr int kCatalogByNameAndKind = 0;
inline constexpr int kCatalogByName = 1;
inline constexpr int kCatalogPostScriptWins = 2;

fontTable MakeFontTableRow(std::u16string_view name, int32_t kind);

class FontCatalog {
public:
    const std::vector<fontTable>& Rows() const { return rows_; }
    bool Built() const { return built_; }
    void SetBuilt(bool built) { built_ = built; }
    void Clear() { rows_.clear(); }

    // Index of the row found (`found` set) or where it would go.
    int FindPosition(const fontTable& row, bool& found, int mode);
    // Inserts the row unless present (mode 2 while a job is open, else 0);
    // the row's index.
    int Add(const fontTable& row, bool jobOpen);
    // Adds the name with kind 2 when no row of any kind bears it; true when added.
    bool AddFaceName(std::u16string_view name, bool jobOpen);
    // The kind of a row of that name, by bisection on the name alone.
    std::optional<int32_t> LookupKind(std::u16string_view name) const;

private:
    std::vector<fontTable> rows_;
    bool built_ = false;
};

// Printer-resident families of the screen that stay out of the catalogue.
bool IsSIPrinterFont(std::u16string_view face);

// The display name of the map's record that has the name as display name
// (`postScriptName` clear) or, failing that, as PostScript name (set).
struct InstalledFontMatch {
    CString displayName;
    bool postScriptName = false;
};
std::optional<InstalledFontMatch> FindInstalledFont(const PostScriptFontMap& map, std::u16string_view face);

struct FontCatalogSources {
    const std::vector<platform::InstalledFontFamily>* families = nullptr;
    const PostScriptFontMap* postScriptMap = nullptr;
    const FontFileMap* fontFiles = nullptr;
    const OrvexDoc_struct* document = nullptr;  // may be null
    bool noTrueType = false;                     // the "No True Type" preference
    bool jobOpen = false;
};

// Rebuilds the catalogue and the system font-name list from the installed
// families, the standard PostScript families and the document's fonts.
void BuildFontCatalog(FontCatalog& catalog, std::vector<SystemFontNames>& systemNames,
                      const FontCatalogSources& sources);

// The document's own contributions (each does nothing without a document).
void AddDocumentFamiliesToCatalog(FontCatalog& catalog, const OrvexDoc_struct& doc,
                                  const PostScriptFontMap& map, bool jobOpen);
void AddDocumentFontRecordsToCatalog(FontCatalog& catalog, const OrvexDoc_struct& doc, int orientationCode,
                                     bool jobOpen);
void AddDocumentFontSlotsToCatalog(FontCatalog& catalog, const OrvexDoc_struct& doc, bool jobOpen);
