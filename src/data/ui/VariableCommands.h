#pragma once

// Defining and editing the form's variables from the view's commands or
// the data pane: the dialogs are run and their answers become the form's.

class CDravikDoc;
class CWnd;
class Workspace;

// Runs the dialog over the form with the next free "Var%03u" name; after OK
// the row is built and added, the form's references to its name updated and
// the record reloaded. True when a variable was added.
bool DefineNewVariable(CDravikDoc& doc, Workspace& frame, CWnd* parent, bool withView);

// Edit Variables over the form; after OK with a change the form takes the
// edited rows and delimited-field descriptions and its objects are bound to
// them again. True when the form changed; the caller reloads the record its
// own way.
bool EditFormVariables(CDravikDoc& doc, Workspace& frame, CWnd* parent, bool withView);

// Every form of the job's tree that has data takes the union of the job's
// variables (the form `start` gave them keeps its own); from two forms on
// the windows show "Gathering information" with Cancel. The number of forms
// changed. The caller rewinds.
int SynchronizeVariablesInJob(Workspace& frame, const CDravikDoc* start);
