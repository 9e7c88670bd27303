#pragma once

// Loads a document's resource set: from its compiled file while that is
// current, else from the source (".env"), and settles what depends on the
// printer afterwards.

#include <cstdint>
#include <string_view>

struct OrvexDoc_struct;

// The set every document has unless the user names another; it ships
// without a source, so a load that finds none for it stays silent.
constexpr std::u16string_view kDefaultResourceSetName = u"HALVINT";

// The caller names the source by its full path and has reset the
// document's resource tables. Failures are reported, never returned.
void LoadOrCompileResourceSet(OrvexDoc_struct& doc, std::u16string_view sourcePath);
// True when the set was parsed from its source (its compiled file is to be
// written); false when the compiled file was taken or the source is missing
// or unreadable. `sourceTime` gets the source's last-write time.
bool CompileEnvironment(OrvexDoc_struct& doc, std::u16string_view sourcePath, int64_t& sourceTime);
