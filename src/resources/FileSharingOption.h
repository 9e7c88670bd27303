#pragma once

// The resource set's SHARED option: design files are marked as opened by
// this computer, and files another computer has open are not taken over.

struct OrvexDoc_struct;

bool ChecksFileSharing(const OrvexDoc_struct& doc);
