/*
 * Fills combo boxes and name arrays from a folder and searches them. Both filling functions get
 * their files from MatchingFiles, which splits the wildcard path into folder and pattern; the
 * array version can also filter by extension, drop repeated names and insert in order. The lists
 * belong to the caller and nothing is kept between calls. Comparisons differ in their regard for
 * case from one function to the next, so they cannot be exchanged freely.
 */
#include "core/ListHelpers.h"

#include <algorithm>
#include <vector>

#include "core/FileNames.h"
#include "platform/files/FolderListing.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListCtrl.h"

namespace {

constexpr size_t kMaxExtensions = 32;
constexpr size_t kExtensionChars = 4;
constexpr size_t kExtensionListChars = 260;

// A pattern without a folder is looked up in the current one. A listing that yields no value
// becomes an empty array, so callers cannot tell it from a folder without matches.
CStringArray MatchingFiles(std::u16string_view wildcardPath)
{
    const PathParts parts = SplitPath(wildcardPath);
    return platform::ListFolder(parts.folder.empty() ? CString(u".") : parts.folder, parts.name)
        .value_or(CStringArray{});
}

std::vector<CString> ParseExtensions(std::u16string_view list)
{
    list = list.substr(0, kExtensionListChars);
    std::vector<CString> extensions;
    while (!list.empty() && extensions.size() < kMaxExtensions) {
        const size_t end = list.find(u';');
        const std::u16string_view one = list.substr(0, end);
        // Empty entries are skipped and long ones cut: "bmp;;jpeg2" gives "bmp" and "jpeg".
        if (!one.empty())
            extensions.emplace_back(one.substr(0, kExtensionChars));
        if (end == std::u16string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return extensions;
}

CString ExtensionOf(const CString& name)
{
    const auto found = FindFileExtension(name);
    return found ? CString(std::u16string_view(found->extension).substr(0, kExtensionChars)) : CString();
}

CString WithoutExtension(const CString& name)
{
    const auto found = FindFileExtension(name);
    return found ? name.substr(0, found->dotIndex) : name;
}

bool ContainsNoCase(const CStringArray& names, std::u16string_view name)
{
    return std::any_of(names.begin(), names.end(),
                       [name](const CString& entry) { return platform::EqualsNoCase(entry, name); });
}

}  // namespace

int FindComboStringNoCase(const CComboBox& combo, std::u16string_view text)
{
    for (int i = 0; i < combo.GetCount(); ++i)
        if (platform::EqualsNoCase(combo.GetLBText(i), text))
            return i;
    return -1;
}

void FillComboWithFiles(CComboBox& combo, std::u16string_view wildcardPath, std::u16string_view select,
                        bool withoutExtension)
{
    combo.ResetContent();
    for (const CString& name : MatchingFiles(wildcardPath))
        combo.AddString(withoutExtension ? WithoutExtension(name) : name);
    int index = -1;
    // The entry is looked up in the combo box itself, so the index fits the box's own order. The
    // comparison regards case, and the index stays -1 when nothing is equal.
    for (int i = 0; i < combo.GetCount() && index < 0; ++i)
        if (combo.GetLBText(i) == select)
            index = i;
    combo.SetCurSel(index);
}

void ListFilesToArray(CStringArray& names, std::u16string_view wildcardPath, bool withoutExtension, bool emptyFirst,
                      bool sorted, const std::u16string_view* extensions)
{
    if (emptyFirst)
        names.clear();
    const std::vector<CString> wanted = extensions ? ParseExtensions(*extensions) : std::vector<CString>{};
    for (const CString& file : MatchingFiles(wildcardPath)) {
        // Empty extensions never enter `wanted`, so a file without an extension fails any given
        // list, and an empty list lets no file through.
        if (extensions && std::find(wanted.begin(), wanted.end(), ExtensionOf(file)) == wanted.end())
            continue;
        const CString name = withoutExtension ? WithoutExtension(file) : file;
        // Cutting the extension can make names equal, as with "a.bmp" and "a.tif". Names already
        // in the array before the call count too.
        if (withoutExtension && ContainsNoCase(names, name))
            continue;
        if (sorted) {
            // The search relies on `names` being in this order already, which matters when the
            // array was not emptied first. Equal names keep their order of arrival.
            const auto at = std::find_if(names.begin(), names.end(), [&name](const CString& entry) {
                return platform::CompareNoCase(entry, name) > 0;
            });
            names.insert(at, name);
        } else {
            names.push_back(name);
        }
    }
}

void SortStringArray(CStringArray& names)
{
    // Capitals sort before small letters here, so "B" precedes "a", unlike the order of sorted
    // insertion in ListFilesToArray.
    std::sort(names.begin(), names.end());
}

void MakeListViewItem(LVITEM& item, int index, const CString* text, LPARAM data)
{
    // The reset removes whatever a reused item held, so without a text it does not show the
    // previous one.
    item = LVITEM{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    if (text != nullptr)
        item.text = *text;
    item.lParam = data;
}
