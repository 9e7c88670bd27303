#pragma once

// Pixels painted with QPainter, images read and written by Qt's readers and
// writers, and PDF files printed through Qt: they live in the window library
// (libtorvanis-window.so beside the program, with the Qt host), loaded when
// first asked for, so that a run that paints no pixels maps no Qt at all.
// Where their code is linked into the program itself (the test programs), it
// registers as it starts and nothing is loaded.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/DrawSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/imaging/QtImageCodec.h"

namespace platform {

// File name of the window library, installed beside the program.
inline constexpr char kWindowLibraryFileName[] = "libtorvanis-window.so";

struct PainterFunctions {
  // A surface that paints into `target` at the given resolution.
  std::shared_ptr<DrawSurface> (*pixelSurface)(std::shared_ptr<PixelImage> target, int dpiX, int dpiY) = nullptr;
  // Points a surface made by pixelSurface at other pixels (a memory context's
  // newly selected bitmap); other surfaces are left alone.
  void (*retarget)(DrawSurface& surface, std::shared_ptr<PixelImage> target) = nullptr;
  decltype(&DecodeWithQt) decode = nullptr;
  decltype(&EncodeWithQt) encode = nullptr;
};

// Called by the painter's code as it is loaded.
void RegisterPainterFunctions(const PainterFunctions& functions);

// The window library, loaded once and kept; null with the loader's message
// in `error` when it cannot be loaded.
void* WindowLibrary(std::string& error);

// The painter's functions, loading the window library at the first call. A
// program whose window library is missing ends there (status 127), as it
// would had the loader not found a library it was linked with.
const PainterFunctions& Painter();

inline std::shared_ptr<DrawSurface> MakePixelSurface(std::shared_ptr<PixelImage> target, int dpiX = 96,
                                                     int dpiY = 96) {
  return Painter().pixelSurface(std::move(target), dpiX, dpiY);
}

}  // namespace platform
