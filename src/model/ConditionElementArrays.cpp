/*
 * Stores, copies and compares arrays of element conditions, using the notation text of each node
 * as its stored form and as the measure of equality.
 */
#include "model/ConditionElementArrays.h"

#include "model/ConditionNotationParser.h"
#include "model/ConditionNotationWriter.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"
#include "platform/text/Trim.h"

void WriteConditionElementArray(CArchive& archive, OrvexDoc_struct*, const OCArray<cfe_condition>& elements,
                                int count)
{
    for (int i = 0; i < count && i < elements.GetSize(); ++i)
        WriteArchiveString(archive, WriteElementConditionString(elements[i]));
}

void ReadConditionElementArray(CArchive& archive, OrvexDoc_struct* doc, OCArray<cfe_condition>& elements, int count)
{
    for (int i = 0; i < count; ++i) {
        // Every text is taken from the archive even when it does not parse, so what follows is
        // still read from the right place; the array may end up with fewer than `count` new nodes.
        const CString text = platform::TrimRight(ReadArchiveString(archive));
        cfe_condition node;
        if (ParseCfeCondition(doc, text, node))
            elements.Add(node);
    }
}

void CloneConditionElements(OCArray<cfe_condition>& destination, const OCArray<cfe_condition>& source)
{
    for (int i = 0; i < source.GetSize(); ++i)
        destination.Add(source[i]);
}

bool CompareConditionElements(const OCArray<cfe_condition>& a, const OCArray<cfe_condition>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    // Nodes are compared by position, so the same nodes in another order differ.
    for (int i = 0; i < a.GetSize(); ++i)
        if (WriteElementConditionString(a[i]) != WriteElementConditionString(b[i]))
            return false;
    return true;
}
