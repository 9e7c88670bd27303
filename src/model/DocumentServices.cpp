/*
 * Turns an out-of-memory label into message text and routes it to the run's error list or a box,
 * and does string work on file names and no-data entries. The functions keep no state of their
 * own; the name helpers edit the caller's string in place.
 */
#include "model/DocumentServices.h"

#include <array>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/FormatArg.h"
#include "platform/text/Numbers.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr uint32_t kOutOfMemory = 15002;
constexpr std::u16string_view kNoDataPrefix = u"NO DATA:";
constexpr size_t kMaxNoDataDigits = 15;
constexpr size_t kPathBuffer = 261;
constexpr size_t kMaxExtensionScan = 5;

}  // namespace

void ReportOutOfMemory(std::u16string_view label)
{
    const CString text16(label);
    const std::array<platform::FormatArg, 1> args{platform::FormatArg(text16)};
    const CString text = FormatMessageText(kOutOfMemory, args);
    Workspace* frame = GetWorkspace();
    if (frame && frame->OutputRunActive) {
        frame->ReportRunError(text);
        return;
    }
    ShowOkBox(text, CString(), platform::MessageIcon::Stop);
}

void ReportOutOfMemoryId(uint32_t labelId)
{
    ReportOutOfMemory(platform::LoadString(labelId));
}

void StripPathFromFileName(CString& name, bool onlyWhenAbsolute)
{
    if (onlyWhenAbsolute && !IsAbsolutePath(name))
        return;
    CString part(FileNamePart(name));
    // Cut to 260 characters, which leaves room for a terminator in a 261-character buffer.
    if (part.size() >= kPathBuffer)
        part.resize(kPathBuffer - 1);
    name = part;
}

bool ParseNoDataSpec(int32_t count, std::u16string_view name, int32_t* out)
{
    if (out)
        *out = count;
    if (name.size() >= kNoDataPrefix.size() && platform::EqualsNoCase(name.substr(0, kNoDataPrefix.size()), kNoDataPrefix)) {
        size_t i = kNoDataPrefix.size();
        while (i < name.size() && name[i] == u' ')
            ++i;
        CString digits;
        // Fifteen digits always fit in 64 bits; reading stops at the first other character, so "NO
        // DATA: 12 x" gives 12 and a prefix without digits gives 0 and false.
        while (i < name.size() && name[i] >= u'0' && name[i] <= u'9' && digits.size() < kMaxNoDataDigits)
            digits.push_back(name[i++]);
        const int64_t number = digits.empty() ? 0 : platform::ParseInteger(digits).value_or(0);
        if (out)
            *out = static_cast<int32_t>(number);
        return number >= 1;
    }
    return name.empty() && count != 0;
}

int ForceFileExtension(CString& name, std::u16string_view extension, CString* found, unsigned caseFlags)
{
    // The last extension: back from the end over at most five characters.
    std::optional<size_t> dot;
    // A dot further back does not count as an extension: "a.jpeg" has its dot at the fifth place
    // and is found, while "a.backup" has none and becomes "a.backup.txt" when given "txt".
    for (size_t back = 1; back <= kMaxExtensionScan && back <= name.size(); ++back) {
        if (name[name.size() - back] == u'.') {
            dot = name.size() - back;
            break;
        }
    }
    const CString present = dot ? name.substr(*dot + 1, 4) : CString();
    const std::u16string_view wanted = !extension.empty() && extension[0] == u'.' ? extension.substr(1) : extension;
    int result = 0;
    // The comparison is case-sensitive: "form.TXT" with "txt" wanted is rewritten to "form.txt"
    // and returns 0.
    if (dot && present == wanted) {
        result = 1;
    } else {
        if (dot)
            name.resize(*dot);
        // An empty extension also gets here, leaving the name with a bare dot at its end.
        if (extension.empty() || extension[0] != u'.')
            name.push_back(u'.');
        name.append(extension);
    }
    // Changes the case of the whole name, path included, even when the result is 1; lower case
    // wins if both flags are set.
    if (caseFlags & kForceLowerCase)
        name = platform::ToLower(name);
    else if (caseFlags & kForceUpperCase)
        name = platform::ToUpper(name);
    if (found)
        *found = present;
    return result;
}

void ForceCStringExtension(CString& text, std::u16string_view extension)
{
    if (text.empty()) {
        text = CString(extension);
        return;
    }
    CString buffer = text.substr(0, kPathBuffer - 1);
    ForceFileExtension(buffer, extension, nullptr, 0);
    text = buffer;
}
