/*
 * Imports image and logo files into a document's resources and computes where an image lies on a
 * page. The menu command runs the file dialog, remembers its choices in the frame and passes the
 * paths to the batch import, which shows a progress window and calls the single import for each
 * file. The single import picks the kind by extension, copies the file to the resource folder and
 * enters the copy as a logo or an image. Beside these stand small tests of file kinds and names,
 * and the removal of a page cache file.
 */
#include "app/ImageImport.h"

#include <algorithm>
#include <memory>

#include "app/CFileCopyDlg.h"
#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "core/MessageBoxes.h"
#include "files/ImportLogoResource.h"
#include "files/MissingResourceAliases.h"
#include "model/ResourceFolderCopies.h"
#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "units/Length.h"

namespace {

constexpr int kImageImportLogoKind = 11;
// The logo kind code of a logo read from its own file.
constexpr uint32_t kImageImportLogoResource = 1;
// Longest folder text, in characters, that is remembered for the next dialog.
constexpr size_t kImageImportFolderChars = 260;

// The filter of the image dialogs, in the frame's string table.
constexpr uint32_t kImageImportFilterId = 15533;

// Extensions the next dialog opens with as its pattern; any other gives "*.*".
bool ImageImportKeepsPattern(std::u16string_view extension)
{
    // The comparison is exact, so the extension must come in upper case and without its dot;
    // OnImportImages gets it that way through kUpperExtension.
    for (const char16_t* kept : {u"BMP", u"DIB", u"GIF", u"PCX", u"TIF", u"TIFF", u"IMA", u"IMG", u"IMH", u"IMP",
                                 u"IMX", u"LGH", u"LGO", u"LGP", u"LGX", u"PDF", u"PS", u"EPS"})
        if (extension == kept)
            return true;
    return false;
}

}  // namespace

bool IsPageDocumentExtension(std::u16string_view extension)
{
    for (const char16_t* known : {u"PDF", u"TIF", u"TIFF", u"EPS"})
        if (platform::EqualsNoCase(extension, known))
            return true;
    return false;
}

bool IsMultiPageImageKind(int kind)
{
    return kind == 4 || kind == 16 || kind == 17;
}

void DeletePageCacheFile(const CString& path)
{
    // The extension is replaced, not extended: "scan.tif" leads to "scan.cmp".
    const CString cache = platform::PathWithoutExtension(path) + u".cmp";
    if (platform::IsExistingFile(cache))
        (void)platform::RemoveFile(cache);
}

bool IsJobImageFile(const CDravikDoc& doc, const CVplJob& job)
{
    const CString file = platform::PathFileName(doc.GetPathName());
    // A document without a file name must stop here, since an empty name would match a form whose
    // second name is empty.
    if (file.empty())
        return false;
    for (const auto& form : job.formRecords) {
        if (!form)
            continue;
        if (platform::EqualsNoCase(form->name, file) || platform::EqualsNoCase(form->secondName, file))
            return true;
        for (const CString& further : form->furtherNames)
            if (platform::EqualsNoCase(further, file))
                return true;
    }
    return false;
}

bool ImportImageFile(CDravikDoc& doc, const CString& path, CFileCopyDlg* progress)
{
    CString extension = platform::PathExtension(path);
    // Drops the leading dot, so that ".tif" becomes "tif" for the kind lookup and the texts below.
    if (!extension.empty())
        extension.erase(0, 1);
    const int kind = ImageKindFromExtension(extension);
    if (kind == 0) {
        ShowOkBox(platform::Format(u"File extension '%s' is not supported image format", extension), CString(),
                  platform::MessageIcon::Stop);
        return false;
    }
    const bool logo = kind == kImageImportLogoKind;
    // A logo reads whole only with its metrics companion beside it.
    if (logo)
        (void)CopyLogoAuxFile(&doc, path);
    const CString title = platform::PathWithoutExtension(platform::PathFileName(path));
    // The source path stands in when the copy function returns no path, so the resource is then
    // entered from the original place.
    CString copied = path;
    if (const std::optional<CString> copy = CopyFileToResourceFolder(
            &doc, path, platform::PathFileName(path), 3, progress ? progress->Progress() : nullptr,
            IsInImagesFolder(doc, path)))
        copied = *copy;
    if (progress) {
        progress->m_FirstLine = title + u"." + extension;
        // Only the letters A to Z are lowered; other characters stay as they are.
        for (char16_t& c : progress->m_FirstLine)
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
        progress->ShowStatusTexts();
    }
    if (logo)
        ImportLogoResource(doc, copied, kImageImportLogoResource, title);
    else
        ImportImageResource(doc, copied, platform::PathWithoutExtension(copied), title, u"", kind, 0, false, true);
    return true;
}

int ImportImageFiles(CDravikDoc& doc, const CStringArray& paths)
{
    auto progress = std::make_unique<CFileCopyDlg>();
    progress->m_ItemCount = static_cast<int32_t>(paths.size());
    progress->m_Caption = u"Importing Image...";
    progress->Create();
    // Cleared before the loop, because a stop left over from an earlier import would end this one
    // before its first file.
    doc.FileErrorStop = 0;
    int imported = 0;
    for (const CString& given : paths) {
        if (progress->m_Cancel || doc.FileErrorStop)
            break;
        CString path = given;
        path.erase(std::remove(path.begin(), path.end(), u'?'), path.end());
        if (ImportImageFile(doc, path, progress.get()))
            ++imported;
        // Pending window messages are handled between files, so that the progress window can react
        // before m_Cancel is tested again.
        if (platform::UiSession* session = platform::UiSession::CurrentOrNull())
            session->Loop().PumpMessages();
        // The bar advances for a file that failed as well, as it counts files handled and not
        // files imported.
        progress->Progress()->StepIt();
    }
    progress->DestroyWindow();
    return imported;
}

int OnImportImages(CMainFrame& frame, CDravikDoc& doc)
{
    // Its own remembered filter and pattern, apart from the single imports'.
    constexpr int slot = 2;
    CString folder = frame.m_LastImageFolder.empty() ? GetImagesFolder(doc, false) : frame.m_LastImageFolder;
    if (!folder.empty() && folder.back() != u'/')
        folder += u'/';
    constexpr UINT flags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST;
    CFileDialog dialog(true, frame.m_ImageImportExtension[slot], frame.m_ImageImportPattern[slot], flags,
                       platform::LoadString(kImageImportFilterId), &frame);
    dialog.SetTitle(u"Import Images");
    dialog.SetInitialFolder(folder);
    dialog.SetFilterIndex(frame.m_ImageImportFilterIndex[slot]);
    if (dialog.DoModal() != IDOK)
        return 0;
    CWaitCursor wait;
    const int filterIndex = dialog.GetFilterIndex();
    frame.m_ImageImportFilterIndex[slot] = filterIndex;
    CStringArray paths = dialog.GetPathNames();
    // Each pass overwrites the remembered extension, pattern and folder, so the last path in the
    // list decides what the next dialog opens with.
    for (CString& path : paths) {
        path.erase(std::remove(path.begin(), path.end(), u'?'), path.end());
        const CString extension = SplitFileExtension(FileNamePart(path), kUpperExtension).extension;
        frame.m_ImageImportExtension[slot] = extension;
        // With filter index 3, a last file "a.tif" gives "*.TIF", but "a.jpg" gives "*.*" since
        // JPG is not a kept extension. Filter indexes below 2 give "*.*" for all files.
        frame.m_ImageImportPattern[slot] =
            filterIndex < 2 || !ImageImportKeepsPattern(extension) ? CString(u"*.*") : u"*." + extension;
        frame.m_LastImageFolder = platform::PathFolderPart(path).substr(0, kImageImportFolderChars);
    }
    return ImportImageFiles(doc, paths);
}

ImageOnPage FitImageToPage(int32_t pixelWidth, int32_t pixelHeight, int32_t scaleX, int32_t scaleY,
                           int32_t resolutionX, int32_t resolutionY, int32_t pageWidth, int32_t pageHeight,
                           int32_t offsetX, int32_t offsetY, bool crop)
{
    // A scale goes before a resolution, and the two are never combined. 600 pixels at scale 500
    // give 300 dots; without a scale, 600 pixels at resolution 200 give 900 dots. The product is
    // formed in 64 bits so that large images do not overflow.
    const auto dots = [](int32_t pixels, int32_t scale, int32_t resolution) {
        if (scale != 0 && scale != 1000)
            return static_cast<int32_t>(static_cast<int64_t>(pixels) * scale / 1000);
        if (resolution != 0 && resolution != 300)
            return static_cast<int32_t>(static_cast<int64_t>(pixels) * 300 / resolution);
        return pixels;
    };
    ImageOnPage fit;
    fit.widthDots = dots(pixelWidth, scaleX, resolutionX);
    fit.heightDots = dots(pixelHeight, scaleY, resolutionY);
    // Half of the difference between image and page: positive where the image overflows, negative
    // where there is room left.
    int32_t halfX = (fit.widthDots - pageWidth) / 2;
    int32_t halfY = (fit.heightDots - pageHeight) / 2;
    // An image 3000 dots wide on a page of 2400 has halfX 300, so 300 dots are cropped left and
    // right and x becomes -300 less the offset. Without cropping halfX drops to 0 and x is just
    // the negated offset. A side of 1000 on 3000 has half -1000 and starts at 1000 less the offset
    // either way.
    if (crop) {
        fit.crop[0] = fit.crop[2] = std::max(halfX, 0);
        fit.crop[1] = fit.crop[3] = std::max(halfY, 0);
    } else {
        // An overflowing side starts at the page's origin; a smaller one is centred.
        halfX = std::min(halfX, 0);
        halfY = std::min(halfY, 0);
    }
    fit.x = Length::FromDots(-offsetX - halfX).MilliDots();
    fit.y = Length::FromDots(-offsetY - halfY).MilliDots();
    return fit;
}
