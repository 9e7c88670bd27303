#pragma once
// One indirect object of a document written as a PDF file holds it:
// "N G obj", the object, its stream as stored (or compressed as the output
// settings ask) and "endobj". MuPDF errors are thrown through the context.
#include "platform/pdflib/module/Document.h"

namespace pdfmodule {

// `settings` null: streams are written as stored.
void PrintIndirectObject(fz_context* ctx, pdf_document* pdf, int object, int generation, fz_output* out,
                         const OutputSettings* settings);

}  // namespace pdfmodule
