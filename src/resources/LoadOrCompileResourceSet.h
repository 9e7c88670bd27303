#pragma once

// Loads a document's resource set: from its compiled file while that is
// current, else from the source (".env").

#include <string_view>

struct OrvexDoc_struct;

// The caller names the source by its full path and has reset the
// document's resource tables. Failures are reported, never returned.
void LoadOrCompileResourceSet(OrvexDoc_struct& doc, std::u16string_view sourcePath);
