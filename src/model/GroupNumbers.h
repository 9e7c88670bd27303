#pragma once

// Kept groups: the number every object of a kept group carries, so that a
// click on one of them selects them all again.

#include <cstdint>

class CDravikDoc;

// Every object of the ten kinds with group number `number` leaves its group.
void ClearGroupNumber(CDravikDoc& doc, int number);
// The group number of member 0 of the group selection; 0 when there is no
// member or member 0 is of a kind that takes no number (a logo).
int FirstMemberGroupNumber(const CDravikDoc& doc);
// The number the Group command gives next: after 255 comes 1, since 0
// means no group.
int NextGroupNumber(int last);
