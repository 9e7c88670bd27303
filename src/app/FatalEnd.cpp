/*
 * Builds the handler that ends the program after a fatal error. It counts the modified documents,
 * asks in the Ask style, writes the copies, logs one line for each and flushes before calling
 * `end`.
 */
#include "app/FatalEnd.h"

#include <utility>

#include "core/MessageBoxes.h"
#include "files/RecoveryCopies.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"

namespace {

constexpr char16_t kFatalEndCaption[] = u"Torvanis";

// Only Yes returns true; any other result ends the program without copies.
bool AskToSaveCopies(size_t count)
{
    const CString text = platform::Format(
        u"An error ends the program. Save the %d modified document(s) as recovery copies beside them first? "
        u"The documents themselves are not changed.",
        static_cast<int>(count));
    return AskWithButtons(text, kFatalEndCaption, platform::MessageIcon::Stop,
                          {{u"Yes", IDYES}, {u"No", IDNO}}, IDNO) == IDYES;
}

CString CopiesReport(const std::vector<RecoveryCopy>& copies)
{
    CString text;
    for (const RecoveryCopy& copy : copies) {
        if (!text.empty())
            text += u"\n";
        text += copy.written ? u"Recovery copy written: " : u"Recovery copy could not be written: ";
        text += copy.copy;
    }
    return text;
}

}  // namespace

ProgramEndHandler MakeFatalEndHandler(FatalEndStyle style, std::ostream& log, std::function<void(int)> end)
{
    // The log is held by reference and must outlive the handler. `ending` lives in the lambda
    // object, which is why the lambda is mutable.
    return [style, &log, end = std::move(end), ending = false](int highest) mutable {
        // A failure while the copies are written ends at once.
        if (std::exchange(ending, true)) {
            end(highest);
            return;
        }
        log << "torvanis: an error ends the program\n";
        const Workspace* workspace = GetWorkspace();
        // Without a workspace the count is 0, so no box appears and the program goes straight to
        // the end.
        const size_t modified = workspace ? ModifiedDocuments(*workspace).size() : 0;
        // The style is tested first, so an unattended run never reaches the question.
        if (modified != 0 && (style == FatalEndStyle::Unattended || AskToSaveCopies(modified))) {
            const std::vector<RecoveryCopy> copies = SaveRecoveryCopies(*workspace);
            const CString report = CopiesReport(copies);
            log << platform::Utf16ToUtf8(report) << '\n';
            if (style == FatalEndStyle::Ask)
                ShowOkBox(report, kFatalEndCaption, platform::MessageIcon::Information);
        }
        // Flushed first because `end` ends the process, and lines still buffered could be lost
        // with it.
        log.flush();
        end(highest);
    };
}
