/*
 * Routes a message text to the run's error listing when a workspace with an active output run is
 * given, and otherwise to an OK box. ReportMissingImageOnce first looks up the bare file name
 * among those already told, and registers it before anything is shown.
 */
#include "media/ImageMessages.h"

#include <algorithm>

#include "workspace/RunMessageKeeper.h"
#include "workspace/Workspace.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "core/FileNames.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"

void ShowOrReportMessage(const CString& text, Workspace* frame, unsigned style)
{
    if (frame && frame->OutputRunActive) {
        frame->ReportRunError(text);
        return;
    }
    // The mask isolates the icon bits: 0x14 gives 0x10, an error, while 0x30 gives the exclamation
    // icon.
    const bool error = (style & 0xF0u) == 0x10u;  // MB_ICONERROR
    ShowOkBox(text, u"Torvanis", error ? platform::MessageIcon::Stop : platform::MessageIcon::Exclamation);
}

int ReportMissingImageOnce(Workspace* frame, const OrvexDoc_struct* doc, const CString& path, CString* message)
{
    const CString name(FileNamePart(path));
    if (frame) {
        CStringArray& names = frame->MissingImageNames;
        const auto same = [&name](const CString& listed) { return platform::EqualsNoCase(listed, name); };
        if (std::any_of(names.begin(), names.end(), same) || ToldOnceOnThread(&names, same))
            return 1;
        // The callback copies the name, so its text stays valid even if it runs after this call
        // returns.
        TellOnceOnThread({&names, name, [&names, name] { names.push_back(name); }});
    }
    CString shown = path;
    if (doc)
        StripKnownResourceFolder(*doc, shown, 3);
    const CString text = platform::FormatRuntime(platform::LoadString(18005), shown);
    if (message)
        *message = text;
    if (frame && frame->OutputRunActive) {
        frame->ReportRunError(text);
        return 1;
    }
    ShowOkBox(text, u"Torvanis", platform::MessageIcon::Stop);
    return 1;
}
