/*
 * Makes missing folders, asking the user first unless a Yes to All kept in the workspace already
 * answers. The question, the creation and its error message are separate steps that the last
 * function joins.
 */
#include "model/FolderCreation.h"

#include "workspace/Workspace.h"
#include "core/MessageBoxes.h"
#include "platform/files/FileSystem.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"

namespace {

constexpr size_t kPathLimit = 261;

}  // namespace

bool CreateFolderPath(std::u16string_view path, bool showMessage)
{
    const std::u16string_view walked = path.substr(0, std::min(path.size(), kPathLimit));
    // An empty path needs no folder and counts as success. Only the first 261 characters are
    // passed on, while the message shows the full path.
    if (walked.empty() || platform::CreateFolders(walked))
        return true;
    if (showMessage)
        ShowOkBox(platform::FormatRuntime(platform::LoadString(10064), path), u"", platform::MessageIcon::Stop);
    return false;
}

int AskCreateFolder(std::u16string_view path)
{
    const CString text = platform::FormatRuntime(platform::LoadString(17602), path);
    return AskWithButtons(text, u"Question", platform::MessageIcon::Question,
        {{u"Yes", IDYES}, {u"Yes to All", kAnswerYesToAll}, {u"No", IDNO}}, IDNO);
}

bool OfferToCreateFolder(std::u16string_view path)
{
    Workspace* frame = GetWorkspace();
    const uint8_t before = frame ? frame->m_CreateAllFolders : 0;
    if (!before) {
        const int answer = AskCreateFolder(path);
        // Without a workspace there is nowhere to keep Yes to All, so it acts as a plain Yes.
        if (answer == kAnswerYesToAll && frame)
            frame->m_CreateAllFolders = 1;
        else if (answer != IDYES && answer != kAnswerYesToAll)
            return false;
    }
    if (CreateFolderPath(path, true))
        return true;
    if (frame)
        frame->m_CreateAllFolders = before;
    return false;
}
