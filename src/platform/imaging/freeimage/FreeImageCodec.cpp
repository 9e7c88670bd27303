#include "platform/imaging/freeimage/FreeImageCodec.h"

#include <FreeImage.h>

#include <memory>

#include "platform/imaging/ImageResult.h"

namespace platform {

namespace {

struct FreeImageMemoryClose {
  void operator()(FIMEMORY* memory) const { FreeImage_CloseMemory(memory); }
};
struct FreeImageBitmapUnload {
  void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using FreeImageMemory = std::unique_ptr<FIMEMORY, FreeImageMemoryClose>;
using FreeImageBitmap = std::unique_ptr<FIBITMAP, FreeImageBitmapUnload>;

}  // namespace

int ConvertPsdToPng(std::span<const std::uint8_t> bytes, std::string& png) {
  if (bytes.empty()) return kImageBadFormat;
  // FreeImage only reads the memory it is given here.
  const FreeImageMemory source(FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())));
  if (!source) return kImageOutOfMemory;
  const FreeImageBitmap loaded(FreeImage_LoadFromMemory(FIF_PSD, source.get(), 0));
  if (!loaded) return kImageBadFormat;
  const bool alpha = FreeImage_IsTransparent(loaded.get()) != 0;
  const FreeImageBitmap plain(alpha ? FreeImage_ConvertTo32Bits(loaded.get()) : FreeImage_ConvertTo24Bits(loaded.get()));
  if (!plain) return kImageOutOfMemory;
  const FreeImageMemory target(FreeImage_OpenMemory(nullptr, 0));
  if (!target || !FreeImage_SaveToMemory(FIF_PNG, plain.get(), target.get(), 0)) return kImageOutOfMemory;
  BYTE* data = nullptr;
  DWORD size = 0;
  if (!FreeImage_AcquireMemory(target.get(), &data, &size) || data == nullptr) return kImageOutOfMemory;
  png.assign(reinterpret_cast<const char*>(data), size);
  return kImageSuccess;
}

}  // namespace platform
