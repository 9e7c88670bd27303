/*
 * Finds the index at which an object enters the drawing order. Each entry is reduced to an
 * OutputOrderKey, and OutputOrderPosition compares keys alone, without touching the objects. It
 * tries attachment first, then group, then front number, and last the drawing class.
 * InsertInOutputOrder ties the steps together and relies on the entries already present having
 * been placed by the same rules.
 */
#include "pdf/run/OutputOrder.h"

#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/OrvexDoc_struct.h"

namespace {

bool IsLaterLinkOfChain(const OutputOrderKey& entry, const OutputOrderKey& key)
{
    // Without the empty test, all entries outside a chain would match each other by their empty
    // names.
    return !key.linkName.empty() && entry.linkName == key.linkName && key.linkNumber < entry.linkNumber;
}

size_t GroupMemberPosition(const std::vector<OutputOrderKey>& keys, const OutputOrderKey& key)
{
    // The first match wins. With members of the group at positions 1 and 4, a key at position 2
    // goes in front of the 4, while a key at position 5 goes to the end of the order unless a
    // later chain link stops it.
    for (size_t i = 0; i < keys.size(); ++i) {
        const OutputOrderKey& entry = keys[i];
        if (entry.IsGroupMember() && entry.groupNumber == key.groupNumber && entry.groupPosition >= key.groupPosition)
            return i;
        if (IsLaterLinkOfChain(entry, key))
            return i;
    }
    return keys.size();
}

// After the last entry that is not layered or not above the key's front
// number; equal front numbers keep their insertion order.
size_t LayeredPosition(const std::vector<OutputOrderKey>& keys, const OutputOrderKey& key)
{
    // With front numbers -1, -1, 2, 5, a key of 2 passes the 5, stops at the 2 and goes in at
    // index 3.
    for (size_t i = keys.size(); i > 0; --i) {
        const OutputOrderKey& entry = keys[i - 1];
        if (!entry.IsLayered() || entry.frontNumber <= key.frontNumber)
            return i;
    }
    return 0;
}

size_t ClassPosition(const std::vector<OutputOrderKey>& keys, const OutputOrderKey& key)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        const OutputOrderKey& entry = keys[i];
        // Stopping at the first layered entry keeps unlayered objects beneath the layered ones. An
        // equal class also stops the search: among classes 0, 3, 4 a key of class 3 gets index 1,
        // ahead of the existing 3.
        if (entry.IsLayered() || entry.drawingClass >= key.drawingClass || IsLaterLinkOfChain(entry, key))
            return i;
    }
    return keys.size();
}

// The group of the box or circle an object is attached to; 0 when it is
// attached to none or the container is in no group.
template <typename T>
int16_t OutputOrderContainerGroup(const FormObjectList<T>& list, int index)
{
    // An index outside the list counts as no attachment.
    if (index < 0 || index >= list.GetCount())
        return 0;
    return list.Objects()[static_cast<size_t>(index)]->groupNumber;
}

int16_t OutputOrderAttachedGroup(const OrvexDoc_struct& doc, const attachment_block& link)
{
    if (link.kind == KindBox)
        return OutputOrderContainerGroup(doc.ListOf<CFormBox>(), link.link1);
    if (link.kind == KindCircle)
        return OutputOrderContainerGroup(doc.ListOf<CFormCircle>(), link.link1);
    return 0;
}

}  // namespace

size_t OutputOrderPosition(const std::vector<OutputOrderKey>& keys, const OutputOrderKey& key)
{
    // An attached object goes in front of the first member of its container's group. If no member
    // is in the order yet, the rules below place it.
    if (key.IsAttached()) {
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i].IsGroupMember() && keys[i].groupNumber == key.attachedTo)
                return i;
    }
    if (key.IsGroupMember())
        return GroupMemberPosition(keys, key);
    if (key.IsLayered())
        return LayeredPosition(keys, key);
    return ClassPosition(keys, key);
}

OutputOrderKey OutputOrderKeyOf(const s_FormArrayElements& entry, const OrvexDoc_struct& doc)
{
    OutputOrderKey key;
    const FormObjectBehaviour* behaviour = entry.object ? BehaviourOfKind(entry.kind) : nullptr;
    const std::optional<OutputLayering> layering =
        behaviour ? behaviour->OutputLayeringOf(*entry.object) : std::nullopt;
    // An entry without an object, a behaviour or a layering keeps the default key: class 3, not
    // layered, in no group.
    if (!layering)
        return key;
    key.drawingClass = layering->drawingClass;
    key.frontNumber = layering->frontNumber;
    // Texts, data boxes and pictures outside a group take the group of the
    // box or circle they are attached to.
    key.groupNumber = layering->groupNumber;
    if (layering->groupNumber == 0 && layering->attachment)
        key.attachedTo = OutputOrderAttachedGroup(doc, *layering->attachment);
    return key;
}

void InsertInOutputOrder(OCArray<s_FormArrayElements>& order, const s_FormArrayElements& entry,
                         const OrvexDoc_struct& doc)
{
    // The keys are rebuilt from the objects at each insertion, so changes to an object since its
    // own insertion are seen; the cost grows with the length of the order.
    std::vector<OutputOrderKey> keys;
    keys.reserve(static_cast<size_t>(order.GetSize()));
    for (int i = 0; i < order.GetSize(); ++i)
        keys.push_back(OutputOrderKeyOf(order[i], doc));
    const size_t position = OutputOrderPosition(keys, OutputOrderKeyOf(entry, doc));
    order.InsertAt(static_cast<int>(position), entry);
}
