#pragma once

// Carries out the statements of a resource-set source: fonts, graphics,
// aliases, families and page definitions enter the document's resource
// tables. Statement errors are reported and the statement skipped.

#include <string>

struct OrvexDoc_struct;

// 0 when the whole source was read.
int ParseEnvironment(OrvexDoc_struct& doc, std::string source);
