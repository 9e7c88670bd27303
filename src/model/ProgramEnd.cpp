/*
 * Ends the program through replaceable handlers, kept in function-local statics that are built on
 * first use. StopAfterFatal writes a last listing line and passes on to AbortAfterErrors, which
 * closes the listing before it calls the handler. A per-thread pointer to the document being
 * composed makes StopAfterFatal return without effect for that document.
 */
#include "model/ProgramEnd.h"

#include <cstdlib>
#include <utility>

#include "core/CStdioFileEx.h"
#include "model/ErrorListing.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"

namespace {

ProgramEndHandler& Handler()
{
    static ProgramEndHandler handler = [](int) { std::abort(); };
    return handler;
}

ProgramExitHandler& ExitHandler()
{
    static ProgramExitHandler handler = [](int status) { std::exit(status); };
    return handler;
}

bool& ApplicationGone()
{
    static bool gone = false;
    return gone;
}

}  // namespace

ProgramExitHandler SetProgramExitHandler(ProgramExitHandler handler)
{
    return std::exchange(ExitHandler(), std::move(handler));
}

void SetApplicationObjectGone(bool gone)
{
    ApplicationGone() = gone;
}

bool IsApplicationObjectGone()
{
    return ApplicationGone();
}

void ExitAfterApplicationGone()
{
    ExitHandler()(1);
}

ProgramEndHandler SetProgramEndHandler(ProgramEndHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

namespace {

// A composing thread draws its own document; others compose theirs.
thread_local const OrvexDoc_struct* composingDoc = nullptr;

}  // namespace

// Objects of this class must end in the reverse order of their creation, since each puts back the
// pointer it found.
ComposingPageOf::ComposingPageOf(const OrvexDoc_struct& doc) : previous_(std::exchange(composingDoc, &doc)) {}

ComposingPageOf::~ComposingPageOf() { composingDoc = previous_; }

bool IsComposingPageOf(const OrvexDoc_struct& doc) { return composingDoc == &doc; }

void StopAfterFatal(OrvexDoc_struct& doc, int highest)
{
    if (IsComposingPageOf(doc))
        return;
    // A ListingWriteFailure is swallowed so that the ending below is still reached.
    try {
        ListingReturnPoint armed(doc);
        if (!EnsureErrorListingOpen(doc))
            FailErrorListing(doc, -1);
        WriteToListing(doc, platform::LoadString(11045));
    } catch (const ListingWriteFailure&) {
    }
    AbortAfterErrors(doc, highest);
}

void AbortAfterErrors(OrvexDoc_struct& doc, int highest)
{
    // Closed first, because the default handler aborts and nothing after it would run.
    CloseErrorFile(doc);
    Handler()(highest);
}
