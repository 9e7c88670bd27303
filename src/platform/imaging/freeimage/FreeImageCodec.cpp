/*
 * Converts a Photoshop file in memory to PNG bytes through FreeImage, whose functions are looked
 * up at run time. LoadFreeImage opens the library once and fills a table of function pointers.
 * ConvertPsdToPng makes its FreeImage calls through that table: load, bring to 24 or 32 bits, save
 * as PNG, copy out. Each failing step returns its own image result, and the smart pointers release
 * whatever was opened by then.
 */
#include "platform/imaging/freeimage/FreeImageCodec.h"

#include <dlfcn.h>

#include <FreeImage.h>

#include <memory>

#include "platform/imaging/ImageResult.h"
#include "platform/runtime/LibraryCalls.h"

namespace platform {

namespace {

// FreeImage and the dozen image libraries it needs are loaded when the first
// Photoshop file is read, not at every start of the program: loading them
// took a quarter of a headless run's start-up.
struct FreeImageCalls {
  // decltype takes only the types from FreeImage's header, so the pointers match its signatures
  // without the program being linked to the library.
  decltype(&FreeImage_OpenMemory) openMemory = nullptr;
  decltype(&FreeImage_CloseMemory) closeMemory = nullptr;
  decltype(&FreeImage_LoadFromMemory) loadFromMemory = nullptr;
  decltype(&FreeImage_SaveToMemory) saveToMemory = nullptr;
  decltype(&FreeImage_AcquireMemory) acquireMemory = nullptr;
  decltype(&FreeImage_Unload) unload = nullptr;
  decltype(&FreeImage_IsTransparent) isTransparent = nullptr;
  decltype(&FreeImage_ConvertTo24Bits) convertTo24Bits = nullptr;
  decltype(&FreeImage_ConvertTo32Bits) convertTo32Bits = nullptr;

  // A call added to the table must be added here too, or a null pointer could pass for a usable
  // library.
  bool Complete() const {
    return openMemory && closeMemory && loadFromMemory && saveToMemory && acquireMemory && unload && isTransparent &&
           convertTo24Bits && convertTo32Bits;
  }
};

// The library's calls, or null when it is not installed. It stays loaded.
const FreeImageCalls* LoadFreeImage() {
  // The static runs its initialiser once, even with several threads arriving together. A null
  // result is kept as well, so a library installed later is found only after a restart.
  static const FreeImageCalls* const calls = []() -> const FreeImageCalls* {
    // Local keeps FreeImage's symbols, and those of the libraries it brings, from resolving names
    // in libraries loaded later.
    void* const library = dlopen(kFreeImageLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    // Static, because the pointer returned below outlives this lambda.
    static FreeImageCalls loaded;
    BindLibraryCall(library, "FreeImage_OpenMemory", loaded.openMemory);
    BindLibraryCall(library, "FreeImage_CloseMemory", loaded.closeMemory);
    BindLibraryCall(library, "FreeImage_LoadFromMemory", loaded.loadFromMemory);
    BindLibraryCall(library, "FreeImage_SaveToMemory", loaded.saveToMemory);
    BindLibraryCall(library, "FreeImage_AcquireMemory", loaded.acquireMemory);
    BindLibraryCall(library, "FreeImage_Unload", loaded.unload);
    BindLibraryCall(library, "FreeImage_IsTransparent", loaded.isTransparent);
    BindLibraryCall(library, "FreeImage_ConvertTo24Bits", loaded.convertTo24Bits);
    BindLibraryCall(library, "FreeImage_ConvertTo32Bits", loaded.convertTo32Bits);
    return loaded.Complete() ? &loaded : nullptr;
  }();
  return calls;
}

}  // namespace

int ConvertPsdToPng(std::span<const std::uint8_t> bytes, std::string& png) {
  // Empty input is answered before the library gets loaded.
  if (bytes.empty()) return kImageBadFormat;
  const FreeImageCalls* const fi = LoadFreeImage();
  if (fi == nullptr) return kImageConverterMissing;
  // Deleters for the smart pointers below. unique_ptr skips its deleter on null, so the result of
  // a failed call can be wrapped first and tested afterwards.
  const auto closeMemory = [fi](FIMEMORY* memory) { fi->closeMemory(memory); };
  const auto unload = [fi](FIBITMAP* bitmap) { fi->unload(bitmap); };
  using FreeImageMemory = std::unique_ptr<FIMEMORY, decltype(closeMemory)>;
  using FreeImageBitmap = std::unique_ptr<FIBITMAP, decltype(unload)>;
  // FreeImage only reads the memory it is given here.
  const FreeImageMemory source(fi->openMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())),
                               closeMemory);
  if (!source) return kImageOutOfMemory;
  const FreeImageBitmap loaded(fi->loadFromMemory(FIF_PSD, source.get(), 0), unload);
  if (!loaded) return kImageBadFormat;
  // Transparency decides the depth: 32 bits keep the alpha channel, and anything else is brought
  // to 24.
  const bool alpha = fi->isTransparent(loaded.get()) != 0;
  const FreeImageBitmap plain(alpha ? fi->convertTo32Bits(loaded.get()) : fi->convertTo24Bits(loaded.get()), unload);
  if (!plain) return kImageOutOfMemory;
  // Opened without a buffer, the stream grows as FreeImage writes to it.
  const FreeImageMemory target(fi->openMemory(nullptr, 0), closeMemory);
  if (!target || !fi->saveToMemory(FIF_PNG, plain.get(), target.get(), 0)) return kImageOutOfMemory;
  BYTE* data = nullptr;
  DWORD size = 0;
  if (!fi->acquireMemory(target.get(), &data, &size) || data == nullptr) return kImageOutOfMemory;
  // The bytes belong to the target stream and go when it closes at the end of this function, hence
  // the copy. Until this line png is untouched, so a failure leaves the caller's string as it was.
  png.assign(reinterpret_cast<const char*>(data), size);
  return kImageSuccess;
}

}  // namespace platform
