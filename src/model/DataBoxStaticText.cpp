// A data box made into a plain text of the document: the text takes the
// box's contents and keeps its own identity.

#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/ShownRuns.h"

CFormText* CFormDataBox::MakeStaticText(CDravikDoc& doc) const
{
    CFormText* text = doc.AddNewText(0);
    if (!text)
        return nullptr;
    // The new text's numbers stay its own: the box may still be listed.
    const uint16_t objectNumber = text->objectNumber;
    const uint16_t stackingNumber = text->stackingNumber;
    text->AssignFrom(*this);
    // What the box shows for the record on show, not its references.
    text->runs = ShownRuns(doc, *this);
    text->objectNumber = objectNumber;
    text->stackingNumber = stackingNumber;
    ComputeTextObjectExtent(doc, *text, 0);
    text->CalcBounds(doc);
    if (text->NormalizeBounds(doc, false) == 1) {
        doc.RemoveText(text, 0);
        return nullptr;
    }
    return text;
}
