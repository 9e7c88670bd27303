#pragma once

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/LogFont.h"
#include "platform/text/CString.h"

class CDC;

// A font description; the context resolves it to a file and a size when it
// is selected (faces without a file of their own take their standard twin).
class CFont : public CGdiObject {
 public:
  CFont() = default;

  bool CreateFontIndirect(const LOGFONTW* logFont);
  // Faces longer than 31 characters are cut.
  bool CreateFont(int height, int width, int escapement, int orientation, int weight, unsigned char italic,
                  unsigned char underline, unsigned char strikeOut, unsigned char charSet,
                  unsigned char outPrecision, unsigned char clipPrecision, unsigned char quality,
                  unsigned char pitchAndFamily, const CString& face);
  // Size in tenths of a point, converted to the logical units of `dc`
  // (a 96-dpi screen without one).
  bool CreatePointFont(int tenthsOfPoint, const CString& face, CDC* dc = nullptr);
  bool CreatePointFontIndirect(const LOGFONTW* logFont, CDC* dc = nullptr);

  int GetLogFont(LOGFONTW* out) const;
  const LOGFONTW& GetSpec() const { return logFont_; }

  Kind GetKind() const override { return Kind::Font; }

  static CFont MakeStock(const LOGFONTW& logFont);

 protected:
  void Release() override { logFont_ = {}; }

 private:
  LOGFONTW logFont_;
};

// Copies a face into a description, cut to fit and terminated.
void SetFaceName(LOGFONTW& logFont, const CString& face);
CString GetFaceName(const LOGFONTW& logFont);
