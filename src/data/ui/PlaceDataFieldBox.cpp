/*
 * Places the frame's current field on the page at a clicked point. The field's row is looked up
 * and sample texts from the current record are measured in the new-text font; a data box of that
 * size is then added, bound to the field and merged. A field that resolves to an image file gives
 * a selected image and a null result instead. The frame's current field name and subscript are
 * written on the way, before SetDataBoxToCurrentField receives the frame.
 */
#include "data/ui/PlaceDataFieldBox.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "model/TextConversion.h"
#include "data/DataBoxMerge.h"
#include "data/DataBoxPlacement.h"
#include "data/DataDrivenFiles.h"
#include "model/DataFileState.h"
#include "data/DocumentRecord.h"
#include "data/FieldPlacement.h"
#include "data/RecordFields.h"
#include "model/dataTable.h"
#include "dataui/CDataDelimitedIndex.h"
#include "model/CompactDocumentFonts.h"
#include "model/FontMetrics.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/FormObjectKind.h"
#include "model/CFormDataBox.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"
#include "units/Length.h"

namespace {

constexpr int kPlaceFieldMargin = 5;
constexpr int kPlaceFieldNameChars = 132;

// The part of a delimited field the box shows; nothing when cancelled.
std::optional<int> PlaceFieldAskPart(CDravikView& view, const CDravikDoc& doc, dataTable& row, const CString& name,
                                     CString sample)
{
    // Values cut out by column can carry padding, which would otherwise show in the parts offered.
    if (PlacesFieldsByColumn(doc.DataState))
        sample = platform::Trim(sample);
    CDataDelimitedIndex dialog(&view);
    dialog.m_fieldName = name;
    dialog.m_parts = SplitDelimitedParts(sample, platform::Utf8ToUtf16(RowText(row.extractSeparator, sizeof row.extractSeparator)));
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // The choice is kept in the form's row as well as returned, so it outlasts this placement.
    row.extractFieldNumber = static_cast<uint16_t>(dialog.m_index);
    return dialog.m_index;
}

struct PlaceFieldSize {
    int width = 0;
    int lines = 1;
};

// The width is that of the widest sample plus the margin; the lines run to the last sample that
// has any width. Blank samples between filled ones keep their line, trailing ones don't: widths
// 40, 0, 60, 0 give width 65 and 3 lines.
PlaceFieldSize PlaceFieldMeasure(CDravikDoc& doc, const CStringArray& samples, int font)
{
    PlaceFieldSize size;
    int widest = 0;
    int lastFilled = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const int w = String_width(doc, platform::TrimRight(samples[i]), font, false, false);
        widest = std::max(widest, w);
        if (w > 0)
            lastFilled = static_cast<int>(i) + 1;
    }
    size.width = widest + kPlaceFieldMargin;
    // With no samples, or only blank ones, the box still gets one line and the margin as its
    // width.
    size.lines = std::max(lastFilled, 1);
    return size;
}

}  // namespace

// An unknown field, a missing record, an image and a cancelled part all return before
// AddNewDataBox; after it only NormalizeBounds can refuse, and that branch removes the box again.
CFormDataBox* PlaceDataFieldBox(CDravikView& view, CDC& dc, CDravikDoc& doc, Workspace& frame, POINT dots)
{
    DataFileState& data = doc.DataState;
    OCArray<dataTable>& rows = data.fields.rows.Edit();
    const int k = doc.FindDataFieldIndex(frame.m_CurrentFieldName);
    if (k < 0 || rows[k].isSearchArea)
        return nullptr;
    const int records = doc.GetDataRecordCount();
    const int current = frame.m_DataRun.currentRecord;
    if (current < 0 || current >= records)
        return nullptr;
    dataTable& row = rows[k];
    const POINT internal{Length::FromDots(dots.x).MilliDots(), Length::FromDots(dots.y).MilliDots()};
    const CString name = WideFromNarrowForDocument(doc, RowName(row), kPlaceFieldNameChars);
    frame.m_CurrentFieldName = name;
    // -1 stands for the whole field; a chosen part replaces it only once the box has been
    // accepted.
    frame.m_CurrentFieldSubscript = -1;
    if (CMainFrame* main = GetMainFrame())
        main->ClassifyFieldName(name, 0);

    DocumentRecord record(doc, frame);
    const RecordValues values = record.Fields().Values();
    RecordFields& fields = record.Fields();
    const FieldPlacementSample sample = FieldPlacementSamples(fields, k, !values.empty());

    if (CFormImage* image = ResolveDataDrivenImageFile(doc, fields, name, internal.x, internal.y, values)) {
        view.selectedKind = KindImage;
        // A file missing from the Images folder shows the placeholder picture.
        if (!image->imageHolder && !frame.OutputRunActive)
            image->DrawPlaceholder(dc, doc);
        view.selection.SelectObjectWithFeedback(dc, doc, image);
        view.InvalidateObjectRect(dc, &image->displayRect);
        return nullptr;
    }
    const int textFileRow = ResolveDataDrivenTextFile(doc, fields, name, values, false);
    // Without a font for new texts the box takes the form's first one.
    const int font = std::max(view.fonts.GetNewTextFontIndex(dc, doc), 1);

    PlaceFieldSize size;
    std::optional<int> part;
    // An add-column field is measured as one combined text and keeps the default single line.
    if (row.flags & kRowAddColumn) {
        size.width = String_width(doc, AddColumnSampleText(sample.samples), font, false, false) + kPlaceFieldMargin;
    } else {
        if ((row.flags & kRowNoDelimitedExtraction) && !sample.samples.empty()) {
            part = PlaceFieldAskPart(view, doc, row, name, sample.samples.front());
            if (!part)
                return nullptr;
        }
        size = PlaceFieldMeasure(doc, sample.samples, font);
    }
    const int height = Char_heights(doc, font).height * size.lines;

    CFormDataBox* box = doc.AddNewDataBox(0);
    if (!box)
        return nullptr;
    box->placedRect = {dots.x, dots.y, dots.x + size.width, dots.y + height};
    box->x = value_unit::Resolved(internal.x, box->x.Unit());
    box->y = value_unit::Resolved(internal.y, box->y.Unit());
    if (textFileRow >= 0) {
        // The box keeps the text file's field number; it holds no import switch.
        box->dataFieldIndex = static_cast<uint16_t>(textFileRow);
    }
    if (!(row.flags & kRowDelimitedLineField))
        KeepDataBoxOnPage(doc, *box);
    box->boxWidth = value_unit::Resolved(Length::FromDots(size.width).MilliDots(), box->x.Unit());
    box->boxHeight = value_unit::Resolved(Length::FromDots(height).MilliDots(), box->y.Unit());
    // Copied only after KeepDataBoxOnPage has run, so both rectangles agree.
    box->displayRect = box->placedRect;

    view.selectedObject = box;
    // True means the box was refused. The selection is cleared before the removal, so that the
    // view holds no pointer to a removed box.
    if (box->NormalizeBounds(doc, true)) {
        view.selectedObject = nullptr;
        doc.RemoveDataBox(box);
        return nullptr;
    }
    if (part) {
        frame.m_CurrentFieldSubscript = *part;
        // Part 2 of a field called Name gives "$$Name[2]."; the whole field gives "$$Name.".
        box->fieldReference = platform::Format(u"$$%s[%u].", name, static_cast<unsigned>(*part));
    } else {
        box->fieldReference = u"$$" + name + u".";
    }
    box->mergeAsText = sample.mergeAsText ? 1 : 0;
    SetDataBoxToCurrentField(frame, doc.WindowMerged(), *box, static_cast<uint16_t>(font), 0, false);
    doc.WindowMerged().Forget(*box);
    MergeDataIntoDataBox(fields, record.Conditions(), doc.WindowMerged(), *box, false);
    view.selectedKind = KindDataBox;
    view.selection.SelectObjectWithFeedback(dc, doc, box);
    CompactDocumentFonts(&view, doc, KindDataBox);
    // A placed field is a change of the form, to be saved like any other.
    doc.SetModifiedFlag(true);
    return box;
}
