#pragma once

// Creating the folders a file is written into, and the questions about it.

#include <string_view>

// Creates every missing folder of the path (a path that does not end with a
// separator is taken as a folder too). False when one cannot be made; with
// `showMessage` the user is told (10064).
bool CreateFolderPath(std::u16string_view path, bool showMessage);

// The answer to "Folder ... not found.  Should this folder be created?":
// IDYES, kAnswerYesToAll or IDNO.
inline constexpr int kAnswerYesToAll = 100;
int AskCreateFolder(std::u16string_view path);

// Asks unless the frame's Yes to All is given, then creates the folder. A
// failed creation takes back a Yes to All given now.
bool OfferToCreateFolder(std::u16string_view path);
