#pragma once

// The generator a Create PDF command runs with.

#include <memory>

#include "pdf/render/CPDFGenerator.h"

class Workspace;
struct OrvexDoc_struct;

// Finds the PDF library module (remembered in the workspace), and builds the
// run's generator over `doc`. When the module is missing or lacks a
// function, reports 61271 with the module's file name and returns null: no
// run may start.
std::unique_ptr<CPDFGenerator> CreateRunGenerator(Workspace& workspace, OrvexDoc_struct& doc);
