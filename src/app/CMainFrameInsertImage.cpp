// Insert Image: the user picks a picture file, which becomes a new image on
// the page; the background import asks through its own dialog.

#include <algorithm>
#include <array>
#include <memory>

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/ImageImport.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "media/ImageKinds.h"
#include "media/ui/CImageImportOptionDialog.h"
#include "media/ui/CImportBackgroundImage.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/DesignPageSize.h"
#include "platform/files/Path.h"
#include "platform/gdi/CDC.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "workspace/SettingsSection.h"
#include "units/Length.h"

namespace {

// Runs the picture import from the file dialog to the finished object on the page.
// ImportImageCommand and ImportBackgroundImage both go through ImportSingleImage, which shows the
// dialog, remembers the choices for the next time, takes the undo step and has PlaceImportedImage
// create the object. InsertImageFitToPage then positions an ordinary picture, or leaves it to be
// placed with the pointer. ImportImageCommand finally selects the object and may offer the further
// pages to the job.
constexpr uint32_t kInsertImageFilter = 15533;
constexpr uint32_t kInsertImageBackgroundTitle = 25078;
constexpr uint32_t kInsertImageUnsupported = 61237;
constexpr uint32_t kInsertImageCentreBackground = 1u << 19;  // option word 2
constexpr size_t kInsertImageFolderChars = 260;

// The order of the filter pairs fixes the filter index that ImportSingleImage tests: 1 is all
// image files, 2 is bmp and 4 is tif.
constexpr platform::StringRow kInsertImageRows[] = {
    {kInsertImageFilter,
     u"All Image Files (*.*)|*.bmp;*.dib;*.tif;*.jpg;*.png;*.pcx;*.wmf;*.pdf;|Windows Image (*.bmp)|*.bmp|"
     u"Windows Image (*.dib)|*.dib|TIFF Image (*.tif)|*.tif|JPEG Image (*.jpg)|*.jpg|"
     u"Portable Network Graphics (*.png)|*.png|PCX Image (*.pcx)|*.pcx|Windows Metafile Image (*.wmf)|*.wmf|"
     u"Adobe Portable Document Format (*.pdf)|*.pdf||"},
    {kInsertImageBackgroundTitle, u"Import Background Image"},
    {kInsertImageUnsupported, u"File extension '%s' is not supported image format"},
};
const platform::StringTableRows kInsertImageStrings(kInsertImageRows);

// Extensions the next dialog opens with as its pattern; any other gives "*.*".
bool InsertImageKeepsPattern(const CString& extension)
{
    static constexpr std::array<std::u16string_view, 18> kKept = {
        u"BMP", u"DIB", u"GIF", u"PCX", u"TIF", u"TIFF", u"IMA", u"IMG", u"IMH",
        u"IMP", u"IMX", u"LGH", u"LGO", u"LGP", u"LGX", u"PDF", u"PS",  u"EPS"};
    // The comparison is exact, so the extension must come in upper case; ImportSingleImage asks
    // for it that way.
    return std::find(kKept.begin(), kKept.end(), std::u16string_view(extension)) != kKept.end();
}

// A picture larger than the page is cropped to it and centred, or put at
// the page's corner without crop; a smaller one is centred when the
// preference asks. False when the picture was left where it was.
bool InsertImageFitToPage(CDravikDoc& doc, CDravikView& view, CFormImage& image, bool crop, bool centre)
{
    const SIZE page = DisplayedPageSize(doc);
    // The picture has one resolution for both directions, and the origin offsets are turned from
    // milli-dots into whole dots first: 3000 becomes 3.
    const ImageOnPage fit =
        FitImageToPage(image.pixelWidth, image.pixelHeight, image.xScale, image.yScale, image.resolution,
                       image.resolution, page.cx, page.cy, Length::FromMilliDots(doc.XOriginOffset).WholeDots(),
                       Length::FromMilliDots(doc.YOriginOffset).WholeDots(), crop);
    // One side is enough: on a page of 800 by 1200 a picture of 900 by 1000 counts as larger.
    const bool larger = fit.widthDots > page.cx || fit.heightDots > page.cy;
    if (larger && crop)
        return view.fileDrop.FitDroppedImageToPage(doc, image);
    // False tells ImportSingleImage that the position is still open.
    if (!larger && !centre)
        return false;
    // The margins are cleared so that the whole picture shows; cropping was handled above.
    image.cropMargins = {};
    image.xPos = value_unit::Resolved(fit.x, image.xPos.Unit());
    image.yPos = value_unit::Resolved(fit.y, image.yPos.Unit());
    // The bounds follow from the position, so they are worked out after both coordinates are set.
    image.CalcBounds(doc);
    image.NormalizeBounds(doc);
    doc.SetModifiedFlag(true);
    return true;
}

}  // namespace

bool CMainFrame::ImportSingleImage(CDravikDoc& doc, CDravikView* view, bool background, bool, inserted_image_record& result,
                                 CString& path)
{
    // Cleared first, so that after Cancel the caller finds neither an object nor a path.
    result = {};
    path.clear();
    // Backgrounds and ordinary pictures each keep their own extension, filter and pattern; the
    // last folder is shared.
    const int slot = background ? 1 : 0;
    CString folder = m_LastImageFolder.empty() ? GetImagesFolder(doc, false) : m_LastImageFolder;
    if (!folder.empty() && folder.back() != u'/')
        folder += u'/';
    const CString initial = folder + m_ImageImportPattern[slot];
    const CString filter = platform::LoadString(kInsertImageFilter);
    // Without an application there is no profile: the defaults apply and nothing is stored.
    platform::ProfileStore* profile = App() ? &App()->Profile() : nullptr;

    int filterIndex = 0;
    bool placeInBackground = false;
    bool cropAtPage = true;
    int quarterTurns = 0;
    {
        // The pause lasts for this block only, so it ends with the dialog, on Cancel as well, and
        // before the picture is read.
        DeferredTimerPause pause(this);
        if (background) {
            CImportBackgroundImage dialog(&doc, !doc.IsNoDataMode(), m_ImageImportExtension[slot], initial, filter,
                                          view);
            dialog.SetFlags(dialog.GetFlags() | OFN_HIDEREADONLY);
            dialog.SetTitle(platform::LoadString(kInsertImageBackgroundTitle));
            dialog.SetFilterIndex(m_ImageImportFilterIndex[slot]);
            dialog.showPrintingImage = false;
            if (dialog.DoModal() != IDOK)
                return false;
            path = dialog.GetPathName();
            filterIndex = dialog.GetFilterIndex();
        } else {
            CImageImportOptionDialog dialog(m_ImageImportExtension[slot], initial, filter, view);
            dialog.SetTitle(u"Import Images");
            dialog.SetFilterIndex(m_ImageImportFilterIndex[slot]);
            if (profile) {
                dialog.placeInBackground = profile->GetProfileInt(g_SettingsSection, u"Image Import Background", 0);
                dialog.cropAtPage = profile->GetProfileInt(g_SettingsSection, u"Image Import Crop2Page", 1);
            } else {
                dialog.cropAtPage = 1;
            }
            if (dialog.DoModal() != IDOK)
                return false;
            path = dialog.GetPathName();
            filterIndex = dialog.GetFilterIndex();
            placeInBackground = dialog.placeInBackground != 0;
            cropAtPage = dialog.cropAtPage != 0;
            quarterTurns = dialog.rotationIndex;
            // Stored only after OK; Cancel keeps the earlier choices.
            if (profile) {
                (void)profile->WriteProfileInt(g_SettingsSection, u"Image Import Background", dialog.placeInBackground);
                (void)profile->WriteProfileInt(g_SettingsSection, u"Image Import Crop2Page", dialog.cropAtPage);
            }
        }
    }
    // Done before the extension and the folder are taken from the path, so that both come from the
    // final text.
    RemoveQuestionMarks(path);
    const CString extension = SplitFileExtension(FileNamePart(path), kUpperExtension).extension;
    // Remembered before the format is checked, so even an unsupported file sets where and how the
    // next dialog opens.
    m_ImageImportFilterIndex[slot] = filterIndex;
    m_ImageImportExtension[slot] = extension;
    // With the tif filter, index 4, a TIF file gives "*.TIF". A JPG file gives "*.*" because JPG
    // is not in the kept list, and so does any file picked under the first filter.
    m_ImageImportPattern[slot] =
        filterIndex < 2 || !InsertImageKeepsPattern(extension) ? CString(u"*.*") : u"*." + extension;
    m_LastImageFolder = platform::PathFolderPart(path).substr(0, kInsertImageFolderChars);
    // Refused before the undo step and before any object is made.
    if (ImageKindFromExtension(extension) == 0) {
        ShowOkBox(platform::FormatRuntime(platform::LoadString(kInsertImageUnsupported), extension),
                  CString(u"Torvanis"), platform::MessageIcon::Stop);
        return false;
    }
    // The undo step only once there is something to undo: Cancel leaves the
    // undo list as it was.
    if (view)
        view->undo.SaveUndoSnapshot(doc, true, true, false);
    const bool placed = PlaceImportedImage(doc, view, path, result);
    CFormImage* image = result.image;
    // A logo comes back in result.logo, so image is null and the import ends here. A background
    // also skips the turning and fitting below.
    if (!image || background || !view)
        return placed;
    if (placeInBackground)
        image->inBackground = 1;
    // The background choice sets no alias: the image record keeps none.
    if (quarterTurns > 0 && quarterTurns < 4) {
        const std::unique_ptr<CDC> dc = view->OpenClientDC();
        view->turns.RotateImageObject(*dc, doc, *image, quarterTurns);
    }
    const bool centre = (m_Workspace.m_Preferences.OptionWords[2] & kInsertImageCentreBackground) != 0;
    // The fit has to run first, since its answer decides whether the pointer takes over. A picture
    // of 400 by 300 on a page of 800 by 1200, without the centring preference, is left to the
    // pointer.
    if (!InsertImageFitToPage(doc, *view, *image, cropAtPage, centre) && !placed)
        view->placing.BeginPlacingImage(*this, image);
    return true;
}

bool CMainFrame::ImportBackgroundImage(CDravikDoc& doc, CDravikView* view, inserted_image_record& result, CString& path)
{
    return ImportSingleImage(doc, view, true, true, result, path);
}

bool CMainFrame::ImportImageCommand(CDravikDoc& doc, CDravikView* view, bool many, bool show)
{
    if (many) {
        const bool imported = OnImportImages(*this, doc) > 0;
        CollectDocNameList(doc);
        return imported;
    }
    inserted_image_record inserted;
    CString path;
    ImportSingleImage(doc, view, false, show, inserted, path);
    // The record, not the return value of ImportSingleImage, tells whether an object was made;
    // kind 11 is a logo.
    CObject* object = inserted.kind == 11 ? static_cast<CObject*>(inserted.logo) : inserted.image;
    if (view && object) {
        // An image that follows the pointer is selected already.
        const bool following = view->selectedObject == object;
        if (!following) {
            view->selectedKind = inserted.kind == 11 ? KindLogo : KindImage;
            const std::unique_ptr<CDC> dc = view->OpenClientDC();
            view->selection.SelectObjectWithFeedback(*dc, doc, object);
        }
        if (show)
            view->InvalidateRect(nullptr);
        // The further pages of a page document go on to the project's next
        // forms; that loads the next form over this one, so it comes last and
        // waits while the picture is still being placed.
        if (!following && inserted.image && IsMultiPageImageKind(inserted.image->imageKind))
            OfferImagePagesForJob(*view, doc, *inserted.image, path, false, true);
    }
    CollectDocNameList(doc);
    // The pointer is only compared with null here, because the offer above may have loaded another
    // form and replaced the object.
    return object != nullptr;
}
