#pragma once

// What a scenario test does beside the fixture's start and open: answers the
// program's message boxes and file dialogs as a user would, opens the
// example job and finds what a menu, the ribbon or the keys reached.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

class QAction;
class QTimer;
class QMenu;
class QWidget;

#include "ScenarioFixture.h"

namespace guitest {

// While it lives, every message box that shows is answered: by the button
// whose caption `choose` names for its text ("" for the default answer:
// Yes, else OK, else the first). The texts shown are kept. Of answerers
// alive at once, all keep the texts and the newest answers.
class MessageBoxAnswers {
public:
    explicit MessageBoxAnswers(std::function<QString(const QString& text)> choose = {});
    ~MessageBoxAnswers();
    MessageBoxAnswers(const MessageBoxAnswers&) = delete;
    MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;

    const QStringList& Texts() const { return texts_; }
    // Their window titles, in the same order.
    const QStringList& Titles() const { return titles_; }

private:
    void AnswerShownBoxes();

    std::function<QString(const QString&)> choose_;
    QStringList texts_;
    QStringList titles_;
    std::unique_ptr<QTimer> poll_;
    // The box properties that count this answerer's sightings.
    QByteArray seenName_;
    QByteArray textName_;
};

// The next file dialog that shows is answered with `path` (typed into its
// name field).
void AnswerFileDialog(const std::filesystem::path& path);

// The object names and titles of the top-level windows shown now (for a
// failure's message).
QString ShownWindows();

// Lets events run until `condition` holds, for a long run such as a PDF of
// a thousand sheets on a busy machine (three minutes at most); false when it never did.
bool WaitLong(const std::function<bool()>& condition);

// The action of `menu` (or of a sub-menu) whose text without '&' is `text`.
QAction* MenuAction(QMenu& menu, const QString& text);

// The number of pages of the PDF file and the text of its first page, read by
// poppler's own tools; 0 and "" when they cannot read it.
int PdfPageCount(const std::filesystem::path& pdf);
QString PdfFirstPageText(const std::filesystem::path& pdf);

// The fixture with the routes the document commands' tests take.
class CommandScenarioTest : public ScenarioTest {
protected:
    // Selects the row `name` of the Welcome Menu's list and clicks `button`;
    // false when the menu, the row or the button is not there.
    bool WelcomeMenuButton(const QString& name, const QString& button);
    // A key pressed in the design view with the main window active, as the
    // user's keys reach it (the window's key sequences first).
    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks the application menu's item `text`, or the item `text` of its
    // sub-menu `subMenu`; false when it is not there or disabled.
    bool ChooseFromApplicationMenu(const QString& text, const QString& subMenu = {});
    // The program started (with the built PDF module); false when start-up ended.
    bool StartWithPdfModule();
    // The program started and the example job opened from the Welcome Menu.
    bool StartWithExampleJob();
};

}  // namespace guitest
