/*
 * Shows a message box request as a QMessageBox and waits in the host's loop for its answer. The
 * wait ends in one of two ways, a button click or the optional timer, and both fill in the answer
 * before they set the shared `done` flag. Buttons are matched to their results by position, so the
 * widget list keeps the order of the request.
 */
#include "gui/QtMessageBox.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "gui/QtText.h"
#include "gui/QtUiHost.h"
#include "platform/ui/Messages.h"

namespace gui {
namespace {

// How often a box that would close by itself asks again whether the pointer has left it.
constexpr int kMessageBoxPointerRecheckMs = 250;

QMessageBox::Icon IconOf(platform::MessageIcon icon)
{
    switch (icon) {
    case platform::MessageIcon::Stop:
        return QMessageBox::Critical;
    case platform::MessageIcon::Question:
        return QMessageBox::Question;
    case platform::MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case platform::MessageIcon::Information:
        return QMessageBox::Information;
    // No icon was asked for; this case and values outside the enumeration end at NoIcon below.
    case platform::MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

platform::MessageBoxAnswer RunMessageBox(const platform::MessageBoxRequest& request, QtUiHost& host)
{
    QMessageBox box(host.ModalParent());
    box.setObjectName(QStringLiteral("message-box"));
    // A box without a caption of its own carries the program's name.
    box.setWindowTitle(request.caption.empty() ? QStringLiteral("Torvanis") : ToQString(request.caption));
    box.setText(ToQString(request.text));
    box.setIcon(IconOf(request.icon));
    box.setWindowModality(Qt::ApplicationModal);
    if (request.topMost)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);

    std::vector<QPushButton*> buttons;
    for (const platform::MessageButton& button : request.buttons) {
        QPushButton* pushButton = box.addButton(ToQString(button.label), QMessageBox::ActionRole);
        pushButton->setObjectName(QStringLiteral("box-button-%1").arg(button.result));
        buttons.push_back(pushButton);
    }
    // An index past the last button sets no default here and leaves the choice to Qt.
    if (request.defaultButton < buttons.size())
        box.setDefaultButton(buttons[request.defaultButton]);
    // Buttons with ActionRole do not tell Qt which one Escape stands for, so it is named here: the
    // one that answers IDCANCEL, or the only button. With several buttons and no IDCANCEL none is
    // set, and the user has to pick one.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (request.buttons[i].result == IDCANCEL || buttons.size() == 1)
            box.setEscapeButton(buttons[i]);
    }
    QCheckBox* check = nullptr;
    if (request.checkBoxText) {
        check = new QCheckBox(ToQString(*request.checkBoxText));
        check->setChecked(request.checkBoxInitiallyChecked);
        box.setCheckBox(check);
    }

    platform::MessageBoxAnswer answer;
    bool done = false;
    // Escape arrives here too, since Qt treats it as a click on the escape button.
    QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&](QAbstractButton* clicked) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i] == clicked)
                answer.button = request.buttons[i].result;
        }
        done = true;
        host.RefreshAll();
    });
    QTimer autoClose;
    if (request.autoCloseMilliseconds) {
        // Single shot, so that each wait is started on purpose: first with the requested time,
        // then with the short recheck while the pointer stays on the box. With 5000 ms requested
        // and the pointer leaving at 5100, the box closes at the check at 5250.
        autoClose.setSingleShot(true);
        QObject::connect(&autoClose, &QTimer::timeout, &box, [&] {
            // Not from under the pointer: a hand on its way to a button
            // would click whatever lies beneath the box.
            if (box.underMouse()) {
                autoClose.start(kMessageBoxPointerRecheckMs);
                return;
            }
            // A timeout answers as the request's default would, and timedOut lets the caller tell
            // it from a click.
            answer.button = request.DefaultResult();
            answer.timedOut = true;
            done = true;
            host.RefreshAll();
        });
        autoClose.start(static_cast<int>(*request.autoCloseMilliseconds));
    }
    box.open();
    host.RunLoopUntil([&] { return done; });
    box.hide();
    // Read after the loop, so the state counts however the box ended, by timeout as well. The box
    // owns the check box and is still alive here.
    if (check)
        answer.checked = check->isChecked();
    return answer;
}

}  // namespace gui
