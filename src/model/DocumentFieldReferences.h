#pragma once

// Field references in a form's own texts (the microtext of lines) replaced
// by the values of the current record, outside an output run.

#include <cstddef>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;

// The text with every field or variable reference replaced, at most
// maxChars - 1 characters. The values come from the document's field rows
// and the main frame's current record and run variables; without a main
// frame every reference gives an empty value.
// System variables give an empty value: they belong to an output run's
// record walk.
CString SubstituteDocumentFieldReferences(CDravikDoc& doc, std::u16string_view text, size_t maxChars);
