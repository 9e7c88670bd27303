#pragma once

// Selection queries of the key handlers and the re-checks after a
// keyboard edit.

#include "model/EditMode.h"

class CDravikDoc;
class CObject;

// With a group (in selection): the last member that is a text, data box,
// logo, image or graph; otherwise the object: true when it holds a
// position in its container.
bool HasContainerPosition(int kind, EditMode editMode, CObject* object, CDravikDoc& doc);
// Index of the member in the group list, searched from the end; -1 none.
int FindGroupMember(CDravikDoc& doc, int kind, const CObject* object);
void RemoveGroupMemberAt(CDravikDoc& doc, int index);
// Asks once (while `asked` is clear) whether an object of `kind` drawn off
// the drawing area goes; true for Yes.
bool AskRemoveOffPageObject(bool& asked, int kind);

// What Delete on virtual page `page` removes from a grid placement of
// `columns` x `rows` pages, numbered along the rows or, with `downColumns`,
// down the columns. A count is lowered only while it is above 2.
enum class GridPlacementRemoval { Nothing, Column, Row };
GridPlacementRemoval VirtualPageRemoval(int columns, int rows, int page, bool downColumns);
