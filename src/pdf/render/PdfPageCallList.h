#pragma once
// The PDF library calls for page sizes, outlines, destinations, links and
// annotations, one row each: result type, name, parameters without the library
// instance, and the argument names.

#define TORVANIS_PDF_PAGE_CALLS(X)
