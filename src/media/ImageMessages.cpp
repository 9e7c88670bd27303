#include "media/ImageMessages.h"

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
    const bool error = (style & 0xF0u) == 0x10u;  // MB_ICONERROR
    ShowOkBox(text, u"Torvanis", error ? platform::MessageIcon::Stop : platform::MessageIcon::Exclamation);
}

int ReportMissingImageOnce(Workspace* frame, const OrvexDoc_struct* doc, const CString& path, CString* message)
{
    const CString name(FileNamePart(path));
    if (frame) {
        for (const CString& listed : frame->MissingImageNames)
            if (platform::EqualsNoCase(listed, name))
                return 1;
        frame->MissingImageNames.push_back(name);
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
