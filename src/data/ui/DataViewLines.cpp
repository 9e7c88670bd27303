/*
 * Loads the head of a data file and cuts it into display lines. ReadDataBuffer finds the path,
 * reads raw blocks until enough line feeds are in, decodes the bytes and passes the text to
 * SplitDataViewLines, which stops at kDataViewMaxLines. ShowControlCharacters is a separate pass
 * over lines that are already split, using ControlCharacterText for the replacement.
 */
#include "data/ui/DataViewLines.h"

#include <algorithm>
#include <cerrno>

#include <fstream>
#include <new>

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/archive/CFileException.h"
#include "platform/files/Path.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"

// A line end at the very end of the text adds no empty line: "a\r\n" gives one line, "\n\n" gives
// two empty ones.
DataViewLines SplitDataViewLines(std::u16string_view text)
{
    DataViewLines view;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos)
            end = text.size();
        // Tested only when another line has begun, so a text of exactly 1000 lines is not marked
        // truncated.
        if (view.lines.size() >= kDataViewMaxLines) {
            view.truncated = true;
            break;
        }
        CString line(text.substr(start, end - start));
        // Counted in UTF-16 units of the raw line, before any control character is spelled out.
        view.longest = std::max(view.longest, line.size());
        view.lines.push_back(std::move(line));
        // CR LF is one line end; runs of CR before it go with it.
        while (end < text.size() && text[end] == u'\r')
            ++end;
        if (end < text.size() && text[end] == u'\n')
            ++end;
        start = end;
    }
    return view;
}

CString ControlCharacterText(char16_t c)
{
    switch (c) {
    case u'\t': return u"\\t";
    case u'\f': return u"\\f";
    case u'\n': return u"\\n";
    case u'\r': return u"\\r";
    default:
        // The code is written in decimal: 1 becomes "\1" and 31 becomes "\31".
        return c < 32 ? platform::FormatRuntime(u"\\%u", static_cast<unsigned>(c)) : CString(1, c);
    }
}

void ShowControlCharacters(CStringArray& lines, char16_t delimiter)
{
    if (delimiter >= 32)
        return;
    const CString shown = ControlCharacterText(delimiter);
    // Each search resumes one place before the last hit. A hit at index 0 ends the loop, because
    // at - 1 would wrap round to a search of the whole line.
    for (CString& line : lines) {
        // From the end, so that inserted characters are not scanned again.
        for (size_t at = line.rfind(delimiter); at != CString::npos; at = at == 0 ? CString::npos : line.rfind(delimiter, at - 1))
            line.replace(at, 1, shown);
    }
}

namespace {

constexpr size_t kDataViewBlockCharacters = 0x40000;

// Unicode data is read low byte first, so 41 00 gives "A". An odd last byte is dropped, and a
// leading byte order mark is removed so that it does not show in the first line.
CString DataViewDecode(const std::string& bytes, bool unicode)
{
    if (!unicode)
        return platform::AnsiToUtf16(bytes);
    CString text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (!text.empty() && text.front() == 0xFEFF)
        text.erase(0, 1);
    return text;
}

}  // namespace

bool ReadDataBuffer(CDravikDoc& doc, const DataFrameState& frame, const CString& fileName, DataViewLines& view)
{
    // The folder the data engine opens the file in.
    const CString dataFolder = !frame.dataFolder.empty() ? frame.dataFolder : GetDataFolder(doc, false);
    const CString path = IsAbsolutePath(fileName) ? fileName : platform::JoinPath(dataFolder, fileName);
    // Cleared before the file is opened, so a failed call leaves no lines of an earlier file.
    view = DataViewLines{};
    std::ifstream in(platform::ToOsPath(path), std::ios::binary);
    if (!in.is_open()) {
        ShowFileExceptionMessage(&doc, CFileException(CFileException::fileNotFound, errno, path), path);
        return false;
    }
    const size_t unit = frame.unicodeData ? 2 : 1;
    std::string bytes;
    try {
        std::string block(kDataViewBlockCharacters * unit, '\0');
        // Blocks are read until the lines to show are there.
        while (in) {
            // The last read is usually short and ends the loop; gcount still gives the bytes that
            // arrived.
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            bytes.append(block.data(), static_cast<size_t>(in.gcount()));
            // All bytes so far are decoded again, since a multi-byte character may straddle two
            // blocks.
            const CString text = DataViewDecode(bytes, frame.unicodeData);
            if (static_cast<size_t>(std::count(text.begin(), text.end(), u'\n')) > kDataViewMaxLines)
                break;
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Read data buffer");
        return false;
    }
    if (bytes.empty()) {
        CString shown = path;
        if (shown.size() > dataFolder.size() && shown.compare(0, dataFolder.size(), dataFolder) == 0)
            shown.erase(0, dataFolder.size());
        ReportDataMessage(frame, 10068, shown);
        return false;
    }
    try {
        view = SplitDataViewLines(DataViewDecode(bytes, frame.unicodeData));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Read data buffer");
        return false;
    }
    return true;
}
