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
    TakeKindIntoOrder(working.ListOf<CFormLine>(), record.ListOf<CFormLine>(), KindLine, order, working);
    TakeKindIntoOrder(working.ListOf<CFormBox>(), record.ListOf<CFormBox>(), KindBox, order, working);
    TakeKindIntoOrder(working.ListOf<CFormCircle>(), record.ListOf<CFormCircle>(), KindCircle, order, working);
    TakeKindIntoOrder(working.ListOf<CFormPath>(), record.ListOf<CFormPath>(), KindPath, order, working);
    TakeKindIntoOrder(working.ListOf<CFormImage>(), record.ListOf<CFormImage>(), KindImage, order, working);
    TakeKindIntoOrder(working.ListOf<CFormLogo>(), record.ListOf<CFormLogo>(), KindLogo, order, working);
    TakeKindIntoOrder(working.ListOf<CFormText>(), record.ListOf<CFormText>(), KindText, order, working);
    TakeKindIntoOrder(working.ListOf<CFormOMR>(), record.ListOf<CFormOMR>(), KindOmr, order, working);
    if (mode == kFormStaticLoad) {
        working.ListOf<CFormDataBox>().DetachAll();
        working.ListOf<CFormDDGraph>().DetachAll();
        return mode;
    }
    TakeKindIntoOrder(working.ListOf<CFormDataBox>(), record.ListOf<CFormDataBox>(), KindDataBox, order, working);
    TakeKindIntoOrder(working.ListOf<CFormDDGraph>(), record.ListOf<CFormDDGraph>(), KindDDGraph, order, working);
    return mode;
}
