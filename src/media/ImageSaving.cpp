/*
 * Writes a CImageSuper to disk in a format and colour depth chosen by image kind.
 * SaveImageWithTypeExtension is the outer step: it completes the path, decides from the existing
 * file whether to write, turns the rows if needed and calls SaveToFile. That in turn asks
 * ChooseSaveFormat, which tries its rules for TIFF, bitmap and JPEG kinds first and leaves the
 * rest to ChooseByTable.
 */
#include "media/ImageSaving.h"

#include <new>

#include "model/FileOperations.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "model/CImageSuper.h"
#include "model/DocumentServices.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

// Index: image kind 0-22.
constexpr int kSaveFormatByKind[] = {6, 6, 2, 1, 17, 10, 5, 71, 5, 5, 5, 5, 5, 76, 262, 5, 16, 146, 15, 75, 17, 17, 17};

constexpr int kKeptTiffFormats[] = {85, 93, 87, 17, 86, 94, 88, 95};

bool KeepsTiffFormat(int format)
{
    for (const int kept : kKeptTiffFormats)
        if (kept == format)
            return true;
    return false;
}

bool OneOf(int bits, std::initializer_list<int> allowed)
{
    for (const int value : allowed)
        if (value == bits)
            return true;
    return false;
}

ImageSaveChoice ChooseByTable(int kind, int bits)
{
    // Starts from the table's format and the image's own depth; the cases below override single
    // fields.
    ImageSaveChoice choice{SaveFormatForKind(kind), bits, -1};
    switch (kind) {
    case 1:
        // A depth outside the list is written as 24 bits, for instance a 16-bit image.
        if (!OneOf(bits, {1, 4, 8, 24, 32}))
            choice.bitsPerPixel = 24;
        break;
    case 3:
        if (!OneOf(bits, {1, 4, 8, 24}))
            choice.bitsPerPixel = 24;
        break;
    case 7: choice.bitsPerPixel = 1; break;
    case 16: choice.bitsPerPixel = 8; break;
    case 17:
        // One bit selects a separate format; otherwise 4 becomes 8, 8 stays, and 16 or 32 become
        // 24.
        if (bits == 1)
            choice.format = platform::kFormatPdfMono;
        else
            choice.bitsPerPixel = bits < 8 ? 8 : bits > 8 ? 24 : 8;
        break;
    // ChooseSaveFormat gets here for kind 4 only when the image is not one-bit and its source
    // format is not in the kept list.
    case 4:
        choice.bitsPerPixel = 24;
        choice.quality = 0;
        break;
    case 19: choice.quality = 0; break;
    default: break;
    }
    return choice;
}

}  // namespace

int SaveFormatForKind(int imageKind)
{
    if (imageKind < 0 || imageKind >= static_cast<int>(std::size(kSaveFormatByKind)))
        return platform::kFormatCmp;
    return kSaveFormatByKind[imageKind];
}

ImageSaveChoice ChooseSaveFormat(int kind, int bits, int sourceFormat)
{
    if (kind == 4) {
        // Tested before the source format, so a one-bit image becomes CCITT G4 even if it was
        // loaded from a kept format.
        if (bits == 1)
            return {platform::kFormatTiffCcittG4, 1, -1};
        if (KeepsTiffFormat(sourceFormat))
            return {sourceFormat, bits, -1};
    }
    if ((kind == 0 || kind == 1) && (bits == 4 || bits == 8))
        return {platform::kFormatBmpRle, bits, -1};
    if (kind == 5) {
        const int format = sourceFormat == platform::kFormatJpeg411 || sourceFormat == platform::kFormatJpeg422
                               ? sourceFormat
                               : platform::kFormatJpeg;
        // At exactly 8 bits the formats part: 4:1:1 and 4:2:2 sources are written as 8-bit, plain
        // JPEG as 24-bit.
        const int greyLimit = format == platform::kFormatJpeg ? 7 : 8;
        return {format, bits <= greyLimit ? 8 : 24, 2};
    }
    return ChooseByTable(kind, bits);
}

const char16_t* TypeExtensionForKind(int kind)
{
    switch (kind) {
    case 2: return u".GIF";
    case 3: return u".PCX";
    case 4: return u".TIF";
    case 5: return u".JPG";
    case 7: return u".IMA";
    case 13: return u".PSD";
    case 14: return u".TGA";
    case 16: return u".EPS";
    case 17: return u".PDF";
    case 18: return u".WMF";
    case 19: return u".PNG";
    case 20: return u".PCL";
    case 21: return u".DOC";
    case 22: return u".XLS";
    default: return u".BMP";
    }
}

int CImageSuper::SaveToFile(int imageKind, const CString& path)
{
    const ImageSaveChoice choice = ChooseSaveFormat(imageKind, bitmap.BitsPerPixel(), fileFormat);
    platform::ImageSaveOptions options;
    options.bitsPerPixel = choice.bitsPerPixel;
    return platform::SaveImageFile(bitmap, path, choice.format, options);
}

bool AskOverwriteFile(const CString& path)
{
    const CString text = platform::FormatRuntime(platform::LoadString(61205), path);
    const auto answer = ShowProgramMessageBox(
        platform::MessageBoxRequest::FromStyle(text, u"Torvanis", MB_YESNO | MB_ICONQUESTION));
    // No answer from the box counts as No.
    return answer && answer->button == IDYES;
}

bool SaveImageWithTypeExtension(CImageSuper& holder, OrvexDoc_struct*, int kind, CString& path, bool ask,
                                std::optional<int64_t> referenceTime)
{
    // The extension is appended before the kind is checked, so the caller's path has changed even
    // when the kind is refused, as 0 and 6 to 12 are.
    path += TypeExtensionForKind(kind);
    if (!((kind >= 1 && kind <= 5) || (kind >= 13 && kind <= 22)))
        return false;
    // An older file is overwritten without a question; only one that is not older than the
    // reference leads to the ask branch.
    if (FileExistsState(path) != NoSuchFile && !IsFileOlderThan(path, referenceTime)) {
        if (!ask)
            return true;
        if (!AskOverwriteFile(path))
            return false;
    }
    // Rows kept bottom-up by the load go out upright, except where the
    // format's own writer turns them.
    const bool flip = holder.verticalFlipState != 0 && kind != 4 && kind != 5;
    try {
        if (flip)
            holder.FlipVertical();
        const int result = holder.SaveToFile(kind, path);
        // Undoes the first flip whatever SaveToFile returned, which is why the result is tested
        // only afterwards.
        if (flip)
            holder.FlipVertical();
        return result == platform::kImageSuccess;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"converting/saving image");
        return false;
    }
}
