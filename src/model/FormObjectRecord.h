#pragma once

// What the records of lines, boxes, circles, paths and OMR fields share
// around their own fields: the choice between writing and reading, and the
// emptying of the repetition and condition lists.

#include "model/cfe_condition.h"
#include "model/FormRepeats.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/OCArray.h"

class CDravikDoc;

// Writes through `store` on a storing archive, else reads through `load`.
// Reading needs the document: the schema, the counters and the grids are
// its; without one the archive exception is raised.
template <typename Object>
void ArchiveFormObject(Object& object, CArchive& archive, CDravikDoc* doc,
                       void (Object::*store)(CArchive&, CDravikDoc*) const,
                       void (Object::*load)(CArchive&, CDravikDoc&))
{
    if (archive.IsStoring()) {
        (object.*store)(archive, doc);
        return;
    }
    if (!doc)
        archive.ThrowArchiveException(CArchiveException::generic);
    (object.*load)(archive, *doc);
}

// Both position lists and the conditional elements with their trees.
inline void ClearRepeatsAndConditions(FormRepeats& repeats, OCArray<cfe_condition>& conditions)
{
    repeats.xs.RemoveAll();
    repeats.ys.RemoveAll();
    conditions.RemoveAll();
}
