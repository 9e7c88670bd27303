#pragma once

// File names taken from data are joined to one of the project's folders and
// must stay inside it: a rooted name ("/x", "\x", "C:x") or one with a ".."
// part is refused, so data can never name a file elsewhere on the machine.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

bool StaysInsideFolder(std::u16string_view name);

enum class LocalFileState { Missing, Exists, Refused };

// A name of the data as a local file of the Data folder: web addresses
// ("http:", "https:") are no local file; a name that would leave the folder,
// or is too long to be joined to it (261 characters or more), is refused.
// An empty file exists.
LocalFileState CheckLocalDataFile(std::u16string_view dataFolder, std::u16string_view name);

// The path of an image name in the form's images folder, else in the
// global images folder; none when neither holds it. `refused` is set for a
// name that would leave the folders.
std::optional<CString> FindImageInFolders(std::u16string_view name, std::u16string_view imagesFolder,
                                          std::u16string_view globalImagesFolder, bool* refused = nullptr);
