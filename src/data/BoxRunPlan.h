#pragma once

// A data box's template runs scanned for their field references once, so
// that merging them for each record only joins their texts and the fields'
// values. A template is planned only where the scan cannot depend on the
// record: every reference names a field row without a nested or indirect
// name, no value of those rows breaks into lines, and nothing in the text
// is reported as naming no field. Other templates merge as usual.

#include <cstdint>
#include <vector>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

class DataFieldTable;
class RecordFields;

class BoxRunPlan {
public:
    // Scans `templateRuns` against `table`; false when they cannot be
    // planned. Both must outlast the plan unchanged.
    bool Make(const DataFieldTable& table, const OCArray<text_data_record>& templateRuns);
    // Whether the plan was made for these runs and this table as it stands.
    bool IsFor(const DataFieldTable& table, const OCArray<text_data_record>& templateRuns) const;
    // The runs merged for the record `fields` stand at, written over those
    // `merged` held, whose room they take; as MergeDataBoxRuns gives them
    // for a box that is neither conditional nor fits its lines.
    void MergeInto(RecordFields& fields, bool rightToLeft, OCArray<text_data_record>& merged) const;

private:
    // A literal stretch of a template run's text, then a field's value
    // (none: row -1).
    struct Part {
        uint32_t from = 0;
        uint32_t length = 0;
        int row = -1;
    };
    struct Run {
        std::vector<Part> parts;
    };

    const DataFieldTable* table_ = nullptr;
    int tableRows_ = -1;
    const OCArray<text_data_record>* template_ = nullptr;
    int templateSize_ = -1;
    std::vector<Run> runs_;
};
