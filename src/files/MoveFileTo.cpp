/*
 * Moves a file by renaming it, and for fonts, images and moves between file systems by copying it
 * and deleting the source once the copy succeeded.
 */
#include "files/MoveFileTo.h"

#include <filesystem>

#include "model/FileCopy.h"
#include "model/FileOperations.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"

bool MoveFileTo(std::u16string_view source, std::u16string_view target, int kind, OrvexDoc_struct* owner)
{
    // Ends here for one and the same file, which the copy route would otherwise copy onto itself
    // and then delete.
    if (platform::EqualsNoCase(source, target))
        return true;
    if (kind != KindFonts && kind != KindImages) {
        std::error_code error;
        std::filesystem::rename(platform::ToOsPath(source), platform::ToOsPath(target), error);
        if (!error)
            return true;
        if (error != std::errc::cross_device_link)
            return false;
    }
    // The program's copy, with its questions; the kind is its mode.
    bool retry = false;
    bool copied = false;
    do {
        retry = false;
        copied = FileCopy(owner, source, target, false, retry, kind);
    } while (!copied && retry);
    if (!copied)
        return false;
    (void)platform::RemoveFile(source);
    return true;
}
