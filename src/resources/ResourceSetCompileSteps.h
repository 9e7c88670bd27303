#pragma once

// The steps a compile of a resource set takes after its statements are read
// (or its compiled file is taken): page definitions in internal units, the
// paper every set has, the printer switches, and the turn of the fonts for
// printers that print them rotated.

struct OrvexDoc_struct;

// Resolves width, height and (when given) origin of every page definition.
void ResolvePageDefinitionSizes(OrvexDoc_struct& doc);
// A set without a PAPER statement gets paper code 17 as if it had one.
void ApplyDefaultPaper(OrvexDoc_struct& doc);
// The 11X17 and printer switches of the document from the printer type and
// options; a switch no rule sets keeps its value.
void DerivePrinterSwitches(OrvexDoc_struct& doc);
// With ROTATE FONTS, turns every font by a quarter: P and L forms change
// places, I and J forms too, and names ending "-P" or "-L" follow.
void RotateResourceFonts(OrvexDoc_struct& doc);
