#pragma once
// The PDF library calls for text, fonts and kerning, one row each: result type,
// name, parameters without the library instance, and the argument names.

#define TORVANIS_PDF_TEXT_CALLS(X)
