#pragma once

// A job's form names may be given without the design file's extension.

#include <string_view>

#include "platform/text/CString.h"

// The name with ".dtd" appended unless its extension is DTD already.
CString AppendFormFileExtension(std::u16string_view name);

// The design file of a form named with another extension ("Card.pdf" is
// "Card.dtd"); true when `out` differs from the name. Blank pages, names
// that mean no form and design-file names are copied as they are.
bool MakeFormFileName(std::u16string_view name, CString& out);
