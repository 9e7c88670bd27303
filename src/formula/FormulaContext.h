#pragma once

// What one evaluation of a formula works with: the form's field table and
// reported names, the current record's values, the compile flags word, and
// where messages go. The document and the main frame fill it; nested
// evaluations (a calculation variable used inside a formula) share it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct SystemVariableSources;
struct dataTable;
class DataFieldTable;

// An image's size in pixels and its resolution (0 when the file gives none).
struct FormulaImageSize {
    int width = 0;
    int height = 0;
    int resolution = 0;
};

// Bits of the document's compile flags word.
inline constexpr uint16_t kCompileQuiet = 0x4000;        // a syntax error is not reported
inline constexpr uint16_t kCompileErrorSeen = 0x8000;    // a syntax error was seen while quiet

// The flags word returned by EvaluateFormula.
inline constexpr uint32_t kFormulaFlagUsesParameters = 0x1;
inline constexpr uint32_t kFormulaFlagFunctionRun = 0x4;

struct FormulaContext {
    OrvexDoc_struct* record = nullptr;             // numbered messages go through it
    const DataFieldTable* fields = nullptr;        // the document's rows
    const OCArray<dataTable>* jobFormRows = nullptr;  // the job form's own rows, searched first
    const CStringArray* currentValues = nullptr;   // the current record, indexed like the rows
    CStringArray* reportedNames = nullptr;         // names reported by 6069 and 19003
    const SystemVariableSources* systemVariables = nullptr;
    uint16_t* compileFlags = nullptr;
    bool* invalidNumberReported = nullptr;         // the main frame's flag (message 11047)
    int currentRecord = 0;
    bool runActive = false;                        // batch or output run: messages to the run log
    bool groupsFieldNames = false;
    bool placesFieldsByColumn = false;
    // A run variable's value by name, when one was set during the run.
    std::function<bool(std::u16string_view name, CString& value)> findRunVariable;
    // The value of a row for the current record from the field engine
    // (counters, copies, concatenations, line data); none: the raw values.
    std::function<CString(int rowIndex)> fieldValue;

    // Services of the form's document, given by the field engine; a built-in
    // whose service is missing gives an empty value.
    // The barcode-font text of a value for symbology code 1-12.
    std::function<CString(int code, std::u16string_view value)> barcodeText;
    // An image file of the form's images folders (never outside them).
    std::function<bool(std::u16string_view name)> imageExists;
    std::function<std::optional<FormulaImageSize>(std::u16string_view name)> imageSize;
    // The printed width in dots of a text in a font; none when the font
    // cannot be had.
    std::function<std::optional<int>(std::u16string_view text, std::u16string_view font)> textWidth;

    // Working state shared by nested evaluations.
    int nesting = 0;
    CStringArray evaluating;                       // calculation variables being evaluated
    int randRecord = -2;
    int32_t randValue = 0;
};
