#pragma once

// A resource set the document replaced. Fonts made from it may still name
// its dictionary entries and records, so they are kept until the document
// ends instead of being freed on reload.

#include <list>
#include <memory>
#include <vector>

#include "model/font_record.h"
#include "model/Dictionary_record.h"
#include "model/PDE_record.h"
#include "model/ResourceNameLists.h"

struct OrvexDoc_struct;

struct RetiredResourceSet {
    std::vector<std::shared_ptr<Dictionary_record>> names;
    FontRecordList definitions;
    std::vector<std::shared_ptr<const PDE_record>> pageDefinitions;
    GraphicNameList graphics;
};

// Moves the name dictionary, the font and page definitions and the graphic
// names of the set in force into the document's retired sets (nothing when
// all are empty), leaving them and the default records empty.
void RetireResourceSet(OrvexDoc_struct& doc);
