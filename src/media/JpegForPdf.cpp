/*
 * Finds or makes a JPEG version of an image for PDF output and puts its path into the caller's
 * string. ConvertImageToJpegForPdf locates the file, prefers a JPEG in the images folders that is
 * not older, and otherwise loads the image, adjusts it on request and saves a .JPG beside the
 * source. The result's usable flag is set before that conversion, so a failure after it still
 * leaves the located image as the answer.
 */
#include "media/JpegForPdf.h"

#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "model/ProjectFolders.h"
#include "model/CImageSuper.h"
#include "model/ImageAdjustments.h"
#include "media/ImageKinds.h"
#include "media/ImageMessages.h"
#include "media/ImageSaving.h"
#include "model/CFormImage.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kJpegKind = 5;

// The name as it stands when rooted, else in the local or the global images folder.
CString LocateImage(const OrvexDoc_struct& doc, const CString& name)
{
    if (IsAbsolutePath(name))
        return name;
    const CString local = GetImagesFolder(doc, false) + name;
    if (FileExistsState(local) != NoSuchFile)
        return local;
    // Returned unchecked, so the caller has to test that the file exists.
    return GetImagesFolder(doc, true) + name;
}

CString WithoutExtension(const CString& path)
{
    CString stem = path;
    const std::u16string_view file = FileNamePart(path);
    const size_t dot = file.rfind(u'.');
    if (dot != std::u16string_view::npos)
        stem.resize(path.size() - file.size() + dot);
    return stem;
}

CString ExtensionOf(const CString& path)
{
    const std::u16string_view file = FileNamePart(path);
    const size_t dot = file.rfind(u'.');
    return dot == std::u16string_view::npos ? CString() : CString(file.substr(dot + 1));
}

// An up-to-date JPEG of the image's name in the images folders.
std::optional<CString> FindJpegOf(const OrvexDoc_struct& doc, const CString& source)
{
    const CString stem = WithoutExtension(CString(FileNamePart(source)));
    const auto sourceTime = GetFileModifiedTime(source);
    for (const bool global : {false, true})
        // Written as ".JPG" here, often ".jpg" by others: either spelling counts.
        for (const char16_t* extension : {u".jpg", u".JPG"}) {
            const CString candidate = GetImagesFolder(doc, global) + stem + extension;
            // The source itself is skipped, since it is not older than itself and would count as
            // its own conversion.
            if (candidate != source && FileExistsState(candidate) != NoSuchFile &&
                !IsFileOlderThan(candidate, sourceTime))
                return candidate;
        }
    return std::nullopt;
}

}  // namespace

JpegForPdf ConvertImageToJpegForPdf(OrvexDoc_struct& doc, CFormImage* image, CString& path, bool grey, bool adjust)
{
    JpegForPdf result;
    CString source = LocateImage(doc, path);
    bool exists = FileExistsState(source) != NoSuchFile;
    // The object's print name, or its file name if that is empty, can vouch for existence; source
    // itself is not changed.
    if (adjust && image) {
        const CString alternative = image->printFileName.empty() ? image->fileName : image->printFileName;
        if (!alternative.empty() && FileExistsState(LocateImage(doc, alternative)) != NoSuchFile)
            exists = true;
    }
    if (!exists)
        return result;

    CString extension = ExtensionOf(source);
    if (const auto jpeg = FindJpegOf(doc, source)) {
        source = *jpeg;
        result.existingJpegUsed = true;
        extension = u"JPG";
    }
    // Checked after the JPEG search, so a source of unknown extension still passes if a JPEG of it
    // was found.
    if (ImageKindFromExtension(extension) == 0) {
        ShowOrReportMessage(platform::FormatRuntime(platform::LoadString(61237), extension), GetWorkspace(),
                            MB_ICONERROR);
        return result;
    }
    path = source;
    result.usable = true;
    // A JPEG found this way is used as it is: no grey conversion, no adjustment, and resolution
    // keeps its initial value.
    if (result.existingJpegUsed)
        return result;

    CImageSuper holder(&doc);
    bool couldNotLoad = false;
    if (!holder.LoadFromFile(source, nullptr, couldNotLoad, false, 0, 0))
        return result;
    holder.colourPlaneState = 0;
    if (adjust && image)
        ApplyImageAdjustments(image, &holder);
    result.resolution = holder.XResolution();
    const CString target = WithoutExtension(source) + u".JPG";
    // Covers a JPEG beside the source, outside the images folders. A source already named .JPG is
    // its own target and returns here, not rewritten.
    if (FileExistsState(target) != NoSuchFile && !IsFileOlderThan(target, GetFileModifiedTime(source))) {
        path = target;
        return result;
    }
    CImageSuper copy(&doc);
    if (!copy.CopyImage(&holder))
        return result;
    if (grey)
        copy.ConvertToGrayscale();
    // The save appends .JPG itself, so it gets the bare stem. A separate string keeps path on the
    // source if writing fails.
    CString written = WithoutExtension(source);
    if (SaveImageWithTypeExtension(copy, &doc, kJpegKind, written, false, GetFileModifiedTime(source)))
        path = written;
    return result;
}
