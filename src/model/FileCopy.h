#pragma once

// The program's file copy: every subsystem brings a file into a resource
// folder through FileCopy. A missing source is looked for in the global
// folders and the system's fonts folder, then the user is asked to locate
// it; an existing target is asked about, overwritten or kept by the mode.
// The copy is written to a temporary file beside the target and renamed
// over it when complete, so a failed or cancelled copy never damages the
// target.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/text/CString.h"

class Workspace;
class CProgressCtrl;
struct OrvexDoc_struct;

// Modes: what happens to a missing source and an existing target.
enum FileCopyMode : int {
    CopyAskOverwrite = 0,       // Yes/No to overwriting
    CopyAskOverwriteAll = 1,    // Yes / Yes to All / No; Yes to All lasts for the document
    CopyOverwrite = 2,
    CopyOverwriteQuiet = 3,     // locate question with "don't ask again"
    CopyKeepNewer = 4,          // a target not older than the source is kept
    CopyKeepNewerQuiet = 5,     // as 4, locate question with "don't ask again"
    CopyOverwriteToo = 6,
    CopyKeepTarget = 7,         // an existing target is always kept
};

// Flags.
inline constexpr unsigned kCopyNoChecks = 0x1;   // no write-access question, no time stamp
inline constexpr unsigned kCopyToPrinter = 0x2;  // the target names a printer queue

inline constexpr size_t kCopyBlockSize = 262144;
inline constexpr int kLocateDepthLimit = 5;

// True when the target holds the file afterwards (copied, or kept by the
// mode). `retry` asks the caller to call again (a folder was created, a
// full disk exchanged). With the printer flag, the printer's own result.
bool FileCopy(OrvexDoc_struct* doc, std::u16string_view source, std::u16string_view target, bool convertFirstBlock,
              bool& retry, int mode, unsigned flags = 0, CProgressCtrl* progress = nullptr, int depth = 0);

// The answer to "File ... already exists. Overwrite?" with Yes, Yes to All
// (kAnswerYesToAll) and No.
int AskOverwrite(std::u16string_view path);

// Both paths name one file: the same device and inode when both exist,
// else the same normalised path.
bool IsSameFile(std::u16string_view a, std::u16string_view b);
// As IsSameFile, with both names resolved in the images folder first.
bool IsSameResourceFile(const OrvexDoc_struct& doc, std::u16string_view a, std::u16string_view b);

// A 512-byte block that begins a headed printer file: byte 127 is '*' and
// the word at 4 names one of the known formats. `padded` tells whether the
// 384 bytes after the 128-byte header are all zero.
bool IsHeadedPrinterFile(std::span<const uint8_t> block, bool& padded);

// The file locator: an open dialog started at the name (rooted) or at the
// folder followed by the name. The path the user chose.
std::optional<CString> LocateFile(const Workspace* frame, std::u16string_view name, std::u16string_view folder);
