/*
 * Opens a file dialog in the forms folder and gives back a bare file name. Since that name carries
 * no folder, a choice is accepted only if its folder is the forms folder itself.
 */
#include "wizard/TemplateFormBrowse.h"

#include "model/ProjectFolders.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Messages.h"

namespace {

constexpr uint32_t kTemplateFormBrowseFilter = 15080;
constexpr uint32_t kTemplateFormBrowseTitle = 15089;

// The folders compared without their trailing separators.
bool TemplateFormBrowseSameFolder(std::u16string_view a, std::u16string_view b)
{
    // Either slash is trimmed, and repeated ones too, so "Forms\" equals "forms".
    const auto trimmed = [](std::u16string_view s) {
        while (!s.empty() && (s.back() == u'/' || s.back() == u'\\'))
            s.remove_suffix(1);
        return s;
    };
    return platform::EqualsNoCase(trimmed(a), trimmed(b));
}

}  // namespace

std::optional<CString> BrowseForTemplateForm(OrvexDoc_struct& doc, const CString& current, CWnd* parent)
{
    const CString folder = GetFormsFolder(doc, false);
    // An absolute name is used as it stands, a relative one is placed in the forms folder, and an
    // empty one becomes the pattern *.dtd there.
    const CString initial = platform::PathIsAbsolute(current)
                                ? current
                                : platform::JoinPath(folder, current.empty() ? CString(u"*.dtd") : current);
    if (!CheckFolderOfPathExists(initial))
        return std::nullopt;
    CFileDialog dialog(true, u"*", initial, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       platform::LoadString(kTemplateFormBrowseFilter), parent);
    dialog.SetTitle(platform::LoadString(kTemplateFormBrowseTitle));
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    const CString chosen = dialog.GetPathName();
    // The user can move to another folder in the dialog, subfolders included, so the result is
    // checked again.
    if (!TemplateFormBrowseSameFolder(platform::PathFolderPart(chosen), folder))
        return std::nullopt;
    return dialog.GetFileName();
}
