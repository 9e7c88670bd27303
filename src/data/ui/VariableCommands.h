#pragma once

// Defining a new variable from the view's Create command or the data
// pane: "Define Variable" is run and its answers become a row of the form.

class CDravikDoc;
class CWnd;
class Workspace;

// Runs the dialog over the form with the next free "Var%03u" name; after OK
// the row is built and added, the form's references to its name updated and
// the record reloaded. True when a variable was added.
bool DefineNewVariable(CDravikDoc& doc, Workspace& frame, CWnd* parent, bool withView);
