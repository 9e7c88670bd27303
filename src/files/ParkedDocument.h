#pragma once

// A document's own page parked while the job's other pages pass through it
// to be written, and copies of the pages other windows hold.

#include <string_view>
#include <vector>

#include "platform/text/CString.h"

class CDravikDoc;
class Workspace;
struct OrvexDoc_struct;

class ParkedDocument {
public:
    ParkedDocument(Workspace* frame, CDravikDoc& doc);
    ~ParkedDocument();
    ParkedDocument(const ParkedDocument&) = delete;
    ParkedDocument& operator=(const ParkedDocument&) = delete;

    // Another form of the job open in a window of its own, as that window
    // holds it (its record in the frame's table may be older); null when no
    // other window holds the page. The copy lives as long as this.
    OrvexDoc_struct* OpenFormCopy(std::u16string_view page);

    Workspace* frame;
    OrvexDoc_struct* record = nullptr;  // the document's own page, as the user sees it
    CString path;
    CString ownName;

private:
    std::vector<OrvexDoc_struct*> openCopies_;
};
