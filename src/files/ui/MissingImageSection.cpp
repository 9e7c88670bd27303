// The image section of the missing-resources dialogs: missing logos and
// images, their substitutes, imported files, hiding and removal, and the
// work on OK.

#include <algorithm>
#include <memory>

#include "model/DefaultInkColour.h"
#include "model/FileOperations.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "files/ui/CMissingResources.h"
#include "model/MissingResources.h"
#include "files/MissingResourcesStrings.h"
#include "files/MissingResourceAliases.h"
#include "model/FontRecords.h"
#include "model/ResourceFolderCopies.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "resources/ConvertImageToLogo.h"
#include "resources/LogoFontImage.h"
#include "view/ui/CLogoOrientation.h"
#include "workspace/Workspace.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

// These indexes must match the order in which FillImageList inserts its columns.
constexpr int kTypeColumn = 2;
constexpr int kImageStatusColumn = 3;
constexpr int kImageKindColumn = 4;

// The same extension and the same base ignoring case.
bool MissingImageSectionSameFile(const CString& name, const CString& fileName)
{
    // A name without an extension does not match a file that has one, even if the bases agree.
    return platform::PathExtension(name) == platform::PathExtension(fileName)
        && platform::EqualsNoCase(platform::PathWithoutExtension(name), platform::PathWithoutExtension(fileName));
}

}  // namespace

int CMissingResources::FillImageList()
{
    CListCtrl& list = *List(kImageList);
    list.DeleteAllItems();
    list.InsertColumn(0, u"Image Name", LVCFMT_LEFT, 146);
    list.InsertColumn(1, u"Import/Substitute", LVCFMT_LEFT, 195);
    list.InsertColumn(2, u"Type", LVCFMT_LEFT, 60);
    list.InsertColumn(3, u"Status", LVCFMT_LEFT, 110);
    list.InsertColumn(4, u"Image Type", LVCFMT_LEFT, 70);
    for (const CString& name : m_logoNames)
        AddImageRow(list, name, 2, 0);
    for (size_t i = 0; i < m_imageNames.size(); ++i)
        AddImageRow(list, m_imageNames[i], 4, i < m_imageKinds.size() ? m_imageKinds[i] : 0);
    return list.GetItemCount();
}

void CMissingResources::AddImageRow(CListCtrl& list, const CString& name, int32_t kind, int32_t imageKind)
{
    // rows_ owns the row and the list item only points to it, so an entry must stay in rows_ for
    // as long as its item is in the list.
    auto row = std::make_unique<MissingRow>();
    row->name = name;
    row->kind = kind;
    row->imageKind = imageKind;
    const int index = list.InsertItem(list.GetItemCount(), name);
    list.SetItemText(index, kTypeColumn, kind == 2 ? u"Logo" : u"Image");
    list.SetItemText(index, kImageStatusColumn, kStatusNotAssigned);
    if (imageKind != 0)
        list.SetItemText(index, kImageKindColumn, ImageKindName(imageKind));
    list.SetItemData(index, reinterpret_cast<DWORD_PTR>(row.get()));
    rows_.push_back(std::move(row));
}

// Sets both flags from the row's status: Remove is remove and permanent, Hide is remove alone,
// Permanent is permanent alone and Temporary is neither. Imported and unassigned rows clear both,
// where ShowFontRow would keep its flag.
void CMissingResources::ShowImageRow(int index)
{
    CListCtrl& list = *List(kImageList);
    const CString status = list.GetItemText(index, kImageStatusColumn);
    const CString assignment = list.GetItemText(index, 1);
    CComboBox& substitute = *GetDlgItemAs<CComboBox>(kImageSubstitute);
    imagePermanent_ = false;
    imageRemove_ = false;
    if (status == kStatusImported) {
        WriteImportQuietly(kImageImport, assignment);
        substitute.SetWindowText(u"");
    } else if (status == kStatusRemove || status == kStatusHide || status == kStatusPermanent
               || status == kStatusTemporary) {
        imageRemove_ = status == kStatusRemove || status == kStatusHide;
        imagePermanent_ = status == kStatusRemove || status == kStatusPermanent;
        substitute.SetWindowText(assignment);
        WriteImportQuietly(kImageImport, u"");
    } else {
        substitute.SetWindowText(u"");
        WriteImportQuietly(kImageImport, u"");
    }
    // Records the text the row brought, so that later code can tell an edit from what was shown.
    fields_[ImageField].previous = GetDlgItemText(kImageImport);
    CheckDlgButton(kImagePermanent, imagePermanent_ ? 1 : 0);
    // Not every dialog using this section need have the Remove box, so it is looked up before it
    // is set.
    if (GetDlgItem(kImageRemove))
        CheckDlgButton(kImageRemove, imageRemove_ ? 1 : 0);
}

void CMissingResources::OnClickImageList(NMHDR& header, LRESULT&)
{
    const int index = static_cast<NMITEMACTIVATE&>(header).iItem;
    // The index is -1 for a click that hits no row.
    if (index < 0)
        return;
    imageBrowseTitle_ = BrowseTitle(u"Choose Image File", RowOf(*List(kImageList), index).name, 292);
    ShowImageRow(index);
}

void CMissingResources::OnKeyDownImageList(NMHDR& header, LRESULT&)
{
    const UINT key = static_cast<NMLVKEYDOWN&>(header).wVKey;
    CListCtrl& list = *List(kImageList);
    if ((key != VK_UP && key != VK_DOWN) || list.GetItemCount() == 0)
        return;
    const int focus = list.GetNextItem(-1, LVNI_FOCUSED);
    // The focus has not moved yet when the key arrives, so the neighbouring row is shown, held
    // within the list: Up on row 0 stays at row 0.
    ShowImageRow(std::clamp(focus + (key == VK_UP ? -1 : 1), 0, list.GetItemCount() - 1));
}

// Flips the flag and carries it to the selected rows. Remove and Hide are the permanent and
// temporary forms of one choice and change into each other just as Permanent and Temporary do.
// Imported and unassigned rows keep their status.
void CMissingResources::OnImagePermanent()
{
    imagePermanent_ = !imagePermanent_;
    CListCtrl& list = *List(kImageList);
    for (int index : SelectedRows(list)) {
        const CString status = list.GetItemText(index, kImageStatusColumn);
        CString next = status;
        if (status == kStatusPermanent && !imagePermanent_)
            next = kStatusTemporary;
        else if (status == kStatusTemporary && imagePermanent_)
            next = kStatusPermanent;
        else if (status == kStatusRemove || status == kStatusHide)
            next = imagePermanent_ ? kStatusRemove : kStatusHide;
        else if (status.empty())
            next = imagePermanent_ ? kStatusPermanent : kStatusTemporary;
        list.SetItemText(index, kImageStatusColumn, next);
    }
    list.SetFocus();
}

// Switches the selected rows between removal and substitution; the permanent flag picks the form
// within each. Turning it on takes in imported and unassigned rows too. Turning it off gives
// Permanent or Temporary, whatever the status was before. Column 1 is not changed, so a row
// without a text there counts as unassigned again in ImageRowsAssigned.
void CMissingResources::OnImageRemove()
{
    imageRemove_ = !imageRemove_;
    if (imageRemove_)
        WriteImportQuietly(kImageImport, u"");
    CListCtrl& list = *List(kImageList);
    for (int index : SelectedRows(list)) {
        const CString status = list.GetItemText(index, kImageStatusColumn);
        const bool removed = status == kStatusRemove || status == kStatusHide;
        if (removed && !imageRemove_)
            list.SetItemText(index, kImageStatusColumn, imagePermanent_ ? kStatusPermanent : kStatusTemporary);
        else if (!removed && imageRemove_)
            list.SetItemText(index, kImageStatusColumn, imagePermanent_ ? kStatusRemove : kStatusHide);
    }
    list.SetFocus();
}

// Takes the file named in the import field for the selected rows. Unlike the font import, it does
// not spread to other rows, but it picks the first row when none is selected.
void CMissingResources::CheckImageImport()
{
    CString text = GetDlgItemText(kImageImport);
    if (text.empty() || !m_doc)
        return;
    if (StripKnownResourceFolder(*m_doc, text, 3))
        WriteImportQuietly(kImageImport, text);
    // A relative text is taken from the images folder, which also restores the path of a name
    // whose folder was just stripped.
    const CString path =
        platform::PathIsAbsolute(text) ? text : platform::JoinPath(GetImagesFolder(*m_doc, false), text);
    CListCtrl& list = *List(kImageList);
    // The selected rows lose any earlier assignment when the file does not exist.
    if (!platform::IsExistingFile(path)) {
        ShowError(platform::FormatRuntime(platform::LoadString(kMsgInvalidImageFile), text));
        for (int index : SelectedRows(list))
            SetRow(list, index, u"", kStatusNotAssigned, u"", kImageStatusColumn);
        return;
    }
    // The row shows the bare name, so "seal.jpg" appears as "seal"; the full path is kept in the
    // row for ImportImageRow.
    const CString name = platform::PathWithoutExtension(platform::PathFileName(path));
    CComboBox& substitute = *GetDlgItemAs<CComboBox>(kImageSubstitute);
    // Offers the imported image as a substitute for other rows, and adds it once however often it
    // is imported.
    if (substitute.FindStringExact(-1, name) < 0)
        substitute.AddString(name);
    if (list.GetItemCount() == 0)
        return;
    // Without a selection the loop below would assign nothing, so the first row is selected.
    if (list.GetSelectedCount() == 0) {
        list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        list.SetSelectionMark(0);
    }
    for (int index : SelectedRows(list))
        SetRow(list, index, name, kStatusImported, path, kImageStatusColumn);
}

// Gives the chosen name to the selected rows. With a name, the status is Permanent or Temporary
// and a removal is called off; with an empty choice, the Remove flag decides whether the rows are
// removed or merely have an empty substitute.
void CMissingResources::OnSelChangeImageSubstitute()
{
    CComboBox& box = *GetDlgItemAs<CComboBox>(kImageSubstitute);
    const int current = box.GetCurSel();
    const CString text = current >= 0 ? box.GetLBText(current).substr(0, 49) : CString();
    CListCtrl& list = *List(kImageList);
    for (int index : SelectedRows(list)) {
        CString status;
        if (!text.empty()) {
            imageRemove_ = false;
            status = imagePermanent_ ? kStatusPermanent : kStatusTemporary;
        } else if (imageRemove_) {
            status = imagePermanent_ ? kStatusRemove : kStatusHide;
        } else {
            status = imagePermanent_ ? kStatusPermanent : kStatusTemporary;
        }
        // The empty path drops a file imported for the row earlier, as a substitute replaces it.
        SetRow(list, index, text, status, u"", kImageStatusColumn);
    }
    if (GetDlgItem(kImageRemove))
        CheckDlgButton(kImageRemove, imageRemove_ ? 1 : 0);
    // A name the box offers needs no second check when the box is left.
    if (!text.empty())
        imageSubstituteGuard_ = true;
}

// Checks a typed name on leaving the box: an unknown one is reported and cleared, a known one goes
// through OnSelChangeImageSubstitute like a pick from the list.
void CMissingResources::OnKillFocusImageSubstitute()
{
    if (!imageSubstituteGuard_) {
        CComboBox& box = *GetDlgItemAs<CComboBox>(kImageSubstitute);
        const CString text = box.GetWindowText();
        if (!text.empty()) {
            const int found = box.FindStringExact(-1, text);
            if (found < 0) {
                ShowError(platform::FormatRuntime(platform::LoadString(kMsgResourceNameUndefined), CString(u"Image"),
                                                  text));
                box.SetWindowText(u"");
            } else {
                box.SetCurSel(found);
                OnSelChangeImageSubstitute();
            }
        }
    }
    // The guard holds for one leaving of the box. It is cleared on every path, also after the call
    // above has set it, so that the next typed name is checked.
    imageSubstituteGuard_ = false;
}

bool CMissingResources::ImageRowsAssigned() const
{
    CListCtrl& list = *List(kImageList);
    for (int index = 0; index < list.GetItemCount(); ++index) {
        const CString status = list.GetItemText(index, kImageStatusColumn);
        const bool removal = status == kStatusRemove || status == kStatusHide;
        // A row to be removed or hidden needs no substitute, so an empty column 1 is accepted for
        // it. Other rows need both a status and a name.
        if ((status == kStatusNotAssigned || list.GetItemText(index, 1).empty()) && !removal)
            return false;
    }
    return true;
}

// Carries out the rows on OK. False means a conversion failed, and the rows after it are not
// worked on; the rows before it stay done. A FileErrorStop raised on the way also ends the loop,
// but the result is then true.
bool CMissingResources::ApplyImageRows()
{
    CListCtrl& list = *List(kImageList);
    for (int index = 0; index < list.GetItemCount() && !(m_doc && m_doc->FileErrorStop); ++index) {
        const MissingRow& row = RowOf(list, index);
        const CString status = list.GetItemText(index, kImageStatusColumn);
        if (status == kStatusRemove) {
            m_exclusions.push_back(row.name);
        } else if (status == kStatusHide) {
            // Brackets tell a hidden image from a removed one in the shared list: "seal" is
            // removed, "[seal]" is hidden.
            m_exclusions.push_back(platform::Format(u"[%s]", row.name.substr(0, 262)));
        } else if (status == kStatusImported) {
            if (m_doc && !ImportImageRow(row, list.GetItemText(index, kTypeColumn)))
                return false;
        } else if (m_doc && (status == kStatusTemporary || status == kStatusPermanent)) {
            SubstituteImageInOpenRecords(*m_doc, row.name, list.GetItemText(index, 1).substr(0, 260),
                                         status == kStatusTemporary);
        }
    }
    return true;
}

// Copies the file into the job and registers it, converting between logo and image where the row's
// type asks for the other. It needs m_doc, which ApplyImageRows checks first. False is kept for a
// failed conversion; an unsupported extension, an image that does not load and a cancelled dialog
// return true, so the remaining rows still get their turn.
bool CMissingResources::ImportImageRow(const MissingRow& row, const CString& type)
{
    CString path = row.importPath;
    // The images-only dialog lets the form's next read find a file imported
    // under another name.
    if (Workspace* frame = GetWorkspace(); frame && Sections() == kImages
        && !MissingImageSectionSameFile(row.name, platform::PathFileName(path)))
        NoteImportedImage(*frame, row.name, path);
    const CString extension = platform::PathExtension(path);
    // The kind is looked up without the dot, ".jpg" as "jpg". An empty extension is passed as it
    // is, since substr(1) would start beyond its end.
    const int kind = ImageKindFromExtension(extension.empty() ? extension : extension.substr(1));
    if (kind == 0) {
        ShowError(platform::FormatRuntime(platform::LoadString(kMsgUnsupportedImageExtension), extension));
        return true;
    }
    if (kind == 11)
        (void)CopyLogoAuxFile(m_doc, path);
    // From here on the copy in the job's folder is used. If there is none, the work goes on with
    // the original path.
    if (const std::optional<CString> copy = CopyFileToResourceFolder(
            m_doc, path, platform::PathFileName(path), 3, nullptr, IsInImagesFolder(*m_doc, path)))
        path = *copy;
    const CString fileName = platform::PathFileName(path);
    const CString base = platform::PathWithoutExtension(fileName);
    CString oldName;
    // The row may name the image with or without its extension. For row "SEAL", the file
    // "seal.jpg" is no renaming, while "stamp.jpg" sets oldName to "SEAL" and marks the document's
    // resource names as changed.
    if (!platform::EqualsNoCase(row.name, fileName) && !platform::EqualsNoCase(row.name, base)) {
        oldName = row.name;
        m_doc->ResourceNamesChanged = 1;
    }
    const bool temporary = false;  // an imported file is registered for good
    if (kind == 11) {
        // A logo file for a logo row is finished once it has been copied; only an image row needs
        // a picture made from it.
        if (type != u"Image")
            return true;
        // Starts as the logo's path and is read after the conversion as the path of the picture to
        // register.
        CString picture = path;
        int width = 0, height = 0;
        if (!ConvertLogoFontToImage(*m_doc, picture, width, height, 1, false, GetFileModifiedTime(path))) {
            ShowError(platform::LoadString(kMsgLogoToImageFailed));
            return false;
        }
        ImportImageResource(*m_doc, picture, platform::PathWithoutExtension(picture), base, u"", 1, 0, temporary,
                            true);
        return true;
    }
    if (type != u"Logo") {
        ImportImageResource(*m_doc, path, platform::PathWithoutExtension(path), base, oldName, kind,
                            MapFontKindCode(kind), temporary, true);
        return true;
    }
    // An image given for a logo is built into one with the user's name and orientation.
    platform::CopyToField(m_doc->BuildingLogoName, std::u16string_view(base).substr(0, 260));
    // Must outlive the dialog, which holds a plain pointer to it, and the conversion, which reads
    // its bitmap.
    auto image = std::make_unique<CImageSuper>(m_doc);
    bool couldNotLoad = false;
    if (!image->LoadFromFile(path, nullptr, couldNotLoad, false, 0, 0))
        return true;
    CLogoOrientation parameters;
    parameters.m_logoName = base.substr(0, 260);
    parameters.m_document = m_doc;
    parameters.m_sourceImage = image.get();
    // The document's current ink names are what the dialog starts with; the user's choice is read
    // back from the same members.
    const InkCatalogNames inks = GetInkCatalogNames(*m_doc);
    parameters.m_inkCatalog = inks.catalog;
    parameters.m_palette = inks.palette;
    parameters.m_ink = inks.ink;
    if (parameters.DoModal() != IDOK)
        return true;
    // Joins the three chosen names with dots, as in "catalog.palette.ink", for the conversion,
    // which takes them as UTF-8.
    const CString inkText = platform::Format(u"%s.%s.%s", parameters.m_inkCatalog, parameters.m_palette, parameters.m_ink);
    CString logoPath;
    // A file time that cannot be read is passed on as 0 and does not stop the conversion.
    if (!ConvertImageToLogo(*m_doc, parameters.m_logoName.substr(0, 260), logoPath, image->bitmap,
                            platform::Utf16ToUtf8(inkText), parameters.m_orientation,
                            GetFileModifiedTime(path).value_or(0))) {
        ShowError(platform::LoadString(kMsgImageToLogoFailed));
        return false;
    }
    return true;
}
