#pragma once

// File New's project set-up: "New Project Settings" asked, then the new
// project's page, name and forms made from the answers.

class CDravikDoc;
class Workspace;

// False when the dialog was cancelled (nothing changed).
bool AskNewProjectSettings(Workspace& frame, CDravikDoc& doc, bool formOnly);
