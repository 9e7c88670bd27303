#pragma once

// Measuring a data box after its text changed and setting its size from
// the measure.

class CDravikDoc;
class CFormDataBox;
class CFormText;
class MergedRecord;

// The box's switches the measure depends on.
struct DataBoxMeasureSwitches {
    bool mergeAsText = true;
    bool formula = false;
    bool lineFitting = false;
    bool ownSize = false;   // the extent routine's own size is kept
};

// 2 line data shown line by line, 3 (for a merge) or 1 fitted to the
// column, 0 as the text stands.
int DataBoxMeasureMode(const CFormDataBox& box, bool fieldsByColumn, bool forMerge, const DataBoxMeasureSwitches& sw);

// The size settings from the measured width and height: in mode 0 the
// box's width and height; with setColumn the first column of a box with
// columns that does not merge as text; a conditional box without a size
// takes its rectangle's.
void ApplyDataBoxExtent(CFormDataBox& box, int mode, bool setColumn, const DataBoxMeasureSwitches& sw);

// The switches as the box holds them.
DataBoxMeasureSwitches MeasureSwitchesOf(const CFormDataBox& box);

// The box measures the runs `merged` shows for it; without it, what the
// document shows.
void MeasureDataBox(CDravikDoc& doc, const MergedRecord& merged, CFormDataBox& box, bool setColumn, bool forMerge,
                    const DataBoxMeasureSwitches& sw);
void MeasureDataBox(CDravikDoc& doc, CFormDataBox& box, bool setColumn, bool forMerge,
                    const DataBoxMeasureSwitches& sw);
void MeasureDataBox(CDravikDoc& doc, const MergedRecord& merged, CFormDataBox& box, bool setColumn, bool forMerge);
void MeasureDataBox(CDravikDoc& doc, CFormDataBox& box, bool setColumn, bool forMerge);

// A text, or a data box, measured again and its bounds recomputed.
void MeasureAndBoundText(CDravikDoc& doc, CFormText& text, bool dataBox);
