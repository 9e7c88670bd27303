#pragma once

// Gives the program's system colours from the application's palette, at
// once and again whenever the palette changes; the classic scheme returns
// when it goes.

#include <QObject>

namespace gui {

class DesktopColours : public QObject {
public:
    explicit DesktopColours(QObject* parent);
    ~DesktopColours() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The application palette's colours as the program's system colours.
void TakeDesktopColours();

}  // namespace gui
