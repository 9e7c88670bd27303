#pragma once

// The range or source a field definition's kind shows after its name in
// the Choose Field/Variable dialog ("Data Area [1-10,2-3]").

#include "platform/text/CString.h"

struct dataTable;

CString FormatFieldRange(const dataTable& row, int kind);
