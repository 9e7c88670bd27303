#pragma once

// The error listing of a document: a text file in the user folder that
// receives the numbered messages of listing mode, with the source line and a
// caret while the resource-set compiler reads.
//
// A failed write unwinds to the innermost armed return point (a
// ListingReturnPoint on the stack) as ListingWriteFailure; with none armed,
// the failure is reported and the step goes on.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/text/CString.h"

class Workspace;
class CStdioFileEx;
struct OrvexDoc_struct;

struct ListingWriteFailure {
    int status;  // -7 write, -8 open, -1 closing line
};

// Arms a return point for the listing writes of its scope.
class ListingReturnPoint {
public:
    explicit ListingReturnPoint(OrvexDoc_struct& doc);
    ~ListingReturnPoint();
    ListingReturnPoint(const ListingReturnPoint&) = delete;
    ListingReturnPoint& operator=(const ListingReturnPoint&) = delete;

private:
    OrvexDoc_struct& doc_;
};

// The listing's path: the user folder and "DTD.ERR" for a resource-set
// compile or an unnamed document, else the design file's name with ".ERR".
CString ErrorListingPath(const OrvexDoc_struct& doc);

void WriteListingEntry(OrvexDoc_struct& doc, Workspace* frame, const CString& text, int severity, uint32_t id);
// Opens the listing into the document when none is open; true when one is open.
bool EnsureErrorListingOpen(OrvexDoc_struct& doc);
// Opens a text file for writing, denying writes to others, after the
// read-only question; reports 10016 on failure.
std::unique_ptr<CStdioFileEx> OpenFileForWriting(OrvexDoc_struct& doc, const CString& path);
void WriteListingHeader(OrvexDoc_struct& doc);
void WriteCaretLine(OrvexDoc_struct& doc, int width);
bool ContainsLineFeed(std::u16string_view text);
// Writes text to the open listing; a failure takes FailErrorListing (-7).
void WriteToListing(OrvexDoc_struct& doc, std::u16string_view text);
// The write-failure path: reports 10005/10006 once, then unwinds to the
// armed return point with `status` (or returns when none is armed).
void FailErrorListing(OrvexDoc_struct& doc, int status, int osError = -1);
// Closes the listing when open; true when one was open.
bool CloseErrorFile(OrvexDoc_struct& doc);
