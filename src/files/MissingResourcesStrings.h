/*
 * Gives names to the numbers of the message texts and file filters of the missing-resources
 * dialogs. A number with a row in kMissingResourcesStringsRows must change there too.
 */
#pragma once

// Numbered texts of the missing-resources dialogs.

#include <cstdint>

inline constexpr uint32_t kMsgFinishAssigning = 17660;
inline constexpr uint32_t kMsgDataFileMustBeDefined = 17661;
inline constexpr uint32_t kMsgUnableToLocateDataFile = 17662;
inline constexpr uint32_t kMsgInvalidFontFile = 17663;
// This number has no row in kMissingResourcesStringsRows, unlike its neighbours.
inline constexpr uint32_t kMsgInvalidImageFile = 10067;
inline constexpr uint32_t kMsgPostScriptCompanionMissing = 17664;
inline constexpr uint32_t kMsgResourceNameUndefined = 17665;
inline constexpr uint32_t kMsgUnsupportedImageExtension = 17666;
inline constexpr uint32_t kMsgLogoToImageFailed = 17667;
inline constexpr uint32_t kMsgImageToLogoFailed = 17668;
inline constexpr uint32_t kImageFileFilter = 15078;
inline constexpr uint32_t kDataFileFilter = 15061;
