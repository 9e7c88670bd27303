#include "model/QRCodeSide.h"

#include <algorithm>

#include "model/CFormText.h"

namespace {

constexpr int kQRCodeSideAtFullScale = 150;  // dots
constexpr int kQRCodeSideScaleLeast = 10;    // percent, as the 2-D Barcodes page allows
constexpr int kQRCodeSideScaleMost = 2500;

}  // namespace

int QRCodeSideDots(int scalePercent)
{
    // A record that keeps no scale prints at full scale.
    if (scalePercent == 0)
        scalePercent = 100;
    return kQRCodeSideAtFullScale * std::clamp(scalePercent, kQRCodeSideScaleLeast, kQRCodeSideScaleMost) / 100;
}

int QRCodeSideDots(const CFormText& text) { return QRCodeSideDots(static_cast<int>(text.qrScale)); }
