/*
 * Brings form objects back in line with the field table after its rows changed.
 * UpdateFieldReferences looks for "$$name." in boxes, texts and OMR marks, merges or converts what
 * it finds and reports whether to repaint. The Rebind functions go the other way, from the name an
 * object holds to a row index, and share BindIndex for it. Text objects become data boxes through
 * ConvertTextObject in both paths.
 */
#include "data/FieldReferenceMaintenance.h"

#include <algorithm>
#include <cctype>

#include "data/DataBoxMerge.h"
#include "model/DataFieldTable.h"
#include "data/DocumentRecord.h"
#include "model/FieldReferences.h"
#include "data/FieldUse.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormOMR.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

namespace {

constexpr size_t kLongestNarrowName = 127;

bool HoldsText(std::u16string_view text, std::u16string_view part) { return text.find(part) != std::u16string_view::npos; }

// The index stays while its row still has the name (case aside); else the
// first row of the name, or 0.
void BindIndex(uint16_t& index, std::u16string_view wideName, const CDravikDoc& doc)
{
    const DataFileState& data = doc.DataState;
    std::string name = NarrowFieldName(wideName, data.ansiNames != 0);
    if (name.size() > kLongestNarrowName)
        name.resize(kLongestNarrowName);
    const OCArray<dataTable>& rows = data.fields.rows.Rows();
    // Sizes are compared first, so std::equal cannot run past the end of name; the casts keep
    // negative char values out of tolower, where they are undefined.
    const auto sameName = [&name](const dataTable& row) {
        const std::string_view other = RowName(row);
        return other.size() == name.size()
            && std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    // Checked before the search, so an object bound to the second of two rows with one name keeps
    // that row.
    if (index < rows.GetSize() && sameName(rows[index]))
        return;
    index = 0;
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (sameName(rows[i])) {
            index = static_cast<uint16_t>(i);
            return;
        }
    }
}

CFormDataBox* ConvertTextObject(CDravikDoc& doc, CFormText* text, bool withView)
{
    bool converted = false;
    // The box found is passed on only when the call reports a conversion, so callers collect just
    // the new ones.
    CFormDataBox* box = FindObjectFieldReference(doc, text, false, withView, false, converted);
    return converted ? box : nullptr;
}

}  // namespace

FieldReferenceUpdate UpdateFieldReferences(CDravikDoc& doc, Workspace& frame, std::u16string_view name,
                                           bool withView)
{
    FieldReferenceUpdate update;
    // The closing full stop belongs to the search text: "$$Price." is not found in "$$PriceList.".
    const CString reference = u"$$" + CString(name) + u".";
    {
        DocumentRecord record(doc, frame);
        for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
            if (HoldsText(box->fieldReference, reference)) {
                MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), *box, false);
                update.repaint = true;
                break;  // one box shows the new field; the rest wait for the next record
            }
            const OCArray<text_data_record>& runs = box->runs;
            for (const text_data_record& run : runs) {
                if (HoldsText(run.text, reference)) {
                    MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), *box, false);
                    update.repaint = true;
                    // Leaves only the loop over the runs: this box is merged once, and the next
                    // boxes are still looked at.
                    break;
                }
            }
        }
    }
    // A list of its own, so turning texts into boxes does not disturb the loop.
    const std::vector<CFormText*> texts = doc.ListOf<CFormText>().Objects();
    for (CFormText* text : texts) {
        for (const text_data_record& run : text->runs) {
            if (!HoldsText(run.text, reference))
                continue;
            if (CFormDataBox* box = ConvertTextObject(doc, text, withView)) {
                update.madeBoxes.push_back(box);
                update.repaint = true;
            }
            break;
        }
    }
    if (!update.repaint) {
        // A mark counts only when its whole text is the reference, and is looked at only if
        // nothing above asked for a repaint.
        for (const CFormOMR* omr : doc.ListOf<CFormOMR>().Objects())
            update.repaint = update.repaint || omr->texts[0] == reference || omr->texts[1] == reference;
    }
    return update;
}

void RebindImageField(CFormImage& image, const CDravikDoc& doc) { BindIndex(image.dataFieldIndex, image.imageName, doc); }

void RebindDataBoxField(CFormDataBox& box, const CDravikDoc& doc)
{
    const int length = FieldReferenceLength(box.fieldReference);
    if (length < 1)
        return;
    // "$$Price[2]." looks for a row called Price[2].
    const std::u16string_view name =
        std::u16string_view(box.fieldReference).substr(2, static_cast<size_t>(length) - 3);
    BindIndex(box.dataFieldIndex, name, doc);
}

void RebindImageFields(CDravikDoc& doc)
{
    for (CFormImage* image : doc.ListOf<CFormImage>().Objects())
        RebindImageField(*image, doc);
}

std::vector<CFormDataBox*> RebindDataBoxFields(CDravikDoc& doc, bool withView)
{
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
        RebindDataBoxField(*box, doc);
    std::vector<CFormDataBox*> made;
    const std::vector<CFormText*> texts = doc.ListOf<CFormText>().Objects();
    for (CFormText* text : texts) {
        if (CFormDataBox* box = ConvertTextObject(doc, text, withView))
            made.push_back(box);
    }
    return made;
}
