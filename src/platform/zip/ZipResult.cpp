/*
 * Turns libzip error numbers into the program's own results. Several library codes share one
 * status, so the original number and the library's text are kept beside it.
 */
#include "platform/zip/ZipResult.h"

#include "platform/zip/ZipLibrary.h"

namespace platform {

namespace {

ZipStatus StatusOf(int code) {
    switch (code) {
        case ZIP_ER_OK: return ZipStatus::Ok;
        case ZIP_ER_CANCELLED: return ZipStatus::Cancelled;
        case ZIP_ER_NOENT: return ZipStatus::NotFound;
        case ZIP_ER_OPEN:
        case ZIP_ER_TMPOPEN: return ZipStatus::OpenFailed;
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_EOF:
        case ZIP_ER_TELL: return ZipStatus::ReadFailed;
        case ZIP_ER_WRITE:
        case ZIP_ER_RENAME:
        case ZIP_ER_CLOSE:
        case ZIP_ER_REMOVE: return ZipStatus::WriteFailed;
        case ZIP_ER_NOZIP:
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
        case ZIP_ER_ZLIB:
        case ZIP_ER_MULTIDISK:
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
        case ZIP_ER_COMPRESSED_DATA: return ZipStatus::BadArchive;
        case ZIP_ER_MEMORY: return ZipStatus::OutOfMemory;
        // Codes not listed above, including ones a newer library may add, end up here.
        default: return ZipStatus::Failed;
    }
}

}  // namespace

ZipResult ZipResultFromLibrary(int libraryError) {
    zip_error_t error;
    Zip().errorInitWithCode(&error, libraryError);
    // The text belongs to the error object, so it is copied into the result before errorFini
    // releases it. ZIP_ER_OK gives a result that tests true.
    ZipResult result{StatusOf(libraryError), libraryError, Zip().errorString(&error)};
    Zip().errorFini(&error);
    return result;
}

}  // namespace platform
