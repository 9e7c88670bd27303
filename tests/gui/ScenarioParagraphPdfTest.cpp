// Paragraph, column and fit settings made in the window print as the user
// set them: the example card's name and title boxes are changed through
// their context menus (Paragraph..., Tie Object, Reduce to Fit Tied Object)
// and the job's PDF, read by poppler, puts the words where those settings
// say: space before and indentation, words wrapped inside the column, a
// long title reduced into its frame, a right-aligned column.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "app/CViewFile.h"
#include "gui/DesignViewWidget.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "richtext/ui/CTextSpacing.h"
#include "view/CDravikView.h"

namespace {

using guitest::ControlName;

constexpr double kParagraphPointsPerDot = 72.0 / 300.0;
// The example card (dots): its frame box, and its name and title boxes.
constexpr int kParagraphFrameLeft = 30, kParagraphFrameRight = 1020;
constexpr int kParagraphTextLeft = 75, kParagraphNameTop = 300, kParagraphTitleTop = 380;

// A title of 60 characters, wider than the card, with the record's number
// in its first word.
QString ParagraphLongTitle(int record)
{
    return QStringLiteral("Firm%1 Northern Lights Precision Printing and Packaging Coop")
        .arg(record, 2, 10, QLatin1Char('0'));
}

QString ParagraphName(int record) { return QStringLiteral("Holder%1 Person").arg(record, 2, 10, QLatin1Char('0')); }

void WriteParagraphCardData(const std::filesystem::path& file, int records)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "NAME,TITLE,EMAIL\r\n";
    for (int n = 1; n <= records; ++n)
        out << ParagraphName(n).toStdString() << ',' << ParagraphLongTitle(n).toStdString() << ",holder" << n
            << "@example.com\r\n";
}

struct ParagraphWord {
    int page = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    QString text;
};

std::vector<ParagraphWord> ParagraphPdfWords(const std::filesystem::path& pdf)
{
    std::vector<ParagraphWord> words;
    const std::string command = "pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return words;
    std::string output;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    ::pclose(pipe);
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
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

// One card of the first page as the PDF shows it: the words of its name box
// and of its title box, in their order.
struct ParagraphCard {
    bool found = false;
    std::vector<ParagraphWord> name;
    std::vector<ParagraphWord> title;

    QString TitleText() const
    {
        QStringList texts;
        for (const ParagraphWord& w : title)
            texts << w.text;
        return texts.join(' ');
    }
    QString Describe() const
    {
        QStringList lines;
        for (const ParagraphWord& w : name)
            lines << QStringLiteral("name %1 at %2,%3-%4,%5").arg(w.text).arg(w.left).arg(w.top).arg(w.right).arg(w.bottom);
        for (const ParagraphWord& w : title)
            lines << QStringLiteral("title %1 at %2,%3-%4,%5").arg(w.text).arg(w.left).arg(w.top).arg(w.right).arg(w.bottom);
        return lines.join('\n');
    }
};

// The words of record `record`'s card: its name, and its title's words from
// the one that names the record, in their order within 60 points of it.
ParagraphCard ParagraphCardOf(const std::vector<ParagraphWord>& words, int record)
{
    ParagraphCard card;
    const QString holder = ParagraphName(record).section(' ', 0, 0);
    const QString firm = ParagraphLongTitle(record).section(' ', 0, 0);
    const QStringList titleWords = ParagraphLongTitle(record).split(' ');
    const ParagraphWord* first = nullptr;
    for (const ParagraphWord& w : words)
        if (w.page == 1 && w.text == holder)
            card.name.push_back(w);
    for (const ParagraphWord& w : words)
        if (w.page == 1 && w.text == firm)
            first = &w;
    if (card.name.empty() || !first)
        return card;
    // The title's words in their order from the first one, near its lines
    // (another card's title on the same line is passed over).
    bool inTitle = false;
    int next = 0;
    for (const ParagraphWord& w : words) {
        if (&w == first)
            inTitle = true;
        if (!inTitle || w.page != 1 || next >= titleWords.size() || std::abs(w.top - first->top) > 60)
            continue;
        if (w.text == titleWords[next]) {
            card.title.push_back(w);
            ++next;
        }
    }
    for (const ParagraphWord& w : words)
        if (w.page == 1 && w.text == QStringLiteral("Person") && std::abs(w.top - card.name.front().top) < 2 &&
            w.left > card.name.front().right && w.left < card.name.front().right + 10)
            card.name.push_back(w);
    card.found = true;
    return card;
}

class ParagraphScenarioTest : public guitest::CommandScenarioTest {
protected:
    static constexpr int kRecords = 10;

    // The example job opened over records whose titles are 60 characters long.
    bool StartWithLongTitles()
    {
        recordCount_ = kRecords;
        if (!StartWithPdfModule())
            return false;
        WriteParagraphCardData(UserFolder() / "Data" / "BusinessCards.csv", kRecords);
        return WelcomeMenuButton(QStringLiteral("BusinessCards.hvj"), QStringLiteral("Open")) &&
               guitest::SettleUntil([&] { return ViewWidget() != nullptr; });
    }

    // A right click on the page at (x, y) dots, choosing `item` of the
    // context menu that shows; false when the menu did not offer it.
    bool ChooseFromContextMenuAt(int x, int y, const QString& item)
    {
        bool chosen = false, done = false;
        guitest::WhenShown("context-menu", [&chosen, &done, item](QWidget& w) {
            done = true;
            auto* menu = qobject_cast<QMenu*>(&w);
            if (!menu)
                return;
            QAction* action = guitest::MenuAction(*menu, item);
            if (action && action->isEnabled()) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        gui::DesignViewWidget& widget = *ViewWidget();
        const QPoint at = guitest::ViewPixels(*View(), x, y, x + 1, y + 1).topLeft();
        // The object is selected first, as the menu offers its commands.
        QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
        guitest::Settle();
        QTest::mousePress(&widget, Qt::RightButton, {}, at);
        QTest::mouseRelease(&widget, Qt::RightButton, {}, at);
        guitest::SettleUntil([&done] { return done; });
        guitest::Settle(100);
        return chosen;
    }

    // "Paragraph..." of the object at (x, y) dots; `change` acts on the
    // dialog as the user does, then OK. False when the dialog never showed.
    bool ParagraphDialogAt(int x, int y, const std::function<void(QWidget&)>& change)
    {
        bool shown = false;
        guitest::WhenShown(QStringLiteral("dialog-%1").arg(CTextSpacing::IDD), [&shown, change](QWidget& w) {
            guitest::Settle();
            shown = true;
            change(w);
            guitest::Settle();
            guitest::ClickOn(w, ControlName(IDOK));
        });
        if (!ChooseFromContextMenuAt(x, y, QStringLiteral("Paragraph...")))
            return false;
        return guitest::SettleUntil([&] { return shown && QApplication::activeModalWidget() == nullptr; });
    }

    // The texts the dialog shows in its Before, After and Indent edits.
    QStringList ParagraphDialogTextsAt(int x, int y)
    {
        QStringList texts;
        ParagraphDialogAt(x, y, [&texts](QWidget& w) {
            for (UINT id : {CTextSpacing::kBeforeId, CTextSpacing::kAfterId, CTextSpacing::kIndentId})
                if (auto* edit = guitest::ChildAs<QLineEdit>(w, ControlName(id)))
                    texts << edit->text();
        });
        return texts;
    }

    // Create PDF from the ribbon into the test's folder; the lines of the
    // run's error list, when it showed, go to `errors`.
    std::vector<ParagraphWord> MakePdf(const std::string& name, QStringList& errors)
    {
        // Saving the page before the run replaces its objects: nothing stays selected.
        gui::DesignViewWidget& widget = *ViewWidget();
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(widget.width() - 4, widget.height() - 4));
        guitest::Settle();
        QTimer errorList;
        QObject::connect(&errorList, &QTimer::timeout, [&errors] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == QStringLiteral("dialog-%1").arg(CViewFile::IDD))
                    if (auto* list = w->findChild<QListWidget*>(ControlName(CViewFile::kListId)); list && errors.isEmpty())
                        for (int i = 0; i < list->count(); ++i)
                            errors << list->item(i)->text();
        });
        errorList.start(5);
        const std::filesystem::path pdf = Root() / name;
        if (!CreatePdfFromRibbon(pdf))
            return {};
        return ParagraphPdfWords(pdf);
    }
};

double Points(int dots) { return dots * kParagraphPointsPerDot; }

TEST_F(ParagraphScenarioTest, ParagraphSpacingAndIndentPrintAsSet)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithLongTitles());
    const int nameX = kParagraphTextLeft + 20, nameY = kParagraphNameTop + 20;

    // Opened and confirmed without a change, the dialog changes nothing.
    CDravikDoc& doc = *Document();
    const CFormDataBox before(*doc.ListOf<CFormDataBox>().GetHead());
    ASSERT_TRUE(ParagraphDialogAt(nameX, nameY, [](QWidget&) {}));
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();
    EXPECT_TRUE(doc.ListOf<CFormDataBox>().GetHead()->IsSameAs(before, doc, true, true));
    EXPECT_EQ(ParagraphDialogTextsAt(nameX, nameY), QStringList({"0", "0", "0"}));

    // 12 points before the paragraph and a quarter inch of indentation.
    ASSERT_TRUE(ParagraphDialogAt(nameX, nameY, [](QWidget& w) {
        guitest::TypeInto(w, ControlName(CTextSpacing::kBeforeId), QStringLiteral("12 pt"));
        guitest::TypeInto(w, ControlName(CTextSpacing::kIndentId), QStringLiteral("0.25"));
    }));
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    // (The long titles pass the card's edge; the names stay inside it.)
    QStringList errors;
    const std::vector<ParagraphWord> words = MakePdf("spacing.pdf", errors);
    EXPECT_TRUE(errors.filter(QStringLiteral("Holder")).isEmpty()) << errors.join("\n").toStdString();
    const ParagraphCard card = ParagraphCardOf(words, 1);
    ASSERT_TRUE(card.found) << words.size() << " words";
    ASSERT_EQ(card.name.size(), 2u) << card.Describe().toStdString();
    ASSERT_FALSE(card.title.empty()) << card.Describe().toStdString();
    // The title box keeps its place: the name lies 80 dots above it, moved
    // down by its space before and right by its indentation.
    const ParagraphWord& title = card.title.front();
    const ParagraphWord& name = card.name.front();
    EXPECT_NEAR(name.left - title.left, 18.0, 1.0) << card.Describe().toStdString();
    EXPECT_NEAR(name.top - (title.top - Points(kParagraphTitleTop - kParagraphNameTop)), 12.0, 1.0)
        << card.Describe().toStdString();
}

TEST_F(ParagraphScenarioTest, AnActiveColumnWidthWrapsTheWordsInsideTheColumn)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithLongTitles());
    ASSERT_TRUE(ParagraphDialogAt(kParagraphTextLeft + 20, kParagraphTitleTop + 15, [](QWidget& w) {
        guitest::ClickOn(w, ControlName(CTextSpacing::kActiveColumnWidthId));
        guitest::TypeInto(w, ControlName(CTextSpacing::kColumnWidthId), QStringLiteral("2.6 in"));
    }));
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    QStringList errors;
    const std::vector<ParagraphWord> words = MakePdf("column.pdf", errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    for (int record : {1, 2}) {
        const ParagraphCard card = ParagraphCardOf(words, record);
        ASSERT_TRUE(card.found) << words.size() << " words";
        // Every word, on more than one line, each line inside the column.
        EXPECT_EQ(card.TitleText(), ParagraphLongTitle(record)) << card.Describe().toStdString();
        const double left = card.title.front().left;
        double lastTop = card.title.front().top;
        int lines = 1;
        for (const ParagraphWord& w : card.title) {
            EXPECT_LE(w.right, left + 2.6 * 72 + 1) << w.text.toStdString() << "\n" << card.Describe().toStdString();
            EXPECT_GE(w.left, left - 1) << w.text.toStdString();
            if (w.top > lastTop + 2) {
                ++lines;
                lastTop = w.top;
            }
        }
        EXPECT_GE(lines, 2) << card.Describe().toStdString();
    }
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(ParagraphScenarioTest, AReducedTiedTitleFitsItsFrameInThePdf)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithLongTitles());
    const int titleX = kParagraphTextLeft + 20, titleY = kParagraphTitleTop + 15;
    // The title tied to the card's frame box, then reduced to fit it.
    ASSERT_TRUE(ChooseFromContextMenuAt(titleX, titleY, QStringLiteral("Tie Object\tF2")));
    ASSERT_EQ(View()->selectedKind, KindDataBox);
    auto* box = static_cast<CFormDataBox*>(View()->selectedObject);
    ASSERT_TRUE(box);
    ASSERT_NE(box->frameKind, 0) << "tied to the frame box";
    const RECT shown = box->displayRect;
    ASSERT_TRUE(ChooseFromContextMenuAt((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2,
                                        QStringLiteral("Reduce to Fit Tied Object")));
    ASSERT_TRUE(static_cast<CFormDataBox*>(View()->selectedObject)->reduceToFit);
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    QStringList errors;
    const std::vector<ParagraphWord> words = MakePdf("reduced.pdf", errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    for (int record : {1, 2}) {
        const ParagraphCard card = ParagraphCardOf(words, record);
        ASSERT_TRUE(card.found) << words.size() << " words";
        EXPECT_EQ(card.TitleText(), ParagraphLongTitle(record)) << card.Describe().toStdString();
        // The name box is not tied: its left edge is 75 dots from the card's.
        const double cardLeft = card.name.front().left - Points(kParagraphTextLeft);
        const double top = card.title.front().top;
        for (const ParagraphWord& w : card.title) {
            EXPECT_GE(w.left, cardLeft + Points(kParagraphFrameLeft)) << w.text.toStdString() << "\n"
                                                                       << card.Describe().toStdString();
            EXPECT_LE(w.right, cardLeft + Points(kParagraphFrameRight)) << w.text.toStdString() << "\n"
                                                                         << card.Describe().toStdString();
            EXPECT_NEAR(w.top, top, 1.0) << "one line: " << w.text.toStdString();
        }
    }
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(ParagraphScenarioTest, RightAlignedColumnLinesEndTogetherInsideTheColumn)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithLongTitles());
    ASSERT_TRUE(ParagraphDialogAt(kParagraphTextLeft + 20, kParagraphTitleTop + 15, [](QWidget& w) {
        guitest::ClickOn(w, ControlName(CTextSpacing::kActiveColumnWidthId));
        guitest::TypeInto(w, ControlName(CTextSpacing::kColumnWidthId), QStringLiteral("2.6 in"));
        // Left, Center, Right.
        auto* alignment = guitest::ChildAs<QComboBox>(w, ControlName(CTextSpacing::kAlignmentId));
        ASSERT_TRUE(alignment);
        alignment->setFocus();
        QTest::keyClick(alignment, Qt::Key_Down);
        QTest::keyClick(alignment, Qt::Key_Down);
    }));
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();

    QStringList errors;
    const std::vector<ParagraphWord> words = MakePdf("right.pdf", errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    const ParagraphCard card = ParagraphCardOf(words, 1);
    ASSERT_TRUE(card.found) << words.size() << " words";
    EXPECT_EQ(card.TitleText(), ParagraphLongTitle(1)) << card.Describe().toStdString();
    // The column starts where the name box does (both boxes at 75 dots).
    const double left = card.name.front().left;
    std::vector<ParagraphWord> lineStarts, lineEnds;
    for (size_t i = 0; i < card.title.size(); ++i) {
        if (i == 0 || card.title[i].top > card.title[i - 1].top + 2) {
            lineStarts.push_back(card.title[i]);
            if (i > 0)
                lineEnds.push_back(card.title[i - 1]);
        }
    }
    lineEnds.push_back(card.title.back());
    ASSERT_GE(lineEnds.size(), 2u) << card.Describe().toStdString();
    for (const ParagraphWord& end : lineEnds) {
        EXPECT_NEAR(end.right, lineEnds.front().right, 0.5) << end.text.toStdString() << "\n" << card.Describe().toStdString();
        EXPECT_LE(end.right, left + 2.6 * 72 + 1) << card.Describe().toStdString();
    }
    // The short last line moves to the right.
    EXPECT_GT(lineStarts.back().left, left + 20) << card.Describe().toStdString();
}

}  // namespace

