#pragma once
// The exported functions of the module, declared from the one function
// table, and the helpers their definitions share.
#include <string>

#include "platform/pdflib/PdfFunctionList.h"
#include "platform/pdflib/module/Library.h"

#define TORVANIS_PDF_EXPORT_DECLARATION(returnType, name, parameters) \
    extern "C" __attribute__((visibility("default"))) returnType name parameters;
TORVANIS_PDF_FUNCTIONS(TORVANIS_PDF_EXPORT_DECLARATION)
#undef TORVANIS_PDF_EXPORT_DECLARATION

namespace pdfmodule {

std::u16string Text(const char16_t* text);
std::string Utf8(const char16_t* text);

// Runs an operation on the instance's selected document; nothing escapes to
// the caller but the result, `failure` when there is no such instance or the
// operation threw.
template <class Result, class Operation>
Result OnDocument(int32_t instance, Result failure, Operation&& operation)
{
    try {
        Library* library = FindLibrary(instance);
        Document* document = library != nullptr ? library->Selected() : nullptr;
        if (document == nullptr)
            return failure;
        return operation(*document);
    } catch (...) {
        return failure;
    }
}

template <class Result, class Operation>
Result OnLibrary(int32_t instance, Result failure, Operation&& operation)
{
    try {
        Library* library = FindLibrary(instance);
        if (library == nullptr)
            return failure;
        return operation(*library);
    } catch (...) {
        return failure;
    }
}

}  // namespace pdfmodule
