#include "pdf/run/OutputOrderBuilds.h"

#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectLists.h"
#include "pdf/run/OutputOrder.h"

namespace {

// The kinds in the order they enter the drawing order: equal places keep
// the order they come in.
std::vector<FormObjectLists::KindList> KindsInLoadOrder(const OrvexDoc_struct& doc)
{
    return doc.ObjectLists.ListsInOrder({KindLine, KindBox, KindCircle, KindPath, KindImage, KindLogo, KindText,
                                         KindOmr, KindDataBox, KindDDGraph});
}

}  // namespace

FormLoadMode BuildOutputOrder(CDravikDoc& working, OrvexDoc_struct& record, FormLoadMode mode,
                              OCArray<s_FormArrayElements>& order)
{
    order.RemoveAll();
    working.CopyFromRecord(record, false, kCopyNoObjects);
    // The working document's lists become copies of the record's, in list
    // order, each copy placed in the order.
    for (const auto& kind : working.ObjectLists.Lists())
        kind.list.DetachAllObjects();
    for (const auto& kind : KindsInLoadOrder(record)) {
        if (mode == kFormStaticLoad && kind.behaviour.MadeFromRecord())
            continue;
        for (const CObject* object : kind.list.AnyObjects()) {
            // The static content is drawn under every record's page: what
            // changes with the record (a picture its field names, a look its
            // conditions choose) is the page's alone.
            if (mode == kFormStaticLoad && kind.behaviour.OutputSetLookOf(*object).variable)
                continue;
            CObject* copy = kind.behaviour.AppendExactCopy(working, *object);
            InsertInOutputOrder(order, {copy, kind.behaviour.Kind()}, working);
        }
    }
    return mode;
}
