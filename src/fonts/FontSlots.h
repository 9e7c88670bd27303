#pragma once

// Defining the fonts and logos of a document by name in its font table.

#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// The number of the new font (1..256) or logo (257..384), or -1. With report
// a full table and missing resources are reported and noted; without, they
// are silent except for the box of a missing file. A logo met through the
// font path moves to the logo range and its logo number is returned.
int DefineFontSlot(OrvexDoc_struct& doc, std::u16string_view name, bool formDeclared, bool logo, bool report);

// Enters a font (kind 1) or logo (kind 2) that could not be used in the
// document's list of missing resources; the micro-text fonts never are.
void NoteMissingFontResource(OrvexDoc_struct& doc, std::u16string_view name, int kind);

// Once per document: the current font number becomes 1 and slot 0 receives
// the default printer font when nothing else has given it a record.
void EnsureCurrentFont(OrvexDoc_struct& doc);
