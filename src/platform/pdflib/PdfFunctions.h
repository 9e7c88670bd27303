#pragma once
// The table of bound library functions: one typed entry per function of the
// loadable PDF library, named as the function it holds.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/pdflib/PdfFunctionList.h"

namespace platform {

struct PdfFunctions {
#define TORVANIS_PDF_TABLE_ENTRY(returnType, name, parameters) returnType(*name) parameters = nullptr;
    TORVANIS_PDF_FUNCTIONS(TORVANIS_PDF_TABLE_ENTRY)
#undef TORVANIS_PDF_TABLE_ENTRY
};

// Number of functions of the library, and their names in table order.
std::size_t PdfFunctionCount();
const std::vector<const char*>& PdfFunctionNames();

// Finds a function's address by name; null when the module lacks it.
using PdfSymbolLookup = std::function<void*(const char* name)>;

// Fills every entry through lookup. A name not found leaves its entry null and
// binding goes on with the next; the result lists the names not found, so an
// empty result means the table is complete.
std::vector<std::string> BindPdfFunctions(PdfFunctions& table, const PdfSymbolLookup& lookup);

}  // namespace platform
