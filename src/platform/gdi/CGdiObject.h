#pragma once

#include <cstdint>

using HGDIOBJ = std::uintptr_t;

// Base of pens, brushes, fonts, bitmaps, regions and palettes. An object is
// "created" once one of its Create functions succeeded; device contexts copy
// what they need on selection, so deleting a selected object is harmless.
class CGdiObject {
 public:
  enum class Kind { Pen, Brush, Font, Bitmap, Region, Palette };

  virtual ~CGdiObject() = default;
  virtual Kind GetKind() const = 0;

  // Non-zero while created; the same value for the object's lifetime.
  HGDIOBJ GetSafeHandle() const { return created_ ? reinterpret_cast<HGDIOBJ>(this) : 0; }
  bool IsStock() const { return stock_; }
  // Stock objects cannot be deleted.
  bool DeleteObject();

 protected:
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = default;
  CGdiObject& operator=(const CGdiObject&) = default;
  void MarkCreated() { created_ = true; }
  void MarkStock() { stock_ = true; created_ = true; }
  virtual void Release() = 0;

 private:
  bool created_ = false;
  bool stock_ = false;
};
