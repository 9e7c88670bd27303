#pragma once

// The kinds of files a form or job is read from, and copies of a form file
// into the Forms folder.

#include <string_view>

class CDravikDoc;

// DTD sets `isDesign`, HVJ `isJob`, FSL keeps a form-source output language
// of 0, 1, 7, 8 or 9 and makes any other 8. Another extension, or none, is
// reported (17604, 17605) and sets the output language to 10. Always false.
bool CheckFileKind(CDravikDoc& doc, std::u16string_view name, std::u16string_view extension, bool& isJob,
                   bool& isDesign);

// Copies a form file that lies outside the local Forms folder into it
// (an existing copy there is kept).
void CopyFormToFormsFolder(CDravikDoc& doc, std::u16string_view path);
