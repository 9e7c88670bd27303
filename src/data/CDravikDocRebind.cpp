// Binding a form to its data after its design file was read: the data
// opened, the data boxes and data-driven images tied to the field rows
// again, and the first record loaded.

#include <algorithm>

#include "workspace/Workspace.h"
#include "model/DataFileState.h"
#include "data/RecordWalk.h"
#include "workspace/Preferences.h"
#include "model/MeasurementValues.h"
#include "model/ProjectFolders.h"
#include "data/DataFileRegistry.h"
#include "data/DataMessages.h"
#include "data/DocumentRecord.h"
#include "model/FieldReferences.h"
#include "data/RecordFields.h"
#include "model/MissingResources.h"
#include "model/CDravikDoc.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "model/DataFileFormat.h"
#include "model/dataTable.h"
#include "units/Length.h"

namespace {

constexpr uint32_t kRebindingOption = 0x10000;
constexpr uint32_t kRowSystemVariableFlag = 0x40000;

void AddMissingDataFile(CDravikDoc& doc, Workspace& frame, const CString& name)
{
    s_MissingResources entry;
    platform::CopyToField(entry.name, name);
    entry.kind = kMissingDataFile;
    AddMissingResource(doc, &frame, entry);
}

// Line data: a box merges as text when its first reference has a
// subscript or names a conditional field, else when the first row of that
// name that is a field or a variable exists.
bool LineDataBoxMergesAsText(const DataFileState& doc, const CFormDataBox& box)
{
    const FieldReferenceScan scan = FindNextFieldReference(doc.fields, box.fieldReference);
    if (!scan.found)
        return false;
    const std::string name = NarrowFieldName(scan.name, doc.ansiNames != 0);
    for (const dataTable& row : doc.fields.rows) {
        if (RowName(row) != name)
            continue;
        if (scan.subscript >= 0 || (row.flags & kRowConditionalField))
            return true;
        if (row.isDataField || row.isVariable)
            return true;
    }
    return false;
}

// A box with columns is at least as wide as its first column.
void WidenToFirstColumn(CDravikDoc& doc, CFormDataBox& box)
{
    if (!box.columnWidthOn || !box.columns || box.columns->widths.IsEmpty())
        return;
    const int32_t w = ResolveValueUnitDots(doc, box.columns->widths[0]);
    if (box.measuredWidth < w)
        box.measuredWidth = static_cast<uint16_t>(std::clamp(w, 0, 0xFFFF));
    if (ResolveValueUnitDots(doc, box.boxWidth) < w)
        box.boxWidth = value_unit::Resolved(Length::FromDots(w).MilliDots(), box.boxWidth.Unit());
}

void BindDataBoxes(CDravikDoc& doc, const DataFrameState& frame)
{
    DataFileState& data = doc.DataState;
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        if (box->conditionalText) {
            box->mergeAsText = !(PlacesFieldsByColumn(data) && box->recordConditions.GetSize() > 0);
            if (!frame.buildingFormRecords)
                box->fieldReference.clear();
        } else {
            box->RebuildReferenceText(box->runs);
            box->mergeAsText = !PlacesFieldsByColumn(data) || LineDataBoxMergesAsText(data, *box);
        }
        doc.WindowMerged().Forget(*box);
        WidenToFirstColumn(doc, *box);
    }
}

// Images named by a row take the row's name; rows that give no value of
// the record (system variables, areas) are reported once each.
void BindDataDrivenImages(CDravikDoc& doc, const DataFrameState& frame)
{
    const DataFieldTable& fields = doc.DataState.fields;
    CString badNames;
    for (CFormImage* image : doc.ListOf<CFormImage>().Objects()) {
        if (!image->dataDriven)
            continue;
        // A form saved before its data was open stored no field number:
        // the field is found by the name the image keeps.
        if (image->dataFieldIndex >= fields.Count())
            image->RefreshDataFieldIndex(doc);
        if (image->dataFieldIndex >= fields.Count())
            continue;
        const dataTable& row = fields.rows[image->dataFieldIndex];
        image->imageName = platform::Utf8ToUtf16(RowName(row));
        const bool noValue = (row.flags & kRowSystemVariableFlag) || (!row.isDataField && !row.isVariable);
        if (!noValue || image->imageName.empty() || badNames.find(image->imageName) != CString::npos)
            continue;
        if (!badNames.empty())
            badNames += u", ";
        badNames += image->imageName;
    }
    if (!badNames.empty() && !GetWorkspace()->m_Preferences.QuietNumbers())
        ReportDataMessage(frame, 18116, badNames);
}

}  // namespace

int CDravikDoc::RebindDataAfterLoad(Workspace& frame)
{
    DataFrameState& data = frame.m_DataState;
    const bool rebindingOption = (DocumentOptions & kRebindingOption) != 0;
    DocumentOptions &= ~kRebindingOption;
    data.reloadPending = true;
    int result = 0;
    bool bindObjects = true;

    if (!DataState.dataMissingAtLoad && !DataState.importRunning) {
        if (data.allFormsUpdate) {
            DataSettings.ApplyDataDefinition(data.carriedDefinition, true, true);
            MergeFieldsByName(DataState.fields.rows.Edit(), data.carriedDefinition.fields);
        }
        OpenDataFileResult open = OpenDataFile(false, true);
        result = open.result;
        bool firstPass = true;
        while (result == 0 && open.missing && rebindingOption) {
            const CString name = ::GetDataFileName(data, DataState, false, SelectDataSource);
            if (!data.missingDataFileReplacement.empty()
                && platform::EqualsNoCase(data.missingDataFileReplacement, name)) {
                result = 1;
                bindObjects = false;
                break;
            }
            if (platform::StartsWithNoCase(DataState.dataFileName, u"NO DATA:"))
                break;
            if (firstPass && data.jobMode) {
                firstPass = false;
                const CString own = TakesPdfPagesAsRecords(DataState) ? DataState.pdfSourceName : DataState.dataFileName;
                if (!own.empty() && !platform::EqualsNoCase(own, name) && !LocateDataFile(*this, own).Missing()) {
                    (TakesPdfPagesAsRecords(DataState) ? data.jobPdfSourceName : data.jobDataFileName) = own;
                    open = OpenDataFile(false, true);
                    result = open.result;
                    continue;
                }
            }
            AddMissingDataFile(*this, frame, name);
            break;
        }
    }
    if (bindObjects) {
        BindDataBoxes(*this, data);
        BindDataDrivenImages(*this, data);
    }

    SetModifiedFlag(false);
    const bool jobFormSeen = data.jobMode && data.firstRecordLoaded && !data.formOpening && !data.buildingFormRecords;
    if (!DataState.dataMissingAtLoad && MissingResources.GetSize() == 0 && !jobFormSeen) {
        data.firstRecordLoaded = true;
        data.loadingRecord = true;
        if (CView* view = GetFirstView(); view && !data.jobFormLoading && !data.outputRunActive) {
            const bool fieldRows = !PlacesFieldsByColumn(DataState) || DataState.vfuTable.GetSize() > 0;
            frame.m_DataRun.currentRecord = -1;
            frame.m_RecordWalk.lastLoadedRecord = -2;
            // A view without a frame cannot run its command; the walk's own
            // rewind stands in for it then.
            if (!frame.Windows().RewindAfterDesignLoad(*view, fieldRows))
                DocumentRecord(*this, frame).Walk().Rewind();
        } else {
            LoadCurrentDataRecord(false, false);
        }
        data.loadingRecord = false;
    }
    if (rebindingOption)
        DocumentOptions |= kRebindingOption;
    return result;
}
