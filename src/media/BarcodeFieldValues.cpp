/*
 * Finds the first field reference in a run's text and tells the user when its name is not defined.
 * Names already reported are kept in the workspace's list, which is searched without regard to
 * case.
 */
#include "media/BarcodeFieldValues.h"

#include "core/MessageBoxes.h"
#include "model/FieldReferences.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"

CString FirstFieldReferenceName(std::u16string_view text)
{
    // The search moves on by one character, not two, so in "$$$name." a reference starting at
    // index 1 is still tried.
    for (size_t at = text.find(u"$$"); at != std::u16string_view::npos; at = text.find(u"$$", at + 1)) {
        const int length = FieldReferenceLength(text.substr(at));
        if (length > 0) {
            CString name;
            if (ParseFieldReference(text.substr(at, static_cast<size_t>(length)), name))
                return name;
        }
    }
    return {};
}

void ReportUndefinedFieldOnce(BarcodeFieldValues& values, std::u16string_view runText)
{
    if (runText.empty())
        return;
    const CString name = FirstFieldReferenceName(runText);
    if (name.empty() || values.IsDefined(name))
        return;
    Workspace* frame = GetWorkspace();
    if (frame) {
        for (const CString& listed : frame->UndefinedFieldNames)
            if (platform::EqualsNoCase(listed, name))
                return;
        // Listed before the box opens, so a call made while it is showing stays silent.
        frame->UndefinedFieldNames.push_back(name);
    }
    ShowOkBox(platform::FormatRuntime(platform::LoadString(18153), name), u"Torvanis", platform::MessageIcon::Stop);
}
