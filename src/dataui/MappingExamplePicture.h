#pragma once

// The pictures of "Example of properly defined mapping": the mapping list of
// "Data Fields Mapping" drawn with example names, as the dialog opens with
// them and after the previous names were lined up against the new ones.

#include <memory>

#include "platform/gdi/PixelImage.h"

enum class MappingExampleStage { Before, After };

// The picture of the list, as big as its rows and columns.
std::shared_ptr<platform::PixelImage> PaintMappingExample(MappingExampleStage stage);
