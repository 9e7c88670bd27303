#pragma once

// An ink reference of an image, logo or graph: a colour-table reference,
// carried whole in their records (4 bytes each).

#include "model/doc_color_table.h"

using inkref_record = ColorReference;
static_assert(sizeof(inkref_record) == 4);
