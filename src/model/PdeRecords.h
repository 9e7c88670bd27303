#pragma once

// The page definitions (PDE statements) of a document's resource set, by
// name. The document's list holds them; copies of the document share them
// read-only, so a definition in force stays valid in every copy.

#include <string_view>

struct OrvexDoc_struct;
struct PDE_record;

// The definition of that 8-bit name (without regard to case), or null.
const PDE_record* FindPdeRecord(const OrvexDoc_struct& doc, std::string_view name);
// Appends a copy of the definition; a name already defined reports Error
// 5055 and adds nothing. False when nothing was added.
bool AddPdeRecord(OrvexDoc_struct& doc, const PDE_record& record);
