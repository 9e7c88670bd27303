/*
 * Copies a set of colours from the Qt application palette into the program's system colours.
 * Constructing the object copies them once and then filters the application's events, so that a
 * later change of the application palette copies them again; destroying it resets the system
 * colours. The role table pairs a system colour index with the palette entry that supplies it.
 */
#include "gui/DesktopColours.h"

#include <array>

#include <QApplication>
#include <QEvent>
#include <QPalette>

#include "platform/gdi/SystemColorScheme.h"

namespace gui {
namespace {

struct DesktopColourRole {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// An index without a row here is not passed to SetSystemColors. COLOR_GRAYTEXT is the one row read
// from the disabled group, where the palette keeps the text colour of disabled widgets.
constexpr std::array kDesktopColourRoles{
    DesktopColourRole{COLOR_WINDOW, QPalette::Active, QPalette::Base},
    DesktopColourRole{COLOR_WINDOWFRAME, QPalette::Active, QPalette::WindowText},
    DesktopColourRole{COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text},
    DesktopColourRole{COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight},
    DesktopColourRole{COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText},
    DesktopColourRole{COLOR_BTNFACE, QPalette::Active, QPalette::Button},
    DesktopColourRole{COLOR_BTNSHADOW, QPalette::Active, QPalette::Dark},
    DesktopColourRole{COLOR_GRAYTEXT, QPalette::Disabled, QPalette::Text},
    DesktopColourRole{COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText},
    DesktopColourRole{COLOR_BTNHIGHLIGHT, QPalette::Active, QPalette::Light},
    DesktopColourRole{COLOR_3DDKSHADOW, QPalette::Active, QPalette::Shadow},
    DesktopColourRole{COLOR_3DLIGHT, QPalette::Active, QPalette::Midlight},
};

}  // namespace

void TakeDesktopColours()
{
    const QPalette palette = QApplication::palette();
    // Sized by the role table, so a row added there needs no change here.
    std::array<SystemColorEntry, kDesktopColourRoles.size()> colours{};
    for (size_t i = 0; i < kDesktopColourRoles.size(); ++i) {
        const DesktopColourRole& r = kDesktopColourRoles[i];
        const QColor c = palette.color(r.group, r.role);
        colours[i] = {r.index, RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                                   static_cast<uint8_t>(c.blue()))};
    }
    SetSystemColors(colours);
}

DesktopColours::DesktopColours(QObject* parent) : QObject(parent)
{
    TakeDesktopColours();
    qApp->installEventFilter(this);
}

DesktopColours::~DesktopColours() { ResetSystemColors(); }

bool DesktopColours::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object also sees events sent to other objects, so the receiver
    // is checked as well as the type.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        TakeDesktopColours();
    return QObject::eventFilter(watched, event);
}

}  // namespace gui
