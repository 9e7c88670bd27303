#pragma once

// Results of the imaging operations. Callers test for kImageSuccess and tell
// the failures apart by these numbers (memory, invalid file, missing file,
// encrypted document, wrong password, bad format); any other failure is
// shown to the user as its number.

namespace platform {

inline constexpr int kImageSuccess = 1;
inline constexpr int kImageOutOfMemory = -1;
// Bad arguments: no pixels, unsupported depth, rectangle or page out of range.
inline constexpr int kImageInvalidParameter = -2;
// The raster would exceed what one image may hold; a memory failure to callers.
inline constexpr int kImageTooLarge = -3;
// Content that no reader recognises as an image.
inline constexpr int kImageInvalidFile = -9;
inline constexpr int kImageFileNotFound = -10;
// A kind of file this library has no reader or writer for (printer
// languages).
inline constexpr int kImageFormatNotSupported = -12;
// A kind read through a converter program that is not installed
// (ConverterOfFormat names it and its package).
inline constexpr int kImageConverterMissing = -13;
inline constexpr int kImagePageNotFound = -14;
inline constexpr int kImageFileReadError = -15;
inline constexpr int kImageFileWriteError = -16;
inline constexpr int kImageEncrypted = -721;
inline constexpr int kImageWrongPassword = -722;
// A recognised format whose content is damaged or cut short.
inline constexpr int kImageBadFormat = -728;

}  // namespace platform
