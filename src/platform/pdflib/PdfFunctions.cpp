#include "platform/pdflib/PdfFunctions.h"

namespace platform {

const std::vector<const char*>& PdfFunctionNames()
{
#define TORVANIS_PDF_NAME(returnType, name, parameters) #name,
    static const std::vector<const char*> names{TORVANIS_PDF_FUNCTIONS(TORVANIS_PDF_NAME)};
#undef TORVANIS_PDF_NAME
    return names;
}

std::size_t PdfFunctionCount() { return PdfFunctionNames().size(); }

std::vector<std::string> BindPdfFunctions(PdfFunctions& table, const PdfSymbolLookup& lookup)
{
    std::vector<std::string> missing;
    // The entry is assigned through a copy of the address: object and
    // function pointers share their representation on the platforms we run on.
#define TORVANIS_PDF_BIND(returnType, name, parameters)                        \
    if (void* address = lookup(#name)) {                                       \
        static_assert(sizeof(address) == sizeof(table.name));                  \
        __builtin_memcpy(&table.name, &address, sizeof(address));              \
    } else {                                                                   \
        table.name = nullptr;                                                  \
        missing.emplace_back(#name);                                           \
    }
    TORVANIS_PDF_FUNCTIONS(TORVANIS_PDF_BIND)
#undef TORVANIS_PDF_BIND
    return missing;
}

}  // namespace platform
