#pragma once

// The resource statements of a resource-set source as the source writer
// writes them back: page definitions, fonts with their families, logos,
// graphics, alias statements and image names.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class StatementWriter;
struct ImageNameEntry;
struct OrvexDoc_struct;
struct PDE_record;
struct alias_family_record;
struct font_family_table;
struct font_record;
struct graphic_name_record;

void WritePdeStatement(StatementWriter& w, const PDE_record& pde);
// The family the fonts written so far stand in; the FONT writer keeps it.
struct FamilyInForce {
    const font_family_table* family = nullptr;
};
// Fonts of several forms have the name of their first form checked against
// their settings (warnings 5068).
void WriteFontStatement(OrvexDoc_struct& doc, StatementWriter& w, const font_record& font, uint16_t statementNumber,
                        FamilyInForce& family);
void WriteLogoStatement(StatementWriter& w, const font_record& logo, uint16_t statementNumber);
void WriteGraphicStatement(StatementWriter& w, const graphic_name_record& graphic);
void WriteFontAliasStatement(StatementWriter& w, const alias_family_record& alias);
void WriteImageNameStatement(StatementWriter& w, const ImageNameEntry& entry);

// " POINT" and the size: 1050 gives 10.5, 1025 10.25, 1200 12.
CString PointSizeText(uint16_t hundredths);
// "BOLD5", "LIGHT" and the like; empty for the weights 5 to 9.
CString WeightWord(uint32_t weight);
// The braced width table: "32:10*3,12,38:15".
CString WidthTableText(const uint16_t* widths, int firstCode, int lastCode);
