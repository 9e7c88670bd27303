/*
 * Puts a job's data settings and page set-up into a document. ApplyJobSettings copies the job's
 * data definition into both of the document's data stores and ends with ApplyJobPageSetup, which
 * can set orientation and then size from the document's PageSetupSettings. That size is in
 * thousandths of a dot; UpdatePageSize, called afterwards, derives the whole-dot sizes from it and
 * passes the page size to the frame, but only for a form that uses data.
 */
#include "files/JobPageSetup.h"

#include "files/DesignFormSettings.h"

#include <algorithm>

#include "workspace/Workspace.h"
#include "model/PaperSizes.h"
#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"
#include "model/DataFileFormat.h"
#include "data/JobDataFormat.h"
#include "units/Length.h"

namespace {

// Bit 24 of the page option word: the page set-up may not be changed.
constexpr uint32_t kPageSetupFixed = 1u << 24;
// The size used when the block carries no valid paper code, whatever the orientation.
constexpr int32_t kLetterWidth = 2550000;
constexpr int32_t kLetterHeight = 3300000;

bool IsPortraitCode(uint32_t orientation)
{
    return orientation == 1 || orientation == 3;
}

void ApplyOrientation(CDravikDoc& doc, const PageSetupBlock& block)
{
    // Without a valid orientation the code is 1, portrait. Otherwise the low two bits decide: 5
    // gives 1, which is portrait; 6 gives 2, which is not.
    const uint32_t orientation = (block.flags & PageSetupBlock::kOrientationValid) ? (block.orientation & 3) : 1;
    doc.PageSetup.SetOrientation(orientation);
    if (IsPortraitCode(orientation))
        doc.PageSetup.flags |= MultiUpSettings_record::kPortrait;
    else
        doc.PageSetup.flags &= ~MultiUpSettings_record::kPortrait;
}

void ApplyPageSize(CDravikDoc& doc, const PageSetupBlock& block)
{
    int32_t width = kLetterWidth;
    int32_t height = kLetterHeight;
    if (block.flags & PageSetupBlock::kPaperValid) {
        // Custom sides are used as given. A listed paper has a short and a long side that the
        // orientation puts in place, so ApplyOrientation must have run before.
        if (block.paperCode == kPaperCustom) {
            width = Length::FromDots(block.paperWidth).MilliDots();
            height = Length::FromDots(block.paperHeight).MilliDots();
        } else {
            const PaperSides sides = PaperSizeFromIndex(block.paperCode);
            const bool portrait = IsPortraitCode(doc.PageSetup.Orientation());
            width = portrait ? sides.shortSide : sides.longSide;
            height = portrait ? sides.longSide : sides.shortSide;
        }
    }
    doc.PageSetup.pageWidth = value_unit::Resolved(width, doc.PageSetup.pageWidth.Unit());
    doc.PageSetup.pageHeight = value_unit::Resolved(height, doc.PageSetup.pageHeight.Unit());
    doc.PageWidth = width;
    doc.PageHeight = height;
}

bool FormUsesData(const CDravikDoc& doc)
{
    return !doc.DataState.dataFileName.empty() || doc.DataState.dataFile != nullptr || doc.HasDataBoundDataBox();
}

}  // namespace

void ApplyJobPageSetup(CDravikDoc& doc, const _form_record* form)
{
    // A form with its own set-up takes it whole, even when the document's set-up is marked fixed,
    // since that bit is tested only afterwards.
    if (form && form->ownPageSetup) {
        doc.PageSetup = form->pageSetup;
        return;
    }
    if (doc.PageSetup.flags & kPageSetupFixed)
        return;
    ApplyOrientation(doc, doc.PageSetupSettings);
    ApplyPageSize(doc, doc.PageSetupSettings);
}

void ApplyJobSettings(CDravikDoc& doc, const CVplJob& job)
{
    // The data engine's state and the document's definition both take the
    // job's settings: each is read on its own.
    const DataDefinition& definition = job.dataDefinition;
    DataFileState& data = doc.DataState;
    data.dataFileName = job.dataFileName;
    SetLineData(data, JobTakesLineData(job) || PlacesFieldsByColumn(definition));
    SetXmlData(data, GroupsFieldNames(definition));
    data.recordLength = definition.lineLength;
    data.linesPerRecord = definition.linesPerPage;
    data.recordBreakMode = definition.breakMode;
    data.breakCharacter = definition.breakChar;
    data.breakText = definition.breakText;
    data.conditionValue = definition.breakValue;
    data.conditionOperator = definition.breakOperator;
    data.prefix = definition.prefixOn != 0;
    data.prefixStart = definition.prefixStart;
    data.prefixLength = definition.prefixLength;
    data.fieldDelimiter = definition.delimiter;
    data.textQualifier = static_cast<uint16_t>(definition.textQualifier);
    data.noDataCount = job.noDataCount;
    SetPdfAsData(data, job.imageData);
    data.pdfSourceName = job.imageSourceName;
    data.userFieldNames.clear();
    data.fields.rows.RemoveAll();

    DocumentDataSettings& settings = doc.DataSettings;
    settings.definition = definition;
    // The definition was copied whole; its field lists are emptied here so that the document does
    // not start out with the job's fields.
    settings.definition.fields.RemoveAll();
    settings.definition.userFieldNames.clear();
    settings.definition.fileFieldNames.clear();
    settings.dataFileName = job.dataFileName;
    doc.NoDataRecordCount = job.noDataCount;

    // No form is passed, so a form's own set-up plays no part here and the fixed bit can still
    // stop the change.
    ApplyJobPageSetup(doc, nullptr);
}

void UpdatePageSize(CDravikDoc& doc, Workspace* frame, bool alsoDocument)
{
    // Without data, neither the document's dot sizes nor the frame's page size is touched.
    if (!FormUsesData(doc))
        return;
    if (alsoDocument) {
        doc.PageWidthDots = Length::FromMilliDots(doc.PageWidth).WholeDots();
        doc.PageHeightDots = Length::FromMilliDots(doc.PageHeight).WholeDots();
    }
    if (frame) {
        frame->m_PageWidth = doc.PageWidth;
        frame->m_PageHeight = doc.PageHeight;
        CopyJobDataToDataFolder(doc, *frame);
    }
    // The new page size reaches the data display with the next record shown.
}
