#include "pdf/run/OutputOrderBuilds.h"

#include <memory>

#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/DocumentCopies.h"
#include "model/FormObjectKind.h"
#include "pdf/run/OutputOrder.h"

namespace {

// The working document's list of a kind becomes copies of the record's, in
// list order, each placed in the order.
template <typename T>
void TakeKindIntoOrder(FormObjectList<T>& target, const FormObjectList<T>& source, int32_t kind,
                       OCArray<s_FormArrayElements>& order, const OrvexDoc_struct& doc)
{
    target.DetachAll();
    for (const T* object : source.Objects()) {
        T* copy = target.AddTail(std::make_unique<T>(*object));
        InsertInOutputOrder(order, {copy, kind}, doc);
    }
}

}  // namespace

FormLoadMode BuildOutputOrder(CDravikDoc& working, OrvexDoc_struct& record, FormLoadMode mode,
                              OCArray<s_FormArrayElements>& order)
{
    order.RemoveAll();
    working.CopyFromRecord(record, false, kCopyNoObjects);
    TakeKindIntoOrder(working.Lines, record.Lines, KindLine, order, working);
    TakeKindIntoOrder(working.Boxes, record.Boxes, KindBox, order, working);
    TakeKindIntoOrder(working.Circles, record.Circles, KindCircle, order, working);
    TakeKindIntoOrder(working.Paths, record.Paths, KindPath, order, working);
    TakeKindIntoOrder(working.Images, record.Images, KindImage, order, working);
    TakeKindIntoOrder(working.Logos, record.Logos, KindLogo, order, working);
    TakeKindIntoOrder(working.Texts, record.Texts, KindText, order, working);
    TakeKindIntoOrder(working.OmrFields, record.OmrFields, KindOmr, order, working);
    if (mode == kFormStaticLoad) {
        working.DataBoxes.DetachAll();
        working.Graphs.DetachAll();
        return mode;
    }
    TakeKindIntoOrder(working.DataBoxes, record.DataBoxes, KindDataBox, order, working);
    TakeKindIntoOrder(working.Graphs, record.Graphs, KindDDGraph, order, working);
    return mode;
}
