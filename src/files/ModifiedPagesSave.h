#pragma once

// Putting the changed pages of a project on disk before the project closes
// or its files are used: the user picks the pages in "Verify Saving Pages",
// then each picked page is loaded into the document in turn and saved.

#include <string_view>

class CDravikDoc;
class Workspace;

// False only when the user cancelled the dialog. `saveHappened` tells
// whether anything was saved (false also when nothing was listed or the
// user discarded the changes). `jobName` lists the job file first when the
// job changed; with `saveAll` every modified page is saved without a
// question. A non-zero `option` offers no Close.
bool SaveModifiedPages(CDravikDoc& doc, Workspace& frame, std::u16string_view jobName, bool saveAll,
                       bool& saveHappened, int option);
