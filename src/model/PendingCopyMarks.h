#pragma once

// The mark an object carries while a group copy must copy it ahead of the
// other members.

class CObject;

// Data boxes, texts, logos, images and graphs with the mark; a data box
// only when it is not bound to a box, circle or data box by a second link.
bool IsFirstPassCopyMember(int kind, const CObject* object);
void ClearPendingCopyMark(CObject* object, int kind);
