#pragma once

// Resolving measurement records (value_unit) to internal units: literals in
// every unit, references to the document's named values, grid cells at the
// current grid and printer dots at the page setup's resolution.

#include <cstdint>

#include "units/value_unit.h"

struct OrvexDoc_struct;

// The value of a resolved or reference record; a pending literal reports
// fatal 11003 and gives 0. A flag test and a field read on the usual path.
int32_t ResolveValueUnit(OrvexDoc_struct& doc, const value_unit& record);
// Whole 300-dpi dots of ResolveValueUnit.
int32_t ResolveValueUnitDots(OrvexDoc_struct& doc, const value_unit& record);
// Stores the record's value plus `dots` 300-dpi dots and marks it resolved.
void ResolveValueUnitOffset(OrvexDoc_struct& doc, value_unit& record, int32_t dots);

// Converts a pending literal (clearing its bit 0; the caller stores the
// value), passes a resolved value through and runs the bounds check of
// `checkKind` when `check` is set and the resource set does not switch
// checks off. axis 0 horizontal, 1 vertical. tenThousandths < 0 takes the
// record's thousandths; a parser passes the four fraction digits it read.
int32_t Coor_to_dots(OrvexDoc_struct& doc, value_unit& record, int checkKind, int axis, bool check,
                     int tenThousandths);

// Replaces unit 9 by the default unit of `context` (unless keepUnit9) and
// converts with Coor_to_dots.
int32_t ConvertValueUnitInContext(OrvexDoc_struct& doc, value_unit& record, int context, int checkKind, int axis,
                                  bool keepUnit9, bool check);

// The resolved record holding a reference's value: the named value itself
// (which takes the new value, except for printer class 9) or `scratch`.
value_unit& ResolveNamedValue(OrvexDoc_struct& doc, const value_unit& reference, value_unit& scratch);

// Resolves one record in place (value word = value, bit 1 set).
void ResolveValueUnitRecord(OrvexDoc_struct& doc, value_unit& record, int checkKind, int axis, bool keepUnit9,
                            bool check);

// Resolves the cell sizes (and origins where given) of every grid of the form.
void ResolveGridMeasurements(OrvexDoc_struct& doc);

// 0-6; any other stored value counts as 1 (300 dpi).
int PrinterResolutionIndex(const OrvexDoc_struct& doc);
// Dots per inch of a resolution index 0-6 (300 for any other).
int ResolutionDpi(int index);
// Thousandths of an inch to dots at the document's printer resolution.
int32_t ScaleThousandthsToDots(const OrvexDoc_struct& doc, int32_t thousandthsOfInch);

struct ResolutionFactors {
    int32_t dpi;
    int32_t dotsPerMetre;
    int32_t dpiBy1_2;
};
// A row of the resolution table (index 7: the document's own), fine or coarse.
ResolutionFactors GetResolutionFactors(const OrvexDoc_struct& doc, bool fine, int index);
// value x numerator / denominator of resolution pair 1-11; 12 is no conversion.
int32_t ConvertBetweenResolutions(int32_t value, int pair);

// The printer resolution of the page setup (240, 300, 600 or 1200 dpi).
int PageSetupPrinterDpi(const OrvexDoc_struct& doc);
