#pragma once
// The PDF library calls for images, captured pages, other documents and
// barcodes, one row each: result type, name, parameters without the library
// instance, and the argument names.

#define TORVANIS_PDF_IMAGE_CALLS(X)
