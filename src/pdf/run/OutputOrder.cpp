#include "pdf/run/OutputOrder.h"

#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/OrvexDoc_struct.h"

namespace {

bool IsLaterLinkOfChain(const OutputOrderKey& entry, const OutputOrderKey& key)
{
    return !key.linkName.empty() && entry.linkName == key.linkName && key.linkNumber < entry.linkNumber;
}

size_t GroupMemberPosition(const std::vector<OutputOrderKey>& keys, const OutputOrderKey& key)
{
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
        if (entry.IsLayered() || entry.drawingClass >= key.drawingClass || IsLaterLinkOfChain(entry, key))
            return i;
    }
    return keys.size();
}

// Shapes that are filled or change with the data sit below the others.
int ShapeClass(bool filled, bool variable) { return filled || variable ? 2 : 3; }

// A stroke below 1 dot on an unfilled, fixed shape paints nothing.
int16_t ShapeFront(int16_t front, int16_t width, bool filled, bool variable)
{
    return width < 1 && !filled && !variable ? kPaintsNothingFront : front;
}

// Objects keep no group position or text chain: the members of a group
// keep no order among themselves and no text is chained.
OutputOrderKey ShapeKey(const CObject* object, int32_t kind)
{
    OutputOrderKey key;
    switch (kind) {
    case KindLine: {
        const auto& line = static_cast<const CFormLine&>(*object);
        const bool variable = line.hasConditions != 0;
        key.frontNumber = ShapeFront(line.drawingOrder, line.width, false, variable);
        key.groupNumber = line.groupNumber;
        break;
    }
    case KindBox: {
        const auto& box = static_cast<const CFormBox&>(*object);
        const bool variable = box.hasConditions != 0;
        key.drawingClass = ShapeClass(box.filled != 0, variable);
        key.frontNumber = ShapeFront(box.drawingOrder, box.borderWidth, box.filled != 0, variable);
        key.groupNumber = box.groupNumber;
        break;
    }
    case KindCircle: {
        const auto& circle = static_cast<const CFormCircle&>(*object);
        const bool variable = circle.hasConditions != 0;
        key.drawingClass = ShapeClass(circle.filled != 0, variable);
        key.frontNumber = ShapeFront(circle.drawingOrder, circle.width, circle.filled != 0, variable);
        key.groupNumber = circle.groupNumber;
        break;
    }
    case KindPath: {
        const auto& path = static_cast<const CFormPath&>(*object);
        const bool variable = path.hasConditions != 0;
        key.drawingClass = ShapeClass(path.filled != 0, variable);
        key.frontNumber = ShapeFront(path.drawingOrder, path.width, path.filled != 0, variable);
        key.groupNumber = path.groupNumber;
        break;
    }
    default:
        break;
    }
    return key;
}

// The group of the box or circle an object is attached to; 0 when it is
// attached to none or the container is in no group.
template <typename T>
int16_t OutputOrderContainerGroup(const FormObjectList<T>& list, int index)
{
    if (index < 0 || index >= list.GetCount())
        return 0;
    return list.Objects()[static_cast<size_t>(index)]->groupNumber;
}

int16_t OutputOrderAttachedGroup(const OrvexDoc_struct& doc, const attachment_block& link)
{
    if (link.kind == KindBox)
        return OutputOrderContainerGroup(doc.Boxes, link.link1);
    if (link.kind == KindCircle)
        return OutputOrderContainerGroup(doc.Circles, link.link1);
    return 0;
}

// Texts, data boxes and images: their group, else the group of the box or
// circle they are attached to.
void OutputOrderTakeGroup(OutputOrderKey& key, uint8_t group, const OrvexDoc_struct& doc,
                           const attachment_block& link)
{
    key.groupNumber = group;
    if (group == 0)
        key.attachedTo = OutputOrderAttachedGroup(doc, link);
}

}  // namespace

size_t OutputOrderPosition(const std::vector<OutputOrderKey>& keys, const OutputOrderKey& key)
{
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
    if (!entry.object)
        return key;
    switch (entry.kind) {
    case KindLine:
    case KindBox:
    case KindCircle:
    case KindPath:
        return ShapeKey(entry.object, entry.kind);
    case KindImage: {
        const auto& image = static_cast<const CFormImage&>(*entry.object);
        key.drawingClass = image.inBackground != 0 && !image.fileName.empty() ? 0 : 1;
        OutputOrderTakeGroup(key, image.groupNumber, doc, image.imageBlock);
        return key;
    }
    case KindText:
    case KindDataBox: {
        const auto& text = static_cast<const CFormText&>(*entry.object);
        key.drawingClass = entry.kind == KindText ? 4 : 5;
        OutputOrderTakeGroup(key, text.groupNumber, doc, text.attachment);
        return key;
    }
    default:
        return key;
    }
}

void InsertInOutputOrder(OCArray<s_FormArrayElements>& order, const s_FormArrayElements& entry,
                         const OrvexDoc_struct& doc)
{
    std::vector<OutputOrderKey> keys;
    keys.reserve(static_cast<size_t>(order.GetSize()));
    for (int i = 0; i < order.GetSize(); ++i)
        keys.push_back(OutputOrderKeyOf(order[i], doc));
    const size_t position = OutputOrderPosition(keys, OutputOrderKeyOf(entry, doc));
    order.InsertAt(static_cast<int>(position), entry);
}
