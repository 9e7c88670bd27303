/*
 * Converts carriage-control tables between rows in memory and text files in the user folder.
 * Reading settles the name first, then the path, asking the user when no file is there, and parses
 * line by line into a temporary list that replaces the caller's rows only at the end. Writing
 * formats the whole text and stores it in one call. File errors are shown to the user where they
 * occur.
 */
#include "data/PCCTableFile.h"

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "data/BuiltInPCCTables.h"
#include "model/FileCopy.h"
#include "platform/archive/CFile.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Messages.h"

namespace {

constexpr uint32_t kPccFileNotFound = 25623;  // "PCC file (%s) was not found; please locate"
constexpr uint32_t kLocatePccTitle = 15220;
constexpr uint32_t kPccFilter = 15221;

bool IsAsciiSpace(char c)
{
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A skip field: digits modulo 65,536 and one '-' mark before the first
// non-zero digit.
struct SkipField {
    uint16_t value = 0;
    bool negative = false;
    // Tells a field holding "0" from one with no digits yet, which value alone cannot do; the
    // post-skip field ends on it.
    bool digits = false;

    void Take(char c)
    {
        if (IsAsciiDigit(c)) {
            // The cast drops the upper bits after each digit, so a long number wraps instead of
            // overflowing.
            value = static_cast<uint16_t>(value * 10 + (c - '0'));
            digits = true;
        } else if (c == '-' && value == 0 && !negative) {
            negative = true;
        }
    }
    int16_t Result() const
    {
        // Values from 32768 up turn negative here: 65535 becomes -1, while "-2" is held as 2 with
        // the mark and negated.
        const auto v = static_cast<int16_t>(value);
        return negative ? static_cast<int16_t>(-v) : v;
    }
};

CString UserFolder()
{
    return GetUserOrProgramFolder(false);
}

// Asks the user for the table file; the chosen path, or nothing.
std::optional<CString> LocatePCCFile(std::u16string_view missingPath)
{
    ShowOkBox(platform::FormatRuntime(platform::LoadString(kPccFileNotFound), CString(FileNamePart(missingPath))),
              CString(), platform::MessageIcon::Stop);
    const CString folder = UserFolder();
    CheckFolderOfPathExists(folder);
    CFileDialog dialog(true, CString(), u"*.pcc", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       platform::LoadString(kPccFilter));
    dialog.SetTitle(platform::LoadString(kLocatePccTitle));
    dialog.SetFilterIndex(1);
    dialog.SetInitialFolder(folder);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetPathName();
}

// Keeps a copy of a located file in the user folder, under its own name
// (an older copy there is asked about; a made folder or a full disk retries).
void CopyIntoUserFolder(OrvexDoc_struct* owner, std::u16string_view picked)
{
    const CString target = UserFolder() + CString(FileNamePart(picked));
    // The file picked is already the one in the user folder; copying it onto itself is skipped.
    if (platform::EqualsNoCase(target, picked))
        return;
    for (bool retry = true; retry;) {
        // Cleared before each try, so the loop repeats only when FileCopy asks for it. The result
        // is dropped because the caller reads the picked file, not the copy.
        retry = false;
        (void)FileCopy(owner, picked, target, false, retry, CopyAskOverwrite);
    }
}

// Reads every row of the file; false after a reported file error.
bool ReadRows(OrvexDoc_struct* owner, const CString& path, OCArray<PCC_table>& rows)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ShowFileExceptionMessage(owner, error, path);
        return false;
    }
    std::string bytes;
    try {
        const uint64_t length = file.GetLength();
        bytes.resize(static_cast<size_t>(length));
        // Cut to the count really read, so that no zero bytes are left at the end if the read
        // comes up short.
        bytes.resize(file.Read(bytes.data(), bytes.size()));
        file.Close();
    } catch (const CFileException& e) {
        ShowFileExceptionMessage(owner, e, path);
        return false;
    }
    OCArray<PCC_table> read;
    size_t start = 0;
    while (start < bytes.size()) {
        // Either character ends a line. CR LF therefore yields an empty line between the two,
        // which the parser drops like a blank one.
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        if (const auto row = ParsePCCLine(std::string_view(bytes).substr(start, end - start)))
            read.Add(*row);
        start = end + 1;
    }
    // Reached only after a complete read; the error returns above leave the caller's rows
    // untouched. An empty file does replace them, with no rows.
    rows = std::move(read);
    return true;
}

}  // namespace

// Walks the line once with the current field as its state. "65,1,T,-2" gives code 65, pre-skip 1,
// print 1, post-skip -2. Before the last field each comma or blank moves on by one field, so two
// in a row leave a field at its default of 0. Characters that mean nothing in a field are passed
// over.
std::optional<PCC_table> ParsePCCLine(std::string_view line)
{
    size_t i = 0;
    while (i < line.size() && IsAsciiSpace(line[i]))
        ++i;
    if (i == line.size() || line[i] == ';')
        return std::nullopt;
    enum Field { Code, Pre, Print, Post } field = Code;
    uint8_t code = 0;
    SkipField pre;
    uint8_t print = 0;
    SkipField post;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        const bool separator = c == ',' || IsAsciiSpace(c);
        switch (field) {
        case Code:
            // The byte cast takes the code modulo 256 digit by digit, so 4294967240 comes out as
            // 200, matching what FormatPCCLine writes for it.
            if (IsAsciiDigit(c))
                code = static_cast<uint8_t>(code * 10 + (c - '0'));
            else if (separator)
                field = Pre;
            break;
        case Pre:
            if (separator)
                field = Print;
            else
                pre.Take(c);
            break;
        case Print:
            if (c == 'T' || c == 't')
                print = 1;
            else if (c == 'F' || c == 'f')
                print = 0;
            else if (separator)
                field = Post;
            break;
        case Post:
            // The field ends after its digits, and at a comment: digits in
            // trailing text are no part of it.
            if (c == ';' || (post.digits && !IsAsciiDigit(c)))
                i = line.size() - 1;
            else if (!separator)
                post.Take(c);
            break;
        }
    }
    // The third separator is what makes a line complete: "65,1,T" is refused, while "65,1,T,"
    // passes with a post-skip of 0.
    if (field != Post)
        return std::nullopt;
    return PCC_table{pre.Result(), post.Result(), code, print};
}

std::string FormatPCCLine(const PCC_table& row)
{
    // A code past 127 is written as its byte taken as signed, widened to 32 bits.
    const auto code = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(row.code)));
    return std::to_string(code) + "," + std::to_string(row.preSkip) + "," + ((row.print & 1) ? "T" : "F") + ","
        + std::to_string(row.postSkip);
}

std::string FormatPCCFile(std::u16string_view fileName, const OCArray<PCC_table>& rows)
{
    // The header lines start with ";", so ParsePCCLine skips them when the file is read back.
    std::string text = "; PCC Table: " + platform::Utf16ToAnsi(platform::ToLower(fileName)) + "\r\n;\r\n"
                       "; Code,Pre-Skip,Print,Post-Skip\r\n";
    for (const PCC_table& row : rows)
        text += FormatPCCLine(row) + "\r\n";
    return text;
}

bool IsPlainPCCTableName(std::u16string_view name)
{
    if (name.empty() || name == u"." || name == u"..")
        return false;
    return name.find_first_of(u"/\\:") == std::u16string_view::npos;
}

CString PCCTablePath(std::u16string_view name)
{
    return UserFolder() + CString(name) + u".PCC";
}

// The name is checked before a path is built from it, since it becomes a file name in the user
// folder. If the user cancels the dialog, path still names the missing file and ReadRows reports
// the failed open.
bool ReadPCCFile(CString& name, OrvexDoc_struct* owner, OCArray<PCC_table>& rows)
{
    name = platform::ToUpper(name);
    if (IsBuiltInPCCTableName(name) || !IsPlainPCCTableName(name))
        return false;
    CString path = PCCTablePath(name);
    // Takes the spelling found on disk, since the upper-cased name may differ from it where file
    // names are case-sensitive.
    if (const auto found = platform::FindExistingPathNoCase(path))
        path = *found;
    if (FileExistsState(path) == NoSuchFile) {
        if (const auto picked = LocatePCCFile(path)) {
            CopyIntoUserFolder(owner, *picked);
            const CString pickedName = SplitFileExtension(FileNamePart(*picked)).name;
            // Only a file of another name renames the table; the same name picked from another
            // folder leaves name and owner as they are.
            if (!platform::EqualsNoCase(FileNamePart(*picked), FileNamePart(path))) {
                if (owner)
                    owner->ChangedOnLoad = 1;
                name = pickedName;
            }
            // Reads from where the user picked, so the table loads even when the copy was declined
            // or failed.
            path = *picked;
        }
    }
    return ReadRows(owner, path, rows);
}

void WritePCCFile(OrvexDoc_struct* owner, std::u16string_view path, const OCArray<PCC_table>* rows)
{
    // Without rows the function leaves before the user is asked anything.
    if (rows == nullptr || !ConfirmWriteAccess(path, true))
        return;
    const CString filePath(path);
    try {
        CFile file(filePath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite);
        const std::string text = FormatPCCFile(FileNamePart(path), *rows);
        file.Write(text.data(), text.size());
        // Closed inside the try so that an error raised on closing is reported too; the destructor
        // would not pass it on.
        file.Close();
    } catch (const CFileException& e) {
        ShowFileExceptionMessage(owner, e, filePath);
    }
}
