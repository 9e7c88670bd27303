#pragma once

// Where the program's settings live: <configuration folder>/Torvanis/
// Torvanis.ini (the folder of --settings in place of the configuration
// folder). Earlier starts kept them under the company's name; a start that
// finds no settings of its own takes a copy of those once.

namespace platform {
class ProfileStore;
}

void UseProgramSettingsFolder(platform::ProfileStore& store);
