#pragma once

// The printer fonts every compiled resource set has, so that every form can
// be printed: the Titan and XCP fonts for the classic printers, Courier and
// LinePrinter fonts in several symbol sets for the generic printers, the
// PostScript Courier family for the rest; and the choice of default fonts.

struct OrvexDoc_struct;

// The default font set of the set's printer type, then the inverted
// defaults. A font the set defines itself is not defined again.
void DefineDefaultPrinterFonts(OrvexDoc_struct& doc);
// The defaults a compiled set starts with: its first font for a generic-font
// set, the first font of each form for an extended output language, else
// the built-in set of its printer type; then the FONT statement is reset.
void ChooseDefaultPrinterFonts(OrvexDoc_struct& doc);
// The first font that is not a logo becomes the portrait default, alone.
void ChooseFirstDefaultFont(OrvexDoc_struct& doc);
// The first font with each form becomes that form's default (logos passed over).
void ChooseDefaultFonts(OrvexDoc_struct& doc);
void ChooseInvertedDefaultFonts(OrvexDoc_struct& doc);
