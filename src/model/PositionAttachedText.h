#pragma once

// A text or data box attached to a box or circle, placed inside it again
// after its size changed.

#include <optional>

#include "model/PositionInContainer.h"
#include "model/attachment_block.h"

class CDravikDoc;
class CFormText;

// The container of an attached text: its attachment names the kind (box or
// circle), the first link value the container's index in the document's list
// of that kind, and the second the position code. Null when not attached.
// The attach commands write these values.
std::optional<ContainerPlacement> AttachedContainerOf(CDravikDoc& doc, const CFormText& text);
// The same for any item's attachment (texts, images, logos, graphs).
std::optional<ContainerPlacement> AttachedContainerOf(CDravikDoc& doc, const attachment_block& link);

// Nothing for a text that is not attached. The measured size is placed
// (the first column's width across the text when it has one), anchored by
// the text's rotation; a negative paragraph indentation moves it right.
void PositionAttachedText(CDravikDoc& doc, CFormText& text, bool measure, bool repaint);
