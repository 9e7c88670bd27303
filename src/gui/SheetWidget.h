#pragma once

// A property sheet as a tabbed dialog, or a wizard as a paged one: the
// active page's controls, the tabs (sheets only) and the sheet's buttons
// with the states the sheet gives them. Tabs and buttons are pressed through
// the sheet, which may refuse; Enter presses the default button (OK, Next or
// Finish), Escape and the close box press Cancel.

#include <map>
#include <vector>

#include <QDialog>

#include "gui/ControlPanel.h"

class CPropertySheet;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace gui {

class SheetWidget : public QDialog {
public:
    SheetWidget(CPropertySheet& sheet, ActionRunner runner, QWidget* parent = nullptr);

    void Refresh();
    // The panel of the active page, nullptr before it is shown.
    ControlPanel* ActivePanel() const;
    QPushButton* Button(int id) const;
    QTabBar& Tabs() { return *tabs_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void accept() override {}

private:
    CPropertySheet* Sheet() const;
    void Press(int id);
    void AddButton(int id, const QString& text);
    void RefreshPages(CPropertySheet& sheet);
    void RefreshButtons(CPropertySheet& sheet);

    HWND sheetHandle_;
    ActionRunner runner_;
    QTabBar* tabs_;
    QStackedWidget* pages_;
    std::map<HWND, ControlPanel*> panels_;
    std::vector<std::pair<int, QPushButton*>> buttons_;
};

}  // namespace gui
