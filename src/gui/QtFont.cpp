#include "gui/QtFont.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include "gui/QtText.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiConstants.h"

namespace gui {
namespace {

// The first installed family that really shows fixed-pitch in `font`'s
// size and style: fontconfig's first offer for "monospace" may be a face
// Qt does not take as fixed pitch (Noto Sans Mono, say).
QString FixedPitchFamilyFor(const QFont& font)
{
    const auto isFixed = [&font](const QString& family) {
        QFont candidate(font);
        candidate.setFamily(family);
        return QFontInfo(candidate).fixedPitch();
    };
    const QString system = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    if (isFixed(system))
        return system;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        if (QFontDatabase::isFixedPitch(family) && isFixed(family))
            return family;
    for (const QString& family : families)
        if (isFixed(family))
            return family;
    return system;
}

}  // namespace

QFont ToQFont(const LOGFONTW& font)
{
    QFont result;
    const QString face = ToQString(GetFaceName(font));
    if (!face.isEmpty())
        result.setFamily(face);
    const unsigned family = font.lfPitchAndFamily & 0xF0;
    const bool fixed = (font.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN;
    if (fixed)
        result.setStyleHint(QFont::Monospace);
    else if (family == FF_ROMAN)
        result.setStyleHint(QFont::Serif);
    else if (family == FF_SWISS)
        result.setStyleHint(QFont::SansSerif);
    else if (family == FF_SCRIPT)
        result.setStyleHint(QFont::Cursive);
    else if (family == FF_DECORATIVE)
        result.setStyleHint(QFont::Decorative);
    if (font.lfHeight < 0) {
        result.setPixelSize(-font.lfHeight);
    } else if (font.lfHeight > 0) {
        // A cell height holds the leading too: scale the character height to fit.
        result.setPixelSize(font.lfHeight);
        const int cell = QFontMetrics(result).height();
        if (cell > 0)
            result.setPixelSize(std::max(1, static_cast<int>(std::lround(double(font.lfHeight) * font.lfHeight / cell))));
    }
    if (font.lfWeight > 0)
        result.setWeight(static_cast<QFont::Weight>(std::clamp(font.lfWeight, 1, 1000)));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    if (fixed && !QFontInfo(result).fixedPitch()) {
        // The face is not installed and matching found no fixed-pitch twin.
        result.setFamily(FixedPitchFamilyFor(result));
        result.setFixedPitch(true);
    }
    return result;
}

}  // namespace gui
