#pragma once

// The values of a form's field rows for the current record: data-file
// columns, line-data windows, counters, copies, concatenations,
// calculations, system variables and run variables, with each row's
// transforms, and the assignment of variables. CDravikDoc forwards its own
// GetFieldValue and GetFieldValueByName here.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "data/RunVariables.h"
#include "model/RecordValues.h"
#include "platform/text/CString.h"

struct DataFileState;
struct DataFrameState;
struct OrvexDoc_struct;
struct SystemVariableSources;
struct dataTable;
struct FormulaContext;
struct FormulaResult;

struct FieldValueSwitches {
    bool rawFieldValues = false;   // values as they stand: no trim, prefix or suffix
    bool multiRecordScan = false;  // outside a run the transforms after trimming are skipped
    bool quietAdvance = false;     // message 15266 and 15200 are not given
    bool fieldNamesShown = false;  // data boxes show their references as typed (not in output runs)
};

// Bit of the document's flags word: the barcode encoder's errors are not told.
inline constexpr uint32_t kDocQuietBarcodeEncoder = 0x10;

// The counter (0-9 of the frame's `barcodeEncodings`) that counts barcode
// transform code 1-12; -1 for any other code.
int BarcodeCounterOfCode(int code);

class RecordFields {
public:
    RecordFields(DataFileState& doc, DataFrameState& frame, RunVariables& runVariables);
    RecordFields(const RecordFields&) = delete;
    RecordFields& operator=(const RecordFields&) = delete;

    int currentRecord = -1;        // negative: no current record
    FieldValueSwitches switches;
    // The font of the data-box run being merged, -1 outside a merge.
    int mergeFontNumber = -1;
    OrvexDoc_struct* record = nullptr;                       // formula messages go through it
    const SystemVariableSources* systemVariables = nullptr;
    // A conditional variable's tree in its notation: 1 a branch matched, 0
    // none, -1 the text does not parse.
    std::function<int(std::u16string_view conditionText)> evaluateConditionText;
    // Set while a worker draws over these fields: a font a formula measures
    // in and the form lacks is not defined in the form's record, which the
    // run shares; this is called and the formula has no width.
    std::function<void()> fontDefinitionRefused;

    // The value of row `index`; empty for an index outside the table.
    CString GetFieldValue(int index);
    // The same where the record holds it as shown (no calculation, removal,
    // case change or reference in its value), as a view of the record's
    // values; none where GetFieldValue must make it.
    std::optional<std::u16string_view> PlainFieldValue(int index) const;
    // The value of the row of this name; the name itself when no row has it.
    CString GetFieldValueByName(std::u16string_view name);
    // The value of a variable row; false (and empty) for other rows.
    // `flagsOut` gets 8 for a value holding a reference of a row not
    // embedded; `transformsPending` when the transforms wait for merging.
    bool EvaluateOperandText(std::u16string_view name, dataTable& row, int index, CString& value,
                             int* flagsOut = nullptr, bool* transformsPending = nullptr);
    // Row `row`'s value transformed by `transformRow`'s rules; `part` >= 0
    // takes that separated part (0-based).
    CString ComputeFieldText(bool trim, int row, int transformRow, int part, bool* done = nullptr);
    // Extraction, trimming, removal, case, H:M:S and barcode; the barcode
    // result code (0 when none ran).
    int ApplyFieldTransforms(const dataTable& row, bool trim, bool skipExtraction, bool noTimeFormat,
                             CString& value);
    // The values of a line-data row over the current record's lines.
    void EvaluateFieldDefinition(CStringArray& values, const dataTable& row, uint32_t forceFlags, bool trim,
                                 bool transforms, bool* extracted = nullptr);

    // Gives row `index` a value for the rest of the run; `value` becomes the
    // text stored.
    void AssignVariableValue(int index, CString& value);
    void SetRunVariable(dataTable& row, CString& value);

    // The PDF file being written, changed by the variable "PDFFILENAME".
    CString pdfFileName;
    bool pdfFileNameChanged = false;
    bool SetPdfFileNameFromVariable(std::u16string_view value);

    // A formula over the current record; quiet keeps its messages back and
    // tells whether one was held.
    FormulaResult Evaluate(std::u16string_view formula, bool quiet, bool* errorSeen);

    // The current record's values: the one place the field values, the
    // conditions and the formulas read them from. SetValues takes what a
    // record read returned. The fields hold them, or the store they are
    // told to keep them in (the windows' record, which outlasts them).
    const RecordValues& Values() const { return shown_ != nullptr ? *shown_ : *values_; }
    void SetValues(RecordValues values)
    {
        shown_.reset();
        *values_ = std::move(values);
    }
    void KeepValuesIn(RecordValues& store)
    {
        shown_.reset();
        values_ = &store;
    }
    // For a record read that fills them in place, or a copy assigned over
    // them: their strings keep their room.
    RecordValues& ValuesToFill() { return ValuesSlot(); }
    // The fields read `values`, held with whoever else holds them, until
    // values are set, filled or exchanged (which first copies them): an up
    // drawn from its record's values then copies none.
    void ShowValues(std::shared_ptr<const RecordValues> values) { shown_ = std::move(values); }
    // Puts `values` in place of the current record's and gives those back.
    RecordValues ExchangeValues(RecordValues values) { return std::exchange(ValuesSlot(), std::move(values)); }
    // Runs `evaluate` over `values` in place of the current record's.
    template <class F>
    void EvaluateOver(const RecordValues& values, F&& evaluate)
    {
        RecordValues current = std::exchange(ValuesSlot(), values);
        evaluate();
        ValuesSlot() = std::move(current);
    }

    // A run variable stored, as `Variables().Store` took it.
    struct StoredVariable {
        CString name;
        CString value;
        int record = -1;
    };
    // When set, every run variable stored is also noted here, in order.
    std::vector<StoredVariable>* storedVariables = nullptr;
    // When set, the index of every row these fields write (a calculation's
    // result kind, a counter assigned) is also noted here: the only rows
    // reading the fields changes.
    std::vector<int>* rowsWritten = nullptr;
    // What is told once (a barcode error in a row, an invalid number, a
    // refused image name) is told once with `other`: its lists stand for
    // these fields' own.
    void TellOnceWith(const RecordFields& other);

    DataFileState& Doc() { return *doc_; }
    const DataFileState& Doc() const { return *doc_; }
    // The fields of another form's document (a job step moved to it).
    void BindDocument(DataFileState& doc) { doc_ = &doc; }
    DataFrameState& Frame() { return frame_; }
    RunVariables& Variables() { return runVariables_; }

private:
    // The image services, barcode texts and text widths of formulas.
    void ProvideFormulaServices(FormulaContext& ctx);
    std::optional<CString> FindFormulaImage(std::u16string_view name);
    // The filled value of transform code 1-12 as barcode-font text; the
    // encoder's error code (the value is then emptied).
    int EncodeBarcodeValue(int code, CString& value);
    CString LineDataValue(int index);
    CString DelimitedValue(int index);
    CString ConcatenatedWalk(const dataTable& row);
    CString AddColumnValue(const dataTable& row);
    void ReadCurrentRecord();
    void NoteRowWritten(int index)
    {
        if (rowsWritten != nullptr)
            rowsWritten->push_back(index);
    }
    RecordValues& ValuesSlot()
    {
        if (shown_ != nullptr) {
            *values_ = *shown_;
            shown_.reset();
        }
        return *values_;
    }

    DataFileState* doc_;
    DataFrameState& frame_;
    RunVariables& runVariables_;
    RecordValues ownValues_;
    RecordValues* values_ = &ownValues_;
    std::shared_ptr<const RecordValues> shown_;  // read in place of *values_ while set
    uint16_t compileFlags_ = 0;
    bool ownInvalidNumberReported_ = false;
    bool* invalidNumberReported_ = &ownInvalidNumberReported_;
    int depth_ = 0;
    bool nestingReported_ = false;
    CStringArray ownRefusedImageNames_;
    CStringArray* refusedImageNames_ = &ownRefusedImageNames_;
    int32_t* lastBarcodeError_;
};
