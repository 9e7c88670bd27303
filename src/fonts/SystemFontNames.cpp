/*
 * Builds a sorted list of the installed faces and uses it to give a face name its installed
 * spelling. Sorting and searching both compare faces without blanks and commas, so the binary
 * search depends on the order that Insert maintains. The overload with only a name uses the
 * workspace's list and builds it on first need.
 */
#include "fonts/SystemFontNames.h"

#include <algorithm>

#include "workspace/Workspace.h"
#include "core/StringHelpers.h"
#include "fonts/BarcodeFontNames.h"
#include "fonts/FrameFontTables.h"
#include "fonts/KeptInstalledFamilies.h"
#include "platform/fonts/FontResolver.h"
#include "platform/text/FixedField.h"

namespace {

constexpr size_t kComparisonChars = 68;
constexpr size_t kNameChars = 67;

constexpr std::u16string_view kStandardPostScriptFamilies[] = {u"Courier", u"Helvetica", u"Symbol", u"Times",
                                                               u"ZapfDingbats"};

CString BlankFree(std::u16string_view face) { return CopyWithoutBlanksAndCommas(face, kComparisonChars); }

SystemFontNames MakeEntry(std::u16string_view face, std::u16string_view fullName, int fontType, uint8_t pitch)
{
    SystemFontNames entry;
    platform::CopyToField(entry.faceName, face);
    platform::CopyToField(entry.fullName, fullName);
    entry.fontType = static_cast<uint16_t>(fontType);
    entry.pitchAndFamily = pitch;
    return entry;
}

// Sorted insertion by the blank-free face; an equal one is not added again.
void Insert(std::vector<SystemFontNames>& list, std::vector<CString>& keys, SystemFontNames entry)
{
    // The key comes from the stored field, as it does in the search, so a face shortened by the
    // field still sorts where it will be looked for.
    CString key = BlankFree(platform::FieldText(entry.faceName));
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at != keys.end() && *at == key)
        return;
    // Both vectors stay parallel: a position in the keys is the index in the list. The list goes
    // first because inserting into the keys invalidates the iterator.
    list.insert(list.begin() + (at - keys.begin()), entry);
    keys.insert(at, std::move(key));
}

}  // namespace

std::vector<SystemFontNames> BuildSystemFontNames(const std::vector<platform::InstalledFontFamily>& families)
{
    std::vector<SystemFontNames> list;
    std::vector<CString> keys;
    for (const platform::InstalledFontFamily& family : families)
        Insert(list, keys, MakeEntry(family.face, family.fullName, family.fontType, family.pitchAndFamily));
    // Added last, so an installed family with the same key keeps its own entry and these only fill
    // gaps.
    for (std::u16string_view face : kStandardPostScriptFamilies)
        Insert(list, keys, MakeEntry(face, face, platform::kDeviceFontType, 0));
    return list;
}

void MatchSystemFontName(const std::vector<SystemFontNames>& list, CString& name)
{
    // Only the list's side has its blanks removed here; the given name is just cut to length. Thus
    // "TimesNewRoman" finds the entry "Times New Roman" and takes its spelling.
    const CString key = CopyBounded(name, kComparisonChars);
    const auto at = std::lower_bound(list.begin(), list.end(), key, [](const SystemFontNames& entry, const CString& k) {
        return BlankFree(platform::FieldText(entry.faceName)) < k;
    });
    // The search returns the first entry not below the key, which may be a different face, so
    // equality is tested. With no match and no barcode face the name stays unchanged.
    if (at != list.end() && BlankFree(platform::FieldText(at->faceName)) == key)
        name = CopyBounded(platform::FieldText(at->faceName), kNameChars);
    else if (const std::optional<CString> face = FindDrawnBarcodeFace(name))
        name = *face;  // drawn as bars without its font
}

void MatchSystemFontName(CString& name)
{
    Workspace* frame = GetWorkspace();
    // Only the program's workspace (the one with a settings store) lists the installed faces.
    if (frame == nullptr || frame->m_SettingsStore == nullptr)
        return;
    // The frame builds the list with its font catalogue (BuildSystemFontList)
    // at start-up and after fonts are installed; one not built yet is made here.
    if (frame->m_SystemFontNames.empty())
        frame->m_SystemFontNames = BuildSystemFontNames(
            ListInstalledFamiliesKept(platform::SystemFontResolver(), frame->m_FontTables.familiesCacheFile));
    MatchSystemFontName(frame->m_SystemFontNames, name);
}
