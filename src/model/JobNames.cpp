/*
 * Makes up job names from a running counter, filters user text down to file-name characters, and
 * counts the named forms of a job. MakeNewJobName draws candidates from JobName and tests each
 * against the files in the forms folder. MakeSafeName falls back on a second counter, kept in the
 * profile, when filtering leaves nothing.
 */
#include "model/JobNames.h"

#include <algorithm>

#include "workspace/Workspace.h"
#include "workspace/Preferences.h"
#include "workspace/SettingsSection.h"
#include "model/FileOperations.h"
#include "model/ProjectFolders.h"
#include "platform/files/FileSystem.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"

namespace {

constexpr int kJobNameTries = 1000;
constexpr size_t kSafeNameLimit = 260;
constexpr char16_t kBlankEntryMark = u'\xFFFE';
constexpr std::u16string_view kUnsafePunctuation = u"%*,/:;<=>?\\|";

bool IsPlainNameChar(char16_t c)
{
    return c > 0x7F || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
        || c == u'-' || c == u'_' || c == u' ' || c == u'.';
}

// The next "Name Count" of the profile, advanced there; 0 without a profile.
unsigned TakeNameCount()
{
    Workspace* frame = GetWorkspace();
    if (!frame || !frame->m_SettingsStore)
        return 0;
    platform::ProfileStore& profile = *frame->m_SettingsStore;
    const int count = profile.GetProfileInt(g_SettingsSection, u"Name Count", 0);
    profile.WriteProfileInt(g_SettingsSection, u"Name Count", count + 1);
    return static_cast<unsigned>(count);
}

}  // namespace

CString JobName(bool advance)
{
    uint16_t number = static_cast<uint16_t>(GetWorkspace()->m_Preferences.JobCount + 1);
    if (advance)
        GetWorkspace()->m_Preferences.JobCount = number;
    // Four digits are a minimum width: 7 gives JOB0007 and 12345 gives JOB12345.
    return platform::Format(u"JOB%04u", static_cast<unsigned>(number));
}

CString MakeNewJobName(const OrvexDoc_struct& doc, bool advanceFirst)
{
    CString name;
    for (int attempt = 0; attempt < kJobNameTries; ++attempt) {
        // Without advanceFirst, a free first name is returned with the counter untouched. If it is
        // taken, the next round stores that same number: from a counter of 7 the tries are
        // JOB0008, JOB0008, JOB0009.
        name = JobName(attempt > 0 || advanceFirst);
        CString path = GetFormsFolder(doc, false);
        if (!AppendToPathChecked(path, name, KindForms))
            continue;
        if (!platform::PathExists(path + u".hvj") && !platform::PathExists(path + u".dtd")
            && !platform::PathExists(path + u"_back.dtd"))
            return name;
    }
    return name;
}

CString MakeSafeName(std::u16string_view text, bool allowPunctuation, std::u16string_view suffix)
{
    CString kept;
    // The limit applies to the input, so characters beyond the first 260 are not looked at even
    // when earlier ones were dropped.
    for (char16_t c : text.substr(0, std::min(text.size(), kSafeNameLimit))) {
        const bool punctuation = allowPunctuation && c >= 0x20 && kUnsafePunctuation.find(c) == std::u16string_view::npos;
        if (IsPlainNameChar(c) || punctuation)
            kept += c;
    }
    // "." and ".." name folders, and trailing dots or blanks are lost by
    // some file systems: a name never ends with them.
    while (!kept.empty() && (kept.back() == u'.' || kept.back() == u' '))
        kept.pop_back();
    if (!kept.empty())
        return kept;
    return platform::Format(u"Name_%u", TakeNameCount()) + CString(suffix);
}

int CountNamedForms(const Workspace& frame, int n)
{
    const CStringArray& names = frame.m_JobFormNames;
    // A negative n becomes 0 before the cast; cast directly, -1 would turn into a huge unsigned
    // number and count the whole list.
    const size_t limit = std::min(names.size(), static_cast<size_t>(std::max(n, 0)));
    int count = 0;
    for (size_t i = 0; i < limit; ++i) {
        const CString& name = names[i];
        if (!name.empty() && name[0] != kBlankEntryMark && !platform::EqualsNoCase(name, u"<None>"))
            ++count;
    }
    return count;
}

bool IsDtdExtensionWord(std::u16string_view extension)
{
    // The comparison is exact, so "dtd" gives false.
    return extension == u"DTD";
}
