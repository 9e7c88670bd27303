/*
 * Gives loaded objects their page rectangles: geometry tables are rebuilt, texts remeasured, and
 * then each listed kind bounds its objects through its own behaviour.
 */
#include "model/LoadedObjectBounds.h"

#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/GeometryObjects.h"
#include "model/UpdateTextObjectMetrics.h"

void BoundLoadedObjects(CDC& dc, CDravikDoc& doc)
{
    const bool modified = doc.IsModified();
    // Lines, boxes and circles, with the hit-test tables they enter.
    RebuildGeometryTables(doc);
    RemeasureAllTextObjects(dc, doc);
    for (const auto& kind :
         doc.ObjectLists.ListsInOrder({KindText, KindDataBox, KindLogo, KindImage, KindOmr, KindDDGraph}))
        for (CObject* object : kind.list.AnyObjects())
            kind.behaviour.BoundLoaded(doc, *object);
    // Puts back the state read on entry, so bounding alone does not mark the form as edited.
    doc.SetModifiedFlag(modified);
}
