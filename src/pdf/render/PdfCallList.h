#pragma once
// Every PDF library call the page renderer and the run make. The interface, the bound
// library and the tests' recorder all expand this list; each group keeps its
// rows in a file of its own.
#include "pdf/render/PdfArrangeCallList.h"
#include "pdf/render/PdfDocumentCallList.h"
#include "pdf/render/PdfImageCallList.h"
#include "pdf/render/PdfPageCallList.h"
#include "pdf/render/PdfShapeCallList.h"
#include "pdf/render/PdfTextCallList.h"

#define TORVANIS_PDF_RENDER_CALLS(X)                                           \
  TORVANIS_PDF_SHAPE_CALLS(X)                                                  \
  TORVANIS_PDF_TEXT_CALLS(X)                                                   \
  TORVANIS_PDF_IMAGE_CALLS(X)                                                  \
  TORVANIS_PDF_PAGE_CALLS(X)                                                   \
  TORVANIS_PDF_DOCUMENT_CALLS(X)                                               \
  TORVANIS_PDF_ARRANGE_CALLS(X)
