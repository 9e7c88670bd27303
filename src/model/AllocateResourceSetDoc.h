#pragma once

// A document made outside the document template: the main frame's default
// record and the stand-alone documents that read a design file aside.

#include <memory>

class CDravikDoc;

// The new document, after the workspace's current data position and record
// state were reset; null when memory ran out (reported as "Resource Set").
std::unique_ptr<CDravikDoc> AllocateResourceSetDoc();
