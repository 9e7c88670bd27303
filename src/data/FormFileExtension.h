#pragma once

// A job's form names may be given without the design file's extension.

#include <string_view>

#include "platform/text/CString.h"

// The name with ".dtd" appended unless its extension is DTD already.
CString AppendFormFileExtension(std::u16string_view name);
