#pragma once

// Loading one form into the run's working document for output and building
// its drawing order: the static content alone, the whole form for a page,
// or the whole form for the layer pass.

#include "platform/archive/OCArray.h"

class CDravikDoc;
struct OrvexDoc_struct;
struct s_FormArrayElements;

// Which load of a form the working document holds.
enum FormLoadMode : int { kFormNotLoaded = 0, kFormStaticLoad = 1, kFormPageLoad = 2, kFormLayerLoad = 3 };

// Loads the record's settings into the working document, gives it copies of
// the record's objects kind by kind (lines, boxes, circles, paths, images,
// logos, texts, OMR marks, and for a page or layer load data boxes and
// graphs) and inserts each into `order` at its place. The static load
// leaves data boxes and graphs out of both. Returns the load mode.
FormLoadMode BuildOutputOrder(CDravikDoc& working, OrvexDoc_struct& record, FormLoadMode mode,
                              OCArray<s_FormArrayElements>& order);
