#pragma once
// The PDF library calls that make documents, insert pages and add content
// streams under optional content groups, one row each: result type, name,
// parameters without the library instance, and the argument names.

#define TORVANIS_PDF_ARRANGE_CALLS(X)                                          \
  X(int32_t, DPLNewDocument, (), ())                                           \
  X(int32_t, DPLInsertPages, (int32_t after, int32_t count), (after, count))   \
  X(int32_t, DPLNewOptionalContentGroup, (const char16_t *name), (name))       \
  X(int32_t, DPLNewContentStream, (), ())                                      \
  X(int32_t, DPLSelectContentStream, (int32_t stream), (stream))               \
  X(int32_t, DPLSetContentStreamOptional, (int32_t group), (group))            \
  X(int32_t, DPLSetOptionalContentGroupVisible,                                \
    (int32_t group, int32_t visible), (group, visible))
