// What the user sets in the window is what prints: a text's face, style and
// size from Font... and from the ribbon's font boxes, its alignment, a
// quarter turn, a box placed and sized in the Position boxes, and a rule
// that shows a data box on some cards only. Each is set the user's way on
// the example card, then Create PDF, and the PDF is read back by poppler
// (pdffonts, pdftotext -bbox), qpdf and MuPDF (mutool's structured text).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include "GuiTestSupport.h"
#include "PdfPageContent.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "ScenarioProperties.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "conditions/ui/CDataAddCond.h"
#include "conditions/ui/CDataTextCond.h"
#include "conditions/ui/CRuleBasedText.h"
#include "fonts/ui/CFormatFont.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/QtUiHost.h"
#include "gui/RichTextEditWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "richtext/ui/CTextSpacing.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::ControlName;

// The window's coordinates are dots at 300 to the inch and a PDF's are points at 72 to the inch,
// so one dot is 0.24 points and 60 dots are 14.4 points.
constexpr double kSettingsPrintPointsPerDot = 72.0 / 300.0;
// The example's sheet: 3.5 by 2 inch cards, two across, the first 0.75 in
// from the sheet's left edge and 0.5 in from its top (points).
constexpr double kSettingsPrintCardLeft = 54, kSettingsPrintCardTop = 36;
// The size is 3.5 and 2 inches times 72. Five rows of cards end at 36 + 5 * 144 = 756 points.
constexpr double kSettingsPrintCardWidth = 252, kSettingsPrintCardHeight = 144;

// Gives a distance, not a place on the sheet: dots are counted from the card's corner, so callers
// add the first card's left or top. 400 dots across is 96 points, which lies at 54 + 96 = 150
// points on the page.
double SettingsPrintPoints(int dots) { return dots * kSettingsPrintPointsPerDot; }

// The number is padded to two digits, so record 3 is "Holder03 Person". The data file and the
// rule's value both take the name from here, so they match letter for letter. The space makes it
// two words to poppler.
QString SettingsPrintName(int record) { return QStringLiteral("Holder%1 Person").arg(record, 2, 10, QLatin1Char('0')); }

void WriteSettingsPrintData(const std::filesystem::path& file, int records)
{
    // Binary mode writes the CRLF line ends as they stand, and trunc drops the records that were
    // in the file before.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "NAME,TITLE,EMAIL\r\n";
    for (int n = 1; n <= records; ++n)
        out << SettingsPrintName(n).toStdString() << ",Printer,holder" << n << "@example.com\r\n";
}

// Returns what the command writes to standard output. The exit status is not passed on: a tool
// that cannot start or fails gives an empty or short text, which the tests then meet as missing
// words or an empty direction.
std::string SettingsPrintRun(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    char buffer[4096];
    // fread gives 0 at the end of the output or on an error, and either ends the loop. The buffer
    // has no terminating zero, so exactly n bytes are appended.
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, n);
    return output;
}

// One word with its box. Pages count from 1, and the coordinates are those of the whole sheet, not
// of the card the word is on.
struct SettingsPrintWord {
    int page = 0;
    double left = 0, top = 0, right = 0, bottom = 0;  // points from the page's top left
    QString text;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    // Up `card` of the page (from 0, across then down) holds the word.
    bool OnCard(int card) const
    {
        // The remainder by two is the column and the quotient the row. Card 2, the third, is in
        // column 0 of row 1, so its corner is at 54, 36 + 144 = 180.
        const double cardLeft = kSettingsPrintCardLeft + (card % 2) * kSettingsPrintCardWidth;
        const double cardTop = kSettingsPrintCardTop + (card / 2) * kSettingsPrintCardHeight;
        // The word's centre decides, so a word reaching a little over a card's edge still belongs
        // to one card.
        const double x = (left + right) / 2, y = (top + bottom) / 2;
        // The comparisons are strict, so neighbouring cards cannot both claim a word: a centre
        // exactly on their shared edge is on neither.
        return x > cardLeft && x < cardLeft + kSettingsPrintCardWidth && y > cardTop &&
               y < cardTop + kSettingsPrintCardHeight;
    }
    // Text for failure messages, giving the corners in the order left, top, right, bottom.
    std::string Describe() const
    {
        return QStringLiteral("%1 on page %2 at %3,%4-%5,%6")
            .arg(text)
            .arg(page)
            .arg(left)
            .arg(top)
            .arg(right)
            .arg(bottom)
            .toStdString();
    }
};

// The words of the PDF as poppler reads them.
std::vector<SettingsPrintWord> SettingsPrintWords(const std::filesystem::path& pdf)
{
    // The tool's output is read line by line: a page tag moves the page count on, and a word tag
    // adds a word to the page counted last. An empty output gives an empty list.
    std::vector<SettingsPrintWord> words;
    // The lone dash sends the result to standard output, where SettingsPrintRun picks it up, and
    // the tool's warnings are dropped so they cannot mix with it.
    const std::string output = SettingsPrintRun("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    // The four numbers and the text are captured in the order of the struct's fields after the
    // page. The text is kept as written in the markup, with no entities decoded, so the words the
    // tests look for are made of characters that need no escaping.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Starts at 0 so that the first page tag makes it 1, the number the searches below ask for.
    int page = 0;
    for (const QString& line : QString::fromUtf8(output.c_str()).split('\n')) {
        if (line.contains(QStringLiteral("<page ")))
            ++page;
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch())
            words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// The first card's word `text` on the first page; nullptr when it is not there.
const SettingsPrintWord* SettingsPrintFirstCardWord(const std::vector<SettingsPrintWord>& words, const QString& text)
{
    // The whole word must match, not a part of it. The pointer goes into the caller's vector, so
    // that vector has to stay alive and unchanged while the pointer is used.
    for (const SettingsPrintWord& w : words)
        if (w.page == 1 && w.text == text && w.OnCard(0))
            return &w;
    return nullptr;
}

// The writing direction MuPDF reads for the line holding `text` on the
// first page ("1 0" left to right, "0 1" top to bottom); "" when none.
QString SettingsPrintLineDirection(const std::filesystem::path& pdf, const QString& text)
{
    // The output holds a line tag with its direction, then one tag for each character. The letters
    // are gathered until the next line tag, and only then can the finished line be searched for
    // the text.
    const std::string output = SettingsPrintRun("mutool draw -q -F stext -o - '" + pdf.string() + "' 1 2>/dev/null");
    static const QRegularExpression line(QStringLiteral("<line [^>]*dir=\"([-\\d.]+) ([-\\d.]+)\"[^>]*>"));
    static const QRegularExpression character(QStringLiteral("<char [^>]*c=\"([^\"]*)\""));
    QString direction, letters;
    for (const QString& row : QString::fromUtf8(output.c_str()).split('\n')) {
        if (const QRegularExpressionMatch m = line.match(row); m.hasMatch()) {
            // A new line begins, so the letters gathered so far are a whole line and `direction`
            // is still that line's. This test must come before the two are overwritten below.
            if (letters.contains(text))
                return direction;
            // The numbers go through double and back so that "0.0" and "0" both come out as "0",
            // and the caller can compare with a plain "0 1".
            direction = QStringLiteral("%1 %2").arg(m.captured(1).toDouble()).arg(m.captured(2).toDouble());
            letters.clear();
        } else if (const QRegularExpressionMatch c = character.match(row); c.hasMatch()) {
            letters += c.captured(1);
        }
    }
    // No line tag follows the last line, so it is searched here, after the loop.
    return letters.contains(text) ? direction : QString();
}

// The steps a user takes, shared by the tests below. A test first clears the card with
// StartOnAnEmptyCard, then makes objects and changes them, and calls MakePdf last. TypeText and
// Select leave their object selected, and the ribbon helpers work on that selection, so nothing
// may be clicked in between.
class SettingsPrintScenario : public guitest::CommandScenarioTest {
protected:
    // Ten records fill two columns of five rows, so every record's card is on page 1, where the
    // tests look.
    static constexpr int kRecords = 10;

    // The example job opened over records of its own, its card cleared.
    bool StartOnAnEmptyCard()
    {
        recordCount_ = kRecords;
        if (!StartWithPdfModule())
            return false;
        // Written before the job is opened below, so that the job finds these records when it
        // loads.
        WriteSettingsPrintData(UserFolder() / "Data" / "BusinessCards.csv", kRecords);
        // The question about objects off the drawing area is answered with No, and other messages
        // get an empty string. This object lasts only until the function returns; each test then
        // makes its own to note the messages that follow.
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        // The view may come up some time after the button press, so the step waits for it: the key
        // presses and the document below need it.
        if (!WelcomeMenuButton(QStringLiteral("BusinessCards.hvj"), QStringLiteral("Open")) ||
            !guitest::SettleUntil([&] { return ViewWidget() != nullptr; }))
            return false;
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        guitest::Settle(100);
        // TypeText takes the last text in the document's list as the one it made, so the example's
        // own texts must be gone. Data boxes are checked as well, since their fields would print
        // among the test's words.
        return Document()->ListOf<CFormText>().IsEmpty() && Document()->ListOf<CFormDataBox>().IsEmpty();
    }

    // ViewPixels converts a rectangle, so the point is passed as a rectangle of one dot by one dot
    // and its corner is taken.
    QPoint At(int x, int y) { return guitest::ViewPixels(*View(), x, y, x + 1, y + 1).topLeft(); }
    QPoint CentreOf(const RECT& r) { return guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center(); }

    // The text tool at (x, y) dots, `lines` typed, each after the first on a
    // new line; the new text, selected by a click.
    CFormText* TypeText(int x, int y, const QStringList& lines)
    {
        // Returns nullptr when the tool, the editor or the text does not come up, or when the text
        // cannot be selected afterwards. Callers assert on it before they use any command that
        // needs a selection.
        if (!PressRibbon(ID_TEXTDRAW))
            return nullptr;
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, At(x, y));
        guitest::Settle();
        // The editor is found by its object name. One that exists but is hidden is not in use and
        // counts as not opened.
        auto* editor = ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor");
        if (!editor || !editor->isVisible())
            return nullptr;
        // Return is pressed between the lines and not after the last, so two lines give two
        // paragraphs and no empty third.
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(editor, Qt::Key_Return);
            QTest::keyClicks(editor, lines[i]);
        }
        // Escape leaves the editor, and the typed text is then looked for in the document.
        QTest::keyClick(editor, Qt::Key_Escape);
        guitest::Settle(100);
        CDravikDoc& doc = *Document();
        if (doc.ListOf<CFormText>().IsEmpty())
            return nullptr;
        // The text just typed is taken from the end of the list.
        CFormText* text = doc.ListOf<CFormText>().GetTail();
        return Select(text->displayRect, text) ? text : nullptr;
    }

    bool Select(const RECT& shown, const CObject* object)
    {
        const QRect pixels = guitest::ViewPixels(*View(), shown.left, shown.top, shown.right, shown.bottom);
        // The centre is tried first, then a point two pixels in from the left edge at half height,
        // for an object that a click in its middle does not select. What counts is that the view
        // then holds this very object, so another one lying there does not pass.
        for (const QPoint at : {pixels.center(), QPoint(pixels.left() + 2, pixels.center().y())}) {
            QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
            guitest::Settle();
            if (View()->selectedObject == object)
                return true;
        }
        return false;
    }

    // A command as a menu item sends it.
    void Command(UINT id)
    {
        CMainFrame& frame = Frame();
        // SendMessage returns only when the command has been handled, including a modal dialog it
        // runs. A caller that expects a dialog therefore sets its WhenShown handler before
        // calling, and finds the handler's work done on return.
        Host().RunUserAction([&] { frame.SendMessage(WM_COMMAND, id, 0); });
        guitest::Settle();
    }

    // An entry of a ribbon combo box typed into it, or picked from its list.
    void ChooseInCombo(UINT id, const QString& text)
    {
        QComboBox* combo = Window().RibbonCombo(id);
        // A failed ASSERT leaves only this helper, not the test that called it; the failure is
        // recorded and the test goes on.
        ASSERT_TRUE(combo) << id;
        if (combo->isEditable() && combo->lineEdit()) {
            // Selecting the old entry makes the typed one replace it instead of being added to it.
            // Return then commits the entry.
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), text);
            QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        } else {
            // findText gives -1 when no entry has this text.
            const int index = combo->findText(text);
            ASSERT_GE(index, 0) << text.toStdString();
            combo->setCurrentIndex(index);
            // Setting the index from code does not send activated, which Qt sends only for a
            // user's choice, so it is sent here by hand.
            Q_EMIT combo->activated(index);
        }
        guitest::Settle();
    }

    // A value typed into a Position box of the ribbon, then Enter.
    void TypeInRibbonBox(UINT id, const QString& value)
    {
        QLineEdit* box = Window().RibbonEdit(id);
        // A disabled box would ignore the keys and leave the object as it was, so that is caught
        // here rather than later in the PDF.
        ASSERT_TRUE(box && box->isEnabled()) << id;
        box->setFocus();
        // The old value is selected so that the typed one replaces it; otherwise "1.5" would be
        // joined to what the box already shows.
        box->selectAll();
        QTest::keyClicks(box, value);
        QTest::keyClick(box, Qt::Key_Return);
        guitest::Settle(100);
    }

    // A right click on the object shown at `shown`, choosing `item` of its
    // context menu; false when the menu did not offer it.
    bool ChooseFromContextMenu(const RECT& shown, const QString& item)
    {
        // `done` says that the menu came up and `chosen` that the item was there, enabled and
        // picked. The handler holds references to both, so the function waits for it before it
        // returns.
        bool chosen = false, done = false;
        // Set before the right click, because the menu may run its own event loop and keep the
        // click from returning until it is closed.
        guitest::WhenShown("context-menu", [&chosen, &done, item](QWidget& w) {
            done = true;
            auto* menu = qobject_cast<QMenu*>(&w);
            if (!menu)
                return;
            QAction* action = guitest::MenuAction(*menu, item);
            if (action && action->isEnabled()) {
                // The item is made the active one and Return triggers it, as from the keyboard.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
            } else {
                // The menu is closed even when the item is missing or disabled, or it would stay
                // open and take the next steps' input.
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        const QPoint at = CentreOf(shown);
        QTest::mousePress(ViewWidget(), Qt::RightButton, {}, at);
        QTest::mouseRelease(ViewWidget(), Qt::RightButton, {}, at);
        guitest::SettleUntil([&done] { return done; });
        guitest::Settle(100);
        return chosen;
    }

    // `item` of the object's context menu opens dialog `idd`; `change` acts
    // on it as the user does, then OK. False when the dialog never showed.
    bool DialogFromContextMenu(const RECT& shown, const QString& item, UINT idd,
                               const std::function<void(QWidget&)>& change)
    {
        bool done = false;
        // The handler is in place before the menu item is chosen, since a modal dialog would hold
        // up the code after that choice. `change` is copied into the handler, while `done` is held
        // by reference.
        guitest::WhenShown(QStringLiteral("dialog-%1").arg(idd), [&done, change](QWidget& w) {
            guitest::Settle();
            change(w);
            guitest::Settle();
            // OK is pressed even when an ASSERT in `change` failed, because that leaves only
            // `change`. The dialog closes and the test can go on to report.
            guitest::ClickOn(w, ControlName(IDOK));
            done = true;
        });
        if (!ChooseFromContextMenu(shown, item))
            return false;
        // `done` is set inside the handler, while the dialog may still be closing. Waiting until
        // no modal window is active lets the next click reach the main window.
        return guitest::SettleUntil([&] { return done && QApplication::activeModalWidget() == nullptr; });
    }

    // Create PDF from the ribbon into the test's folder, nothing selected.
    std::filesystem::path MakePdf(const std::string& name)
    {
        gui::DesignViewWidget& widget = *ViewWidget();
        // A click four pixels in from the view's lower right corner, away from the objects, takes
        // the selection off.
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(widget.width() - 4, widget.height() - 4));
        guitest::Settle();
        const std::filesystem::path pdf = Root() / name;
        // An empty path stands for a failed export, and the tests assert on that before they read
        // the file.
        return CreatePdfFromRibbon(pdf) ? pdf : std::filesystem::path();
    }
};

// ---------------------------------------------------------------------------
// Face, style and size.

enum class SettingsPrintFontRoute { FontDialog, Ribbon };

// One text and the font it is given. The words all differ, because the word is how a text is found
// again in the PDF.
struct SettingsPrintFontCase {
    const char* word;
    SettingsPrintFontRoute route;
    const char* face;
    bool bold, italic;
    int points;
    const char* embedded;  // the face's PostScript name pdffonts lists
    int x, y;              // where the text tool is clicked (dots)
};

// All five texts stand on one card of 1050 by 600 dots, so one PDF shows whether a setting made on
// one text reaches another. Bold and italic occur together, each alone, and neither. The places
// leave room for the sizes: 30 points is 125 dots, so Slanted, from 40 down, ends well above Plain
// at 300.
constexpr SettingsPrintFontCase kSettingsPrintFontCases[] = {
    {"Serifed", SettingsPrintFontRoute::FontDialog, "Liberation Serif", true, true, 24, "LiberationSerif-BoldItalic", 60, 40},
    {"Monospaced", SettingsPrintFontRoute::FontDialog, "Liberation Mono", false, true, 14, "LiberationMono-Italic", 60, 240},
    {"Heavy", SettingsPrintFontRoute::Ribbon, "Liberation Sans", true, false, 20, "LiberationSans-Bold", 60, 420},
    {"Slanted", SettingsPrintFontRoute::Ribbon, "Liberation Serif", false, true, 30, "LiberationSerif-Italic", 560, 40},
    {"Plain", SettingsPrintFontRoute::Ribbon, "Liberation Mono", false, false, 9, "LiberationMono", 560, 300},
};

// The names as the dialog's style list shows them. They are matched exactly, hyphen included.
QString SettingsPrintStyleName(const SettingsPrintFontCase& c)
{
    if (c.bold && c.italic)
        return QStringLiteral("Bold-Italic");
    if (c.bold)
        return QStringLiteral("Bold");
    return c.italic ? QStringLiteral("Italic") : QStringLiteral("Regular");
}

TEST_F(SettingsPrintScenario, AFacesStyleAndSizeSetInTheWindowPrintAsSet)
{
    ASSERT_TRUE(StartOnAnEmptyCard());
    // Made without answers of its own, it notes the message boxes that come up. The test later
    // expects that there were none.
    guitest::MessageBoxAnswers answers;
    for (const SettingsPrintFontCase& c : kSettingsPrintFontCases) {
        SCOPED_TRACE(c.word);
        CFormText* text = TypeText(c.x, c.y, {c.word});
        ASSERT_TRUE(text) << guitest::ShownWindows().toStdString();
        if (c.route == SettingsPrintFontRoute::FontDialog) {
            ASSERT_TRUE(DialogFromContextMenu(text->displayRect, QStringLiteral("Font..."), CFormatFont::IDD,
                                              [&c](QWidget& w) {
                                                  auto* faces = guitest::ChildAs<QListWidget>(w, ControlName(CFormatFont::kFontList));
                                                  ASSERT_TRUE(faces);
                                                  const auto face = faces->findItems(c.face, Qt::MatchExactly);
                                                  ASSERT_FALSE(face.isEmpty()) << c.face;
                                                  // The click below goes to the item's place in the
                                                  // list's viewport, so the item must be scrolled into
                                                  // sight first.
                                                  faces->scrollToItem(face.front());
                                                  QTest::mouseClick(faces->viewport(), Qt::LeftButton, {},
                                                                    faces->visualItemRect(face.front()).center());
                                                  // The style list is read only after the click on the
                                                  // face has been handled, as the styles on offer can
                                                  // depend on the face.
                                                  guitest::Settle();
                                                  auto* styles = guitest::ChildAs<QListWidget>(w, ControlName(CFormatFont::kStyleList));
                                                  ASSERT_TRUE(styles);
                                                  const auto style = styles->findItems(SettingsPrintStyleName(c), Qt::MatchExactly);
                                                  // Gathered only for the failure message, to show
                                                  // which styles were there instead.
                                                  QStringList offered;
                                                  for (int i = 0; i < styles->count(); ++i)
                                                      offered << styles->item(i)->text();
                                                  ASSERT_FALSE(style.isEmpty()) << SettingsPrintStyleName(c).toStdString() << " among "
                                                                                << offered.join(", ").toStdString();
                                                  QTest::mouseClick(styles->viewport(), Qt::LeftButton, {},
                                                                    styles->visualItemRect(style.front()).center());
                                                  guitest::Settle();
                                                  guitest::TypeInto(w, ControlName(CFormatFont::kSizeEdit), QString::number(c.points));
                                              }));
        } else {
            ChooseInCombo(ID_SELECT_FONT, c.face);
            ChooseInCombo(ID_SELECT_FONT_SIZE, QString::number(c.points));
            // Each style button pressed where it does not show the style wanted.
            for (const auto& [id, wanted] : {std::pair{ID_BOLD, c.bold}, std::pair{ID_ITALIC, c.italic}}) {
                QAbstractButton* button = Window().RibbonButton(id);
                ASSERT_TRUE(button);
                // The buttons toggle: pressing Bold on a text that is already bold would take it
                // off. So a button is pressed only when its state differs from the one wanted.
                if (button->isChecked() != wanted)
                    ASSERT_TRUE(PressRibbon(id));
                guitest::Settle();
                EXPECT_EQ(button->isChecked(), wanted) << id;
            }
        }
    }
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    const std::filesystem::path pdf = MakePdf("fonts.pdf");
    ASSERT_FALSE(pdf.empty());
    const QString fonts = guitest::PdfFontNames(pdf);
    const std::vector<SettingsPrintWord> words = SettingsPrintWords(pdf);
    for (const SettingsPrintFontCase& c : kSettingsPrintFontCases) {
        SCOPED_TRACE(c.word);
        // A subset's name is its face's behind a tag: "ABCDEF+LiberationSerif-Bold".
        const QRegularExpression embedded(QStringLiteral("(^|\\+)%1($|\\s)").arg(QRegularExpression::escape(c.embedded)),
                                          QRegularExpression::MultilineOption);
        // The pattern's ends keep one face from passing for another: "LiberationMono" must end
        // there, so the "LiberationMono-Italic" of the Monospaced case does not satisfy the Plain
        // case. The multiline option lets those ends match at each line of the list.
        EXPECT_TRUE(fonts.contains(embedded)) << "pdffonts lists:\n" << fonts.toStdString();
        // The height tells the size. For Serifed at 24 points it must be 26.88 give or take 1.44,
        // that is 25.44 to 28.32. At 22 points the word would be at most 25.08 high and at 26 at
        // least 28.6, so a wrong size of two points fails.
        const SettingsPrintWord* word = SettingsPrintFirstCardWord(words, c.word);
        ASSERT_TRUE(word) << words.size() << " words";
        // poppler's word box spans the face's ascent and descent: 1.1 to
        // 1.14 em for these faces.
        EXPECT_NEAR(word->Height(), 1.12 * c.points, 0.06 * c.points) << word->Describe();
    }
    ExpectSavedDocumentReopensAsMade();
}

// ---------------------------------------------------------------------------
// Alignment of a text in its box: plain texts of two lines through the
// ribbon's buttons, wrapped columns through Paragraph...'s Alignment.

enum class SettingsPrintAlign { Left, Centre, Right };

struct SettingsPrintAlignCase {
    // No key is the start of another, and the match heeds case, so each word on the card belongs
    // to one case only.
    const char* key;  // every word of the text starts with it
    bool column;      // a column wrapped by Paragraph..., else two typed lines
    // The order of the enumerators counts: the value is used as the number of Down presses in the
    // dialog's list and as the index into the ribbon's buttons, both in the order left, centre,
    // right.
    SettingsPrintAlign alignment;
    int x, y;  // where the text tool is clicked (dots)
};

// The columns stand in the left half of the card and the typed lines in the right. A column of one
// inch from 40 dots ends at 340, clear of the texts that start at 520.
constexpr SettingsPrintAlignCase kSettingsPrintAlignCases[] = {
    {"Lc", true, SettingsPrintAlign::Left, 40, 40},
    {"Cc", true, SettingsPrintAlign::Centre, 40, 320},
    {"Lp", false, SettingsPrintAlign::Left, 520, 40},
    {"Cp", false, SettingsPrintAlign::Centre, 520, 220},
    {"Rp", false, SettingsPrintAlign::Right, 520, 400},
};

// The case's words on the first card, in lines from the top.
std::vector<std::vector<SettingsPrintWord>> SettingsPrintLinesOf(const std::vector<SettingsPrintWord>& words,
                                                                const QString& key)
{
    // Lines are rebuilt from the words' positions, so the order in which poppler lists them does
    // not matter. A line is made together with its first word, so none is empty and front and back
    // can be used freely.
    std::vector<std::vector<SettingsPrintWord>> lines;
    for (const SettingsPrintWord& w : words) {
        if (w.page != 1 || !w.OnCard(0) || !w.text.startsWith(key))
            continue;
        // A word joins a line when its top is within 2 points of that of the line's first word.
        // Comparing with the first word keeps small differences from adding up along the line.
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::vector<SettingsPrintWord>& l) { return std::abs(l.front().top - w.top) < 2; });
        if (line == lines.end())
            lines.push_back({w});
        else
            line->push_back(w);
    }
    for (auto& line : lines)
        std::sort(line.begin(), line.end(), [](const SettingsPrintWord& a, const SettingsPrintWord& b) { return a.left < b.left; });
    // Sorted after the words within each line, so front is the leftmost word by now and its top
    // stands for the line.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.front().top < b.front().top; });
    return lines;
}

TEST_F(SettingsPrintScenario, TextsAlignedInTheWindowPrintAlignedInTheirBoxes)
{
    ASSERT_TRUE(StartOnAnEmptyCard());
    guitest::MessageBoxAnswers answers;
    for (const SettingsPrintAlignCase& c : kSettingsPrintAlignCases) {
        SCOPED_TRACE(c.key);
        const QString key = c.key;
        // The lines must differ in length or every alignment would look the same. A column gets
        // one long line for the dialog's width to wrap; the others get a short line and a longer
        // one, such as "Cpone" over "Cptwo Cpthree".
        const QStringList lines =
            c.column ? QStringList{QStringLiteral("%1one %1two %1three %1four %1five").arg(key)}
                     : QStringList{key + QStringLiteral("one"), QStringLiteral("%1two %1three").arg(key)};
        CFormText* text = TypeText(c.x, c.y, lines);
        ASSERT_TRUE(text) << guitest::ShownWindows().toStdString();
        if (c.column) {
            ASSERT_TRUE(DialogFromContextMenu(text->displayRect, QStringLiteral("Paragraph..."), CTextSpacing::IDD,
                                              [&c](QWidget& w) {
                                                  // The column width is switched on before a value is
                                                  // typed into its box.
                                                  guitest::ClickOn(w, ControlName(CTextSpacing::kActiveColumnWidthId));
                                                  guitest::TypeInto(w, ControlName(CTextSpacing::kColumnWidthId), "1.0 in");
                                                  // Left, Center, Right.
                                                  auto* alignment = guitest::ChildAs<QComboBox>(w, ControlName(CTextSpacing::kAlignmentId));
                                                  ASSERT_TRUE(alignment);
                                                  alignment->setFocus();
                                                  // Home goes to the first entry, Left, whatever was
                                                  // chosen before. Each Down then moves on by one, so
                                                  // Centre, value 1, takes one press and Left none.
                                                  QTest::keyClick(alignment, Qt::Key_Home);
                                                  for (int i = 0; i < static_cast<int>(c.alignment); ++i)
                                                      QTest::keyClick(alignment, Qt::Key_Down);
                                              }));
        } else {
            // Left is chosen after another, as a user returns to it.
            const UINT buttons[] = {ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT};
            // A new text may already be aligned left, and then pressing Left would prove nothing.
            // Moving it to the right first makes the press do something that shows.
            if (c.alignment == SettingsPrintAlign::Left)
                ASSERT_TRUE(PressRibbon(ID_ALIGN_RIGHT));
            guitest::Settle();
            ASSERT_TRUE(PressRibbon(buttons[static_cast<int>(c.alignment)]));
            guitest::Settle();
        }
    }
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    const std::filesystem::path pdf = MakePdf("aligned.pdf");
    ASSERT_FALSE(pdf.empty());
    const std::vector<SettingsPrintWord> words = SettingsPrintWords(pdf);
    for (const SettingsPrintAlignCase& c : kSettingsPrintAlignCases) {
        SCOPED_TRACE(c.key);
        const auto lines = SettingsPrintLinesOf(words, c.key);
        std::string shown;
        for (const auto& line : lines)
            shown += line.front().Describe() + " .. " + line.back().Describe() + "\n";
        // With one line there is nothing to compare, and a column of one line was not wrapped.
        ASSERT_GE(lines.size(), 2u) << shown;
        double narrowest = 1e9, widest = 0;
        for (const auto& line : lines) {
            const double left = line.front().left, right = line.back().right;
            narrowest = std::min(narrowest, right - left);
            widest = std::max(widest, right - left);
            // Each line is held against the first one. The first passes against itself, so the
            // proof comes from the second line on, which is why two are required above.
            const SettingsPrintWord& first = lines.front().front();
            const SettingsPrintWord& firstEnd = lines.front().back();
            // Left compares the left ends and Right the right ends. Centre compares the sum of
            // both ends, which is twice the middle, so its 1.5 points allow the same 0.75 as the
            // others.
            switch (c.alignment) {
            case SettingsPrintAlign::Left: EXPECT_NEAR(left, first.left, 0.75) << shown; break;
            case SettingsPrintAlign::Right: EXPECT_NEAR(right, firstEnd.right, 0.75) << shown; break;
            case SettingsPrintAlign::Centre: EXPECT_NEAR(left + right, first.left + firstEnd.right, 1.5) << shown; break;
            }
        }
        EXPECT_GT(widest - narrowest, 10) << "lines of one length show no alignment\n" << shown;
        // The box stays where the user put it: its widest line, or the
        // column, starts at the place clicked.
        const double boxLeft = kSettingsPrintCardLeft + SettingsPrintPoints(c.x);
        if (c.column) {
            for (const auto& line : lines) {
                EXPECT_GE(line.front().left, boxLeft - 1.5) << shown;
                EXPECT_LE(line.back().right, boxLeft + 1.0 * 72 + 1.5) << shown;
            }
            // The lines sharing one middle does not show that it is the column's. Here the sum of
            // the first line's ends must be twice the column's middle: for 40 dots 2 * 63.6 + 72 =
            // 199.2, within 3.
            if (c.alignment == SettingsPrintAlign::Centre)
                EXPECT_NEAR(lines.front().front().left + lines.front().back().right, 2 * boxLeft + 1.0 * 72, 3) << shown;
        } else {
            // In a centred or right-aligned text only the widest line reaches the box's left side,
            // so the leftmost start of all lines is compared with the place clicked.
            double leftmost = 1e9;
            for (const auto& line : lines)
                leftmost = std::min(leftmost, line.front().left);
            EXPECT_NEAR(leftmost, boxLeft, 3) << shown;
        }
    }
    ExpectSavedDocumentReopensAsMade();
}

// ---------------------------------------------------------------------------
// A quarter turn.

TEST_F(SettingsPrintScenario, ATextTurnedAQuarterReadsTopToBottomWhereTheViewShowsIt)
{
    ASSERT_TRUE(StartOnAnEmptyCard());
    guitest::MessageBoxAnswers answers;
    CFormText* text = TypeText(400, 100, {QStringLiteral("Turning Point")});
    ASSERT_TRUE(text) << guitest::ShownWindows().toStdString();
    // The item's name has a degree sign, which is outside ASCII, so it is decoded as UTF-8 to
    // match the menu's text.
    ASSERT_TRUE(ChooseFromContextMenu(text->displayRect, QString::fromUtf8("Rotate 90° CW")));
    // Copied after the turn, so it is the rectangle of the standing text. The PDF is compared with
    // this and not with the place clicked.
    const RECT shown = text->displayRect;
    ASSERT_GT(shown.bottom - shown.top, shown.right - shown.left) << "the view shows the text standing";
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    const std::filesystem::path pdf = MakePdf("turned.pdf");
    ASSERT_FALSE(pdf.empty());
    const std::vector<SettingsPrintWord> words = SettingsPrintWords(pdf);
    const SettingsPrintWord* turning = SettingsPrintFirstCardWord(words, QStringLiteral("Turning"));
    const SettingsPrintWord* point = SettingsPrintFirstCardWord(words, QStringLiteral("Point"));
    ASSERT_TRUE(turning && point) << words.size() << " words";
    const std::string both = turning->Describe() + "\n" + point->Describe();
    // A lying word is wider than high. Asking for more than twice as high as wide leaves no doubt
    // that each word was turned.
    EXPECT_GT(turning->Height(), 2 * turning->Width()) << both;
    EXPECT_GT(point->Height(), 2 * point->Width()) << both;
    // This tells the direction of the turn: turned the other way, the text would read upwards and
    // "Point" would stand above "Turning". The one point allows for boxes that touch.
    EXPECT_LT(turning->bottom, point->top + 1) << "the first word stands above the second\n" << both;
    // The text may be part of the line, so "Turning" finds the line that holds both words. The
    // direction 0, 1 points down the page.
    EXPECT_EQ(SettingsPrintLineDirection(pdf, QStringLiteral("Turning")), QStringLiteral("0 1")) << "MuPDF reads it downwards";
    // Where the view shows it on the card, within a point and a half.
    const double left = kSettingsPrintCardLeft + SettingsPrintPoints(shown.left);
    const double top = kSettingsPrintCardTop + SettingsPrintPoints(shown.top);
    const double right = kSettingsPrintCardLeft + SettingsPrintPoints(shown.right);
    const double bottom = kSettingsPrintCardTop + SettingsPrintPoints(shown.bottom);
    for (const SettingsPrintWord* w : {turning, point}) {
        EXPECT_GE(w->left, left - 1.5) << both;
        EXPECT_LE(w->right, right + 1.5) << both;
        EXPECT_GE(w->top, top - 1.5) << both;
        EXPECT_LE(w->bottom, bottom + 1.5) << both;
    }
    // The bounds above would also accept words further down in the box. The first word must begin
    // at its top, within 4 points.
    EXPECT_NEAR(turning->top, top, 4) << both;
    ExpectSavedDocumentReopensAsMade();
}

// ---------------------------------------------------------------------------
// Position and size typed into the ribbon's Position boxes.

struct SettingsPrintPlaceCase {
    // Kept as text because they are typed as they stand; the check turns them into numbers. All
    // are measured from the card's corner.
    const char* x;
    const char* y;
    const char* width;
    const char* height;  // inches, as typed
};

// Each box lies within the card of 3.5 by 2 inches: the third, for one, ends at 2.875 + 0.5 =
// 3.375 across and 0.125 + 1.125 = 1.25 down. The boxes differ in all four values, so one cannot
// be taken for another.
constexpr SettingsPrintPlaceCase kSettingsPrintPlaceCases[] = {
    {"1.25", "0.6", "1.5", "0.75"},
    {"0.3", "1.45", "2.9", "0.4"},
    {"2.875", "0.125", "0.5", "1.125"},
};

TEST_F(SettingsPrintScenario, ABoxTypedIntoThePositionBoxesPrintsAtThatPlaceAndSize)
{
    ASSERT_TRUE(StartOnAnEmptyCard());
    guitest::MessageBoxAnswers answers;
    CDravikDoc& doc = *Document();
    std::vector<guitest::PlacedObject> boxes;
    // The boxes are put into the document by code, at places of no interest here; what is tested
    // is the typing that follows.
    for (size_t i = 0; i < std::size(kSettingsPrintPlaceCases); ++i)
        boxes.push_back(guitest::PlaceObject(doc, KindBox, guitest::CardCell(static_cast<int>(i), 5), guitest::PlaceBox));
    // The document was changed without the view's tools, so the view is told to draw itself again
    // before anything is clicked.
    View()->InvalidateRect(nullptr);
    guitest::Settle(100);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const SettingsPrintPlaceCase& c = kSettingsPrintPlaceCases[i];
        SCOPED_TRACE(c.x);
        CObject* box = guitest::PlacedAt(doc, boxes[i]);
        ASSERT_TRUE(Select(guitest::ObjectRectDots(boxes[i], *box), box));
        // Size comes first and place last, so the final place is the one typed, whatever a change
        // of size does to it.
        TypeInRibbonBox(ID_FORMAT_WIDTH, c.width);
        TypeInRibbonBox(ID_FORMAT_HEIGHT, c.height);
        TypeInRibbonBox(ID_FORMAT_X, c.x);
        TypeInRibbonBox(ID_FORMAT_Y, c.y);
    }
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    const std::filesystem::path pdf = MakePdf("placed.pdf");
    ASSERT_FALSE(pdf.empty());
    // This test reads the page's drawn rectangles, since a box has no words for poppler to find.
    const pdfcontent::PageContent page(pdf, 1);
    std::string drawn;
    for (const pdfcontent::Rect& r : page.Rects())
        drawn += std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
                 std::to_string(r.bottom) + "\n";
    for (const SettingsPrintPlaceCase& c : kSettingsPrintPlaceCases) {
        SCOPED_TRACE(c.x);
        // The first case comes to left 54 + 1.25 * 72 = 144, top 36 + 43.2 = 79.2, right 144 + 108
        // = 252 and bottom 79.2 + 54 = 133.2.
        const double left = kSettingsPrintCardLeft + std::stod(c.x) * 72;
        const double top = kSettingsPrintCardTop + std::stod(c.y) * 72;
        const double right = left + std::stod(c.width) * 72, bottom = top + std::stod(c.height) * 72;
        // One rectangle must fit on all four sides within half a point, about two dots. The page
        // may hold other rectangles, so the check asks for one that fits and not for a count.
        const bool found = std::any_of(page.Rects().begin(), page.Rects().end(), [&](const pdfcontent::Rect& r) {
            return std::abs(r.left - left) <= 0.5 && std::abs(r.top - top) <= 0.5 && std::abs(r.right - right) <= 0.5 &&
                   std::abs(r.bottom - bottom) <= 0.5;
        });
        EXPECT_TRUE(found) << "no box at " << left << "," << top << " - " << right << "," << bottom << " among\n"
                           << drawn;
    }
    ExpectSavedDocumentReopensAsMade();
}

// ---------------------------------------------------------------------------
// A rule: the data box shows a field only on the cards whose record meets it.

struct SettingsPrintRuleCase {
    bool equal;         // NAME = the third record's name, else NAME <> it
    const char* field;  // what the box shows when the rule holds
};

// The two rules are opposites, so each card should show exactly one of the two boxes: the name on
// the chosen record's card, the e-mail on the other nine.
constexpr SettingsPrintRuleCase kSettingsPrintRuleCases[] = {{true, "NAME"}, {false, "EMAIL"}};

TEST_F(SettingsPrintScenario, ADataBoxUnderARulePrintsOnlyOnTheCardsWhoseRecordMeetsIt)
{
    ASSERT_TRUE(StartOnAnEmptyCard());
    guitest::MessageBoxAnswers answers;
    CDravikDoc& doc = *Document();
    // Record 3 is printed on the card with index 2, the left one of the second row.
    constexpr int kChosen = 3;
    for (size_t i = 0; i < std::size(kSettingsPrintRuleCases); ++i) {
        const SettingsPrintRuleCase& c = kSettingsPrintRuleCases[i];
        SCOPED_TRACE(c.field);
        const guitest::PlacedObject placed =
            guitest::PlaceObject(doc, KindDataBox, guitest::CardCell(static_cast<int>(i) * 5, 10), guitest::PlaceDataBox);
        View()->InvalidateRect(nullptr);
        guitest::Settle(100);
        CObject* box = guitest::PlacedAt(doc, placed);
        ASSERT_TRUE(Select(guitest::ObjectRectDots(placed, *box), box));
        bool shown = false;
        // The dialogs are nested: this handler works the rules dialog and, from within it, opens
        // the condition and the text dialog. Each inner handler is set just before the click that
        // opens its dialog, because that click may not return until the dialog is closed.
        guitest::WhenShown(QStringLiteral("dialog-%1").arg(CRuleBasedText::IDD), [&shown, &c](QWidget& rules) {
            shown = true;
            guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataAddCond::kTemplateConditions), [&c](QWidget& condition) {
                auto* operand = guitest::ChildAs<QComboBox>(condition, ControlName(CDataAddCond::kOperandList));
                ASSERT_TRUE(operand);
                const int index = operand->findText("NAME");
                ASSERT_GE(index, 0);
                operand->setCurrentIndex(index);
                // As in ChooseInCombo, a choice made by code has to be announced by hand for the
                // dialog to react.
                Q_EMIT operand->activated(index);
                guitest::Settle();
                guitest::ClickOn(condition, ControlName(c.equal ? CDataAddCond::kEqualButton : CDataAddCond::kNotEqualButton));
                // The full name with its space is typed, as it stands in the data file; a part of
                // it would not equal any record's NAME.
                guitest::TypeInto(condition, ControlName(CDataAddCond::kValueBox), SettingsPrintName(kChosen));
                guitest::ClickOn(condition, ControlName(IDOK));
            });
            guitest::ClickOn(rules, ControlName(CRuleBasedText::kAddButton));
            guitest::WhenShown(QStringLiteral("dialog-%1").arg(CDataTextCond::IDD), [&c](QWidget& text) {
                auto* fields = guitest::ChildAs<QComboBox>(text, ControlName(CDataTextCond::kFieldList));
                ASSERT_TRUE(fields);
                const int index = fields->findText(c.field);
                ASSERT_GE(index, 0);
                fields->setCurrentIndex(index);
                Q_EMIT fields->activated(index);
                guitest::Settle();
                guitest::ClickOn(text, ControlName(IDOK));
            });
            guitest::ClickOn(rules, ControlName(CRuleBasedText::kTextFormattingButton));
            // Pressed after the condition and its text are both set, so the rule is complete when
            // the dialog takes it over.
            guitest::ClickOn(rules, ControlName(IDOK));
        });
        Command(ID_CONDITIONALTEXT_EDIT);
        // Command returns once the dialog has been dealt with, so the flag can be read without
        // waiting. It says only that the rules dialog came up; the steps inside it have asserts of
        // their own.
        ASSERT_TRUE(shown) << guitest::ShownWindows().toStdString();
    }
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    const std::filesystem::path pdf = MakePdf("rules.pdf");
    ASSERT_FALSE(pdf.empty());
    const std::vector<SettingsPrintWord> words = SettingsPrintWords(pdf);
    // Says whether a word stands on the given card of page 1. The answer no matters as much as
    // yes, as the rule must also keep the box empty on the other cards.
    const auto onCard = [&](const QString& text, int card) {
        return std::any_of(words.begin(), words.end(),
                           [&](const SettingsPrintWord& w) { return w.page == 1 && w.OnCard(card) && w.text == text; });
    };
    for (int record = 1; record <= kRecords; ++record) {
        SCOPED_TRACE(record);
        // poppler splits the name at its space, so only the first part, such as "Holder03", is
        // looked for. It is enough, since the number differs from record to record.
        const QString name = SettingsPrintName(record).section(' ', 0, 0);
        const QString email = QStringLiteral("holder%1@example.com").arg(record);
        // Records count from 1 and cards from 0, in the same order across and then down. For
        // record 3 this expects the name and no e-mail on card 2, and for every other record the
        // reverse.
        EXPECT_EQ(onCard(name, record - 1), record == kChosen) << "the name, shown only where NAME is the third's";
        EXPECT_EQ(onCard(email, record - 1), record != kChosen) << "the e-mail, shown where NAME is not the third's";
    }
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
