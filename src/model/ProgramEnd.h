#pragma once

// The two ways a message ends the program: after a Fatal in interactive work
// and after too many errors. The ending itself goes through a handler that
// the application may replace (to close in order) and that tests replace,
// so that a test never ends the test program.

#include <functional>

struct OrvexDoc_struct;

using ProgramEndHandler = std::function<void(int highestSeverity)>;

// The handler in force; the default ends the process at once (abort).
// Returns the previous handler.
ProgramEndHandler SetProgramEndHandler(ProgramEndHandler handler);

// A message reported after the application object is gone ends the program
// with exit status 1, through an exit handler that tests replace too. The
// application marks its end when it goes (and false again when a new one
// is made).
using ProgramExitHandler = std::function<void(int status)>;
ProgramExitHandler SetProgramExitHandler(ProgramExitHandler handler);
void SetApplicationObjectGone(bool gone);
bool IsApplicationObjectGone();
void ExitAfterApplicationGone();

// While a page of `doc` is composed on this thread; the one before comes
// back at its end.
class ComposingPageOf {
public:
    explicit ComposingPageOf(const OrvexDoc_struct& doc);
    ~ComposingPageOf();
    ComposingPageOf(const ComposingPageOf&) = delete;
    ComposingPageOf& operator=(const ComposingPageOf&) = delete;

private:
    const OrvexDoc_struct* previous_;
};
bool IsComposingPageOf(const OrvexDoc_struct& doc);

// Writes the closing line 11045 to the listing (except while a page of the
// document is composed, when nothing happens) and ends the program.
void StopAfterFatal(OrvexDoc_struct& doc, int highest);
// Closes the listing and ends the program.
void AbortAfterErrors(OrvexDoc_struct& doc, int highest);
