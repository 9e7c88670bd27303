#pragma once

// Measurements as texts: a value in internal units written in a chosen unit
// with the program-wide decimal character and an optional unit suffix, and
// a typed text with an optional suffix read back into a value. A second
// family writes the long unit words of the resource-set language.
//
// Unit arguments are MeasureUnit codes; kUnitMillimetreFlag added to unit 1
// turns the document's millimetre switch on for the call.

#include <cstdint>
#include <string_view>

#include "core/UnitSuffixes.h"
#include "units/value_unit.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// Turns the document's millimetre switch on or off for a scope and puts it back.
class MillimetreSwitchScope {
public:
    MillimetreSwitchScope(OrvexDoc_struct& doc, bool on);
    ~MillimetreSwitchScope();
    MillimetreSwitchScope(const MillimetreSwitchScope&) = delete;
    MillimetreSwitchScope& operator=(const MillimetreSwitchScope&) = delete;

private:
    OrvexDoc_struct& doc_;
    uint32_t saved_;
};

CString FormatMeasurement(OrvexDoc_struct& doc, int32_t value, uint32_t unit, int axis, bool suffix, bool fixed);
CString FormatValueUnit(OrvexDoc_struct& doc, const value_unit& record, uint32_t unit, int axis, bool suffix);
// Inches, centimetres or millimetres, or printer dots; no suffix.
CString FormatMeasurementInUnit(OrvexDoc_struct& doc, int32_t value, uint32_t unit);

// num / den with 3 decimals (4 when fine); "0" for den 0.
CString FormatRatio(const OrvexDoc_struct& doc, int64_t num, int64_t den, bool fine);
// whole and a fraction in thousandths (ten-thousandths when fine).
CString FormatWholeAndFraction(const OrvexDoc_struct& doc, int64_t whole, int64_t fraction, bool fine);
CString FormatFractionDigits(const OrvexDoc_struct& doc, int64_t value, bool fine);

// Reads the text into the record (resolved) in `unit` unless a suffix names
// another; runs the bounds checks of `kind` when the preferences ask.
value_unit& ParseValueUnit(OrvexDoc_struct& doc, std::u16string_view text, uint32_t unit, value_unit& record,
                           int kind, int axis, uint32_t* unitFound = nullptr);
int32_t ParseMeasurement(OrvexDoc_struct& doc, std::u16string_view text, uint32_t unit, int kind, int axis,
                         uint32_t* unitFound = nullptr);
// Parses the text in `parseUnit` and writes it again in `formatUnit`, with
// the page orientation taken from `orientation` for the call.
int32_t NormalizeMeasurementText(OrvexDoc_struct& doc, CString& text, uint32_t parseUnit, uint32_t formatUnit,
                                 int axis, uint32_t orientation, bool suffix, int kind);
int32_t NormalizePaperSizeText(OrvexDoc_struct& doc, CString& text, uint32_t parseUnit, uint32_t formatUnit,
                               int axis, uint32_t orientation, bool suffix);
int32_t NormalizeMeasurementTextPlain(OrvexDoc_struct& doc, CString& text, uint32_t parseUnit, uint32_t formatUnit,
                                      uint32_t orientation);

// Resource-set texts.
CString FormatResourceSetMeasurement(OrvexDoc_struct& doc, int32_t value, uint32_t unit, int axis, bool addGridOrigin);
void AppendResourceSetUnitName(const OrvexDoc_struct& doc, uint32_t unit, uint32_t recordUnit, CString& text);
CString FormatValueUnitForResourceSet(OrvexDoc_struct& doc, const value_unit& record, uint32_t unit, int axis,
                                      bool addGridOrigin);
