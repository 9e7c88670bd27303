// A first-time user's label job: 60 addresses from a CSV (an apostrophe,
// accents, one very long street) printed as 2.625 x 1 inch labels, 3 across
// and 10 down on Letter, made through the window's routes, saved, and made
// again in a new run of the program.

#include <cstdio>
#include <fstream>
#include <iterator>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QListWidget>
#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include "TestPaths.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/CModifiedPages.h"
#include "app/CViewFile.h"
#include "app/FrameCommandIds.h"
#include "data/ui/CFieldList.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/SheetWidget.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/files/Path.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "wizard/CIdentifyProject.h"
#include "wizard/CImportTemplateChoose.h"
#include "wizard/CImportTemplateIdentify.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::Settle;
using guitest::SettleUntil;
using guitest::WhenShown;

// Makes a sheet of address labels through the window's own dialogs and judges the result from the
// finished PDF. The fixture's methods are the steps of the journey, used in this order: a new job,
// the layout on Letter, the data file, three placed fields, then Create PDF. The PDF is read back
// with poppler's command line tools; its words are sorted into labels by position and compared
// with the records of the CSV. The constants below repeat the layout typed into the dialog or
// given by the template, so the two must be changed together.
const std::filesystem::path kLabelAddresses =
    std::filesystem::path(testpaths::SourceDir()) / "tests/gui/data/LabelAddresses.csv";

// The sheet in points: 3 x 10 labels of 2.625 x 1 inch on Letter.
constexpr double kLabelLeft = 0.1875 * 72, kLabelTop = 0.5 * 72;
// Across, the pitch is 198 points for a label of 189, which leaves a gap of 9 points between
// columns. Down, the pitch equals the label's height of 72, so rows touch and there is no gap to
// check.
constexpr double kLabelPitchX = 2.75 * 72, kLabelPitchY = 72;
constexpr double kLabelWidth = 2.625 * 72;

// One word of the PDF with its box; pages count from 1.
struct LabelWord {
    int page;
    double left, top, right, bottom;
    QString text;
};

// The ampersand is replaced last: text that really reads &lt; is written as &amp;lt; and, were
// &amp; replaced first, would end up as a bare < sign.
QString LabelXmlText(QString text)
{
    return text.replace("&apos;", "'").replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">")
        .replace("&amp;", "&");
}

// The words of every page with their boxes (points, from the top left), as
// poppler reads them.
std::vector<LabelWord> LabelPdfWords(const std::filesystem::path& pdf)
{
    std::vector<LabelWord> words;
    // The quotes keep a path with spaces in one piece, and the tool's own complaints are dropped.
    // A tool that fails gives no words, which the callers' checks on counts then report.
    const std::string command = "pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return words;
    std::string output;
    char buffer[4096];
    size_t read = 0;
    // The output comes in pieces of up to 4096 bytes; a read of 0 ends the loop.
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    ::pclose(pipe);
    // Expects a word and its four numbers on one line, as the output is matched line by line. The
    // text stops at the next tag.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Raised by each page tag before the words of that page are read, so the first page is 1.
    int page = 0;
    for (const QString& line : QString::fromUtf8(output.c_str()).split('\n')) {
        if (line.contains(QStringLiteral("<page ")))
            ++page;
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch())
            words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), LabelXmlText(m.captured(5))});
    }
    return words;
}

// The first page's size in points, as poppler reads it ("612 x 792").
QString LabelPdfPageSize(const std::filesystem::path& pdf)
{
    const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string output;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    ::pclose(pipe);
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts"));
    // From "Page size: 612 x 792 pts" this takes "612 x 792". Without a match the capture is
    // empty, which no expected size equals.
    return size.match(QString::fromStdString(output)).captured(1);
}

// Splits at every comma with no regard to quotes, so the addresses file must not hold a comma
// inside a field. The order of the file is kept, as it is the order of the labels.
std::vector<QStringList> LabelAddressRecords()
{
    std::vector<QStringList> records;
    std::ifstream file(kLabelAddresses);
    std::string line;
    std::getline(file, line);  // the header
    while (std::getline(file, line))
        records.push_back(QString::fromUtf8(line.c_str()).split(','));
    return records;
}

// The lines of text that start inside each label of the sheets, top to
// bottom, by label (page-major, then rows, then columns).
std::vector<QStringList> LabelLines(const std::vector<LabelWord>& words, int pages)
{
    // Thirty labels a page, 3 across and 10 down; a label without words stays an empty list and
    // still holds its place.
    std::vector<QStringList> labels(static_cast<size_t>(pages) * 30);
    // Points into the words passed in, which are not changed while this runs.
    std::vector<std::vector<const LabelWord*>> inLabel(labels.size());
    for (const LabelWord& w : words) {
        // A word on page 2 at left 225 and top 120 gives (225 - 13.5) / 198 = 1.07, column 1, and
        // (120 - 36) / 72 = 1.17, row 1. Its label is then 30 + 3 + 1 = 34. The gap belongs to the
        // column on its left.
        const int column = static_cast<int>((w.left - kLabelLeft) / kLabelPitchX);
        const int row = static_cast<int>((w.top - kLabelTop) / kLabelPitchY);
        // The casts cut towards zero, so a word a little left of or above the first label would
        // come out as column or row 0. The comparisons with the left and top edges keep such words
        // out.
        if (w.page < 1 || w.page > pages || w.left < kLabelLeft || w.top < kLabelTop || column > 2 || row > 9)
            continue;
        inLabel[static_cast<size_t>((w.page - 1) * 30 + row * 3 + column)].push_back(&w);
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        double lineTop = -1;
        for (const LabelWord* w : inLabel[i]) {
            // Words whose tops differ by no more than 2 points are one line. The comparison is
            // with the line's first word, so small differences do not add up. The test for an
            // empty label comes first because last() needs an entry.
            if (labels[i].isEmpty() || std::abs(w->top - lineTop) > 2) {
                labels[i] << w->text;
                lineTop = w->top;
            } else {
                // Words are joined by a single space in the order poppler gives them; nothing is
                // sorted here.
                labels[i].last() += ' ' + w->text;
            }
        }
    }
    return labels;
}

class LabelJourneyTest : public guitest::CommandScenarioTest {
protected:
    // The sheets checked below follow from the 60 addresses of the CSV, not from this count.
    LabelJourneyTest() { recordCount_ = 10; }

    // The user's own copy of the CSV, which AnswerAddressImport puts there before a dialog asks
    // for it.
    std::filesystem::path Addresses() const { return UserFolder() / "Data" / "Addresses.csv"; }

    // Ribbon New Job with a custom page of 2.625 x 1 inch.
    void NewLabelJob()
    {
        // The handler has to be waiting before the ribbon is pressed, since the dialog opens in
        // answer to that press.
        WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [](QWidget& dialog) {
            guitest::TypeInto(dialog, ControlName(CIdentifyProject::kWidth), "2.625");
            guitest::TypeInto(dialog, ControlName(CIdentifyProject::kHeight), "1");
            ClickOn(dialog, ControlName(IDOK));
        });
        ASSERT_TRUE(PressRibbon(ID_CREATE_NEW_JOB));
        ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
        ASSERT_NE(Document()->Job, nullptr);
    }

    // Welcome Menu ▸ Template: Labels, the example's address sheet, crop
    // marks off (the window's job has none).
    void NewLabelJobFromTemplate()
    {
        // Becomes true only when the wizard's last page was reached; otherwise the handler cancels
        // and the wait below names the failure.
        bool finished = false;
        WhenShown("sheet", [&](QWidget& w) {
            auto& sheet = static_cast<gui::SheetWidget&>(w);
            Settle();
            QWidget& choose = *sheet.ActivePanel();
            auto* type = guitest::ChildAs<QComboBox>(choose, ControlName(CImportTemplateChoose::kType));
            auto* list = guitest::ChildAs<QListWidget>(choose, ControlName(CImportTemplateChoose::kList));
            if (type && list) {
                const int labels = type->findText(QStringLiteral("Labels"));
                type->setCurrentIndex(labels);
                // Choosing by code does not emit activated in Qt, so it is emitted here for the
                // list of templates to follow the type.
                Q_EMIT type->activated(labels);
                Settle();
                const QList<QListWidgetItem*> rows =
                    list->findItems(QStringLiteral("Address 2.625 x 1 in"), Qt::MatchStartsWith);
                // Item views take mouse events on their viewport, and visualItemRect is given in
                // the viewport's coordinates.
                if (!rows.isEmpty())
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows[0]).center());
                Settle();
                ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
                Settle();
            }
            // The active panel is asked for again, because Next has put another page in place of
            // the first.
            QWidget& page = *sheet.ActivePanel();
            // Clicked only when ticked, since a click on an empty box would turn the marks on.
            if (auto* marks = guitest::ChildAs<QAbstractButton>(page, ControlName(CImportTemplatePageSimple::kCropMarks));
                marks && marks->isChecked())
                QTest::mouseClick(marks, Qt::LeftButton);
            Settle();
            finished = page.objectName() == QStringLiteral("panel-%1").arg(CImportTemplatePageSimple::IDD);
            // The new job asks for its data file at once.
            if (finished)
                AnswerAddressImport();
            // Cancel closes the wizard when the expected page did not come, so that it does not
            // stay open over the window.
            ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(finished ? ID_WIZFINISH : IDCANCEL));
        });
        ASSERT_TRUE(WaitForWelcomeMenu());
        ASSERT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Template")));
        ASSERT_TRUE(SettleUntil([&] { return finished; })) << "the wizard's last page was not reached";
        ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
        ASSERT_NE(Document()->Job, nullptr);
        const CVplJob& job = *Document()->Job;
        EXPECT_EQ(job.sheet.multiUp.rows, 10);
        EXPECT_EQ(job.sheet.multiUp.columns, 3);
        // An inch is 300000 units here: 8.5 inches give 2550000 and 11 inches give 3300000.
        EXPECT_EQ(job.paperWidth, 2550000);
        EXPECT_EQ(job.paperHeight, 3300000);
    }

    // Page Layout ▸ Multiple-Up: Letter upright, 3 x 10, the sheet's
    // margins and pitches typed as a user would.
    void LayOutOnLetter()
    {
        using M = CMultiUpSettings;
        bool shown = false;
        WhenShown(QString("dialog-%1").arg(M::IDD), [&](QWidget& dialog) {
            shown = true;
            Settle();
            // Picks an entry by its position, so the rows passed below depend on the order of the
            // entries in the dialog's lists.
            const auto choose = [&](UINT id, int row) {
                auto* list = guitest::ChildAs<QComboBox>(dialog, ControlName(id));
                ASSERT_TRUE(list && list->isEnabled()) << id;
                list->setFocus();
                list->setCurrentIndex(row);
                Q_EMIT list->activated(row);
                Settle();
            };
            const auto type = [&](UINT id, const QString& text) {
                QWidget* edit = guitest::Child(dialog, ControlName(id));
                // The dialog must let a user type here; a disabled field fails the test instead of
                // being filled behind its back.
                ASSERT_TRUE(edit && edit->isEnabled()) << id;
                guitest::TypeInto(dialog, ControlName(id), text);
                QTest::keyClick(edit, Qt::Key_Tab);
                Settle();
            };
            choose(M::kSize, 0);         // US Letter
            choose(M::kOrientation, 1);  // Portrait
            // Paper comes before counts, and pitches and margins come last, so that the typed
            // values replace whatever the dialog filled in from paper and counts.
            type(M::kRows, "10");
            type(M::kColumns, "3");
            type(M::kPitchH, "2.75");
            type(M::kPitchV, "1");
            type(M::kTop, "0.5");
            type(M::kLeft, "0.1875");
            ClickOn(dialog, ControlName(IDOK));
        });
        ASSERT_TRUE(PressRibbon(ID_MULTIUP_SETTINGS));
        ASSERT_TRUE(SettleUntil([&] { return shown; }));
        Settle(100);
        const CVplJob& job = *Document()->Job;
        // Read from the open job straight after OK, before anything is saved, so a failure here
        // lies in the dialog and not in the file.
        EXPECT_TRUE(job.multiUp);
        EXPECT_EQ(job.sheet.multiUp.rows, 10);
        EXPECT_EQ(job.sheet.multiUp.columns, 3);
        EXPECT_EQ(job.paperWidth, 2550000);
        EXPECT_EQ(job.paperHeight, 3300000);
    }

    // Data ▸ Insert Data with the CSV, through the import wizard.
    void InsertAddresses()
    {
        // Both the file dialog and the wizard are answered by handlers, which must be in place
        // before the ribbon is pressed.
        AnswerAddressImport();
        ASSERT_TRUE(PressRibbon(ID_IMPORT_DATA));
        ExpectAddressesAttached();
    }

    // The data file's dialog names the CSV and its import wizard runs through.
    void AnswerAddressImport()
    {
        // Overwriting lets this be called when the copy is already there; without it copy_file
        // would throw.
        std::filesystem::copy_file(kLabelAddresses, Addresses(), std::filesystem::copy_options::overwrite_existing);
        guitest::AnswerFileDialog(Addresses());
        WhenShown("sheet", [&](QWidget& w) {
            auto& sheet = static_cast<gui::SheetWidget&>(w);
            Settle();
            // Next is pressed while it can be, so the number of wizard pages need not be known.
            // The limit of 8 keeps a page that refuses to advance from looping for ever.
            for (int page = 0; page < 8; ++page) {
                QWidget* next = guitest::Child(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
                if (!next || !next->isVisible() || !next->isEnabled())
                    break;
                ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
                Settle();
            }
            ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZFINISH));
        });
    }

    // Waits for the import to fill the document's fields, then checks that the job itself names
    // the file. Both routes to the data, ribbon and template, end here.
    void ExpectAddressesAttached()
    {
        ASSERT_TRUE(SettleUntil([&] { return Document() && Document()->DataState.fields.rows.GetSize() > 0; }));
        Settle(100);
        // The job reads the records its form shows.
        EXPECT_EQ(QString::fromStdU16String(Document()->Job->dataFileName), QStringLiteral("Addresses.csv"));
    }

    // Data ▸ Field Selection chooses `field`, and a click places its box at
    // (x, y) dots of the label.
    void PlaceField(const QString& field, int x, int y)
    {
        bool chosen = false;
        WhenShown(QString("dialog-%1").arg(CFieldList::IDD), [&](QWidget& dialog) {
            Settle();
            auto* list = guitest::ChildAs<QTreeWidget>(dialog, ControlName(CFieldList::kList));
            // A list that was not found ends the loop at once, and so does the first row with the
            // field's name.
            for (int i = 0; list && i < list->topLevelItemCount() && !chosen; ++i) {
                QTreeWidgetItem* row = list->topLevelItem(i);
                if (row->text(0) == field) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
                    chosen = true;
                }
            }
            Settle();
            // A field that is not in the list cancels the dialog, and the wait below then fails
            // with the field's name.
            ClickOn(dialog, ControlName(chosen ? IDOK : IDCANCEL));
        });
        // Counted before the click, so that exactly one new box is the proof that the field was
        // placed.
        const int boxes = Document()->ListOf<CFormDataBox>().GetCount();
        ASSERT_TRUE(PressRibbon(ID_FIELD_SELECTION));
        ASSERT_TRUE(SettleUntil([&] { return chosen; })) << field.toStdString();
        Settle(100);
        // The place is given in dots of the form and must become pixels of the view as it is shown
        // now. A rectangle of one dot is converted and its corner clicked.
        const QPoint at = guitest::ViewPixels(*View(), x, y, x + 1, y + 1).topLeft();
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(SettleUntil([&] { return Document()->ListOf<CFormDataBox>().GetCount() == boxes + 1; })) << field.toStdString();
    }

    // Home ▸ Create PDF, written to `pdf`; false when it was not written.
    // Where the very long street runs past its label the run ends by showing
    // its error list, which the user reads and closes.
    bool CreatePdf(const guitest::MessageBoxAnswers& answers, const std::filesystem::path& pdf,
                   bool streetCut = true)
    {
        const auto written = [&] { return answers.Texts().filter("written successfully").size(); };
        const qsizetype before = written();
        // The fixture keeps these between calls, so a second PDF in the same test must not see the
        // errors of the first.
        runErrors_.clear();
        // When no street is cut, no list is expected; the flag starts true so that the wait below
        // does not hang on it.
        runErrorsShown_ = !streetCut;
        if (streetCut)
            guitest::WhenShown(QStringLiteral("dialog-%1").arg(CViewFile::IDD), [this](QWidget& w) {
                guitest::Settle();
                if (auto* list = guitest::ChildAs<QListWidget>(w, guitest::ControlName(CViewFile::kListId)))
                    for (int i = 0; i < list->count(); ++i)
                        runErrors_ << list->item(i)->text();
                runErrorsShown_ = true;
                guitest::ClickOn(w, guitest::ControlName(IDOK));
            });
        // Pages changed since their last save: the run first asks to save them, and the user does.
        QTimer saveChangedPages;
        // The dialog comes up only when pages have changed, so it is looked for again and again
        // instead of being counted on. The timer ends with this method.
        saveChangedPages.setInterval(50);
        QObject::connect(&saveChangedPages, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == QStringLiteral("dialog-%1").arg(CModifiedPages::IDD))
                    guitest::ClickOn(*w, guitest::ControlName(IDOK));
        });
        saveChangedPages.start();
        guitest::AnswerFileDialog(pdf);
        if (!PressRibbon(ID_CREATE_PDF))
            return false;
        // Both the message and the error list are needed, in whichever order they come.
        const bool done = guitest::WaitLong([&] { return written() > before && runErrorsShown_; });
        EXPECT_TRUE(runErrorsShown_) << "the run's errors were not shown";
        // Works both ways: a cut street must be listed, and a run without one must list nothing.
        EXPECT_EQ(runErrors_.isEmpty(), !streetCut);
        return done && std::filesystem::exists(pdf);
    }

    // The lines of the error list shown by the latest run of CreatePdf.
    QStringList runErrors_;
    // Also true from the start of a run that should have no errors, so it means that no list is
    // still awaited.
    bool runErrorsShown_ = false;

    // Two Letter sheets whose labels hold the records in order, each line
    // inside its label.
    void ExpectAddressSheets(const std::filesystem::path& pdf)
    {
        // 60 records at 30 labels a sheet fill exactly two pages.
        ASSERT_EQ(guitest::PdfPageCount(pdf), 2);
        const std::vector<LabelWord> words = LabelPdfWords(pdf);
        const std::vector<QStringList> labels = LabelLines(words, 2);
        const std::vector<QStringList> records = LabelAddressRecords();
        // Guards the loop as well: there are 60 labels for two pages, and a longer file would
        // index past them.
        ASSERT_EQ(records.size(), 60u);
        for (size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const QStringList& lines = labels[i];
            // One line each for name, street and city. A street wrapped onto a second line makes
            // four and fails here, before the lines are indexed.
            ASSERT_EQ(lines.size(), 3) << lines.join(" / ").toStdString();
            EXPECT_EQ(lines[0], records[i][0]);
            // The printed street may be cut at the label's edge, so it need only be the beginning
            // of the one in the record.
            EXPECT_TRUE(records[i][1].startsWith(lines[1])) << lines[1].toStdString();
            EXPECT_EQ(lines[2], records[i][2]);
        }
        // Nothing is printed between the labels or past the last column: a
        // street too long for its label is cut at the label's edge.
        for (int page = 1; page <= 2; ++page) {
            SCOPED_TRACE(page);
            const std::filesystem::path picture = Root() / "page";
            // At 144 dots an inch a point is 2 pixels, which is why the coordinates below are
            // doubled. Both pages use the same picture name, so each must be read before the next
            // is drawn.
            const std::string command = "pdftoppm -r 144 -gray -png -singlefile -f " + std::to_string(page) + " -l "
                                        + std::to_string(page) + " '" + pdf.string() + "' '" + picture.string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0);
            const QImage shown(QString::fromStdString(picture.string() + ".png"));
            ASSERT_EQ(shown.width(), 2 * 612);
            for (int column = 0; column < 3; ++column) {
                // For column 0 the label ends at 202.5 and the next begins at 211.5, so points 204
                // to 209 are looked at. The 2 points kept free on either side allow for soft glyph
                // edges. After the last column the strip runs from 600 to the page's edge.
                const int from = static_cast<int>(kLabelLeft + column * kLabelPitchX + kLabelWidth) + 2;
                const int to = column < 2 ? static_cast<int>(kLabelLeft + (column + 1) * kLabelPitchX) - 2 : 611;
                const QRect gap(QPoint(2 * from, static_cast<int>(2 * kLabelTop)),
                                QPoint(2 * to, static_cast<int>(2 * (kLabelTop + 10 * kLabelPitchY))));
                EXPECT_EQ(guitest::DarkPixels(shown, gap), 0) << "printed beside column " << column + 1;
            }
        }
    }
};

// The whole journey with a Save by the user: the second run must print every word in the same
// place from nothing but what was saved.
TEST_F(LabelJourneyTest, AddressLabelsThroughTheWindowAgainInANewRun)
{
    const std::filesystem::path job = UserFolder() / "Forms" / "Job0001.hvj";
    const std::filesystem::path first = Root() / "labels.pdf";
    {
        // The block ends this run's record of messages, so that the second run counts its own from
        // none.
        guitest::MessageBoxAnswers answers;
        ASSERT_TRUE(StartWithPdfModule());
        NewLabelJob();
        LayOutOnLetter();
        InsertAddresses();
        // Three boxes at the same x and 80 dots apart, one under the other; the order down the
        // label is the order in which ExpectAddressSheets reads the lines.
        PlaceField("Name", 40, 30);
        PlaceField("Street", 40, 110);
        PlaceField("City", 40, 190);
        ASSERT_TRUE(ChooseFromApplicationMenu("Save"));
        // The file alone is not enough: it can exist before the save has finished and cleared the
        // form's changed mark.
        ASSERT_TRUE(SettleUntil([&] { return std::filesystem::exists(job) && !Document()->IsModified(); }));
        {
            // The saved job names the data file its form reads.
            std::ifstream saved(job);
            const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
            EXPECT_NE(text.find("Addresses.csv"), std::string::npos) << text;
        }
        ASSERT_TRUE(CreatePdf(answers, first)) << answers.Texts().join("\n").toStdString();
        ExpectAddressSheets(first);
        {
            // The street cut at its label's edge is in the run's errors.
            std::ifstream log(UserFolder() / "Kestrix-MiravelMax.err");
            const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
            // The log must name the record whose street was cut and, by the next check, leave out
            // one that fits.
            EXPECT_NE(text.find("12345 Long Meadow"), std::string::npos) << text;
            EXPECT_EQ(text.find("Mary O'Brien"), std::string::npos) << text;
        }
        // The only question: whether the dialog should fit the new job's ups.
        EXPECT_EQ(answers.Texts().filter("written successfully").size(), 1);
        EXPECT_EQ(answers.Texts().size(), 2) << answers.Texts().join("\n").toStdString();
        // A copy, because removeDuplicates changes the list; it returns how many entries it took
        // out.
        QStringList shown = answers.Texts();
        EXPECT_EQ(shown.removeDuplicates(), 0) << "a box shown twice";
        CloseProgram();
    }
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WelcomeMenuButton(QStringLiteral("Job0001.hvj"), QStringLiteral("Open")));
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr; }));
    // A name of its own, since both PDFs are compared word by word at the end.
    const std::filesystem::path again = Root() / "labels-again.pdf";
    ASSERT_TRUE(CreatePdf(answers, again)) << answers.Texts().join("\n").toStdString();
    ExpectAddressSheets(again);
    // Only the success message: the reopened job asks nothing more.
    EXPECT_EQ(answers.Texts().size(), 1) << answers.Texts().join("\n").toStdString();
    const std::vector<LabelWord> before = LabelPdfWords(first), after = LabelPdfWords(again);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].text, after[i].text);
        // Positions are in points, so 0.01 allows for rounding in the text output but for no
        // visible shift.
        EXPECT_NEAR(before[i].left, after[i].left, 0.01);
        EXPECT_NEAR(before[i].top, after[i].top, 0.01);
    }
    ExpectSavedDocumentReopensAsMade();
}

// The user's route without a Save of their own: Create PDF saves what
// changed, and the job it leaves is the job of the PDF, whether opened in a
// window or run from the Welcome Menu.
TEST_F(LabelJourneyTest, TheJobCreatePdfSavedMakesTheSameSheetsWhenOpenedAgain)
{
    const std::filesystem::path job = UserFolder() / "Forms" / "Job0001.hvj";
    {
        guitest::MessageBoxAnswers answers;
        ASSERT_TRUE(StartWithPdfModule());
        NewLabelJob();
        LayOutOnLetter();
        InsertAddresses();
        PlaceField("Name", 40, 30);
        PlaceField("Street", 40, 110);
        PlaceField("City", 40, 190);
        const std::filesystem::path pdf = Root() / "LabelsA.pdf";
        // Nothing was saved before this; CreatePdf answers the dialog of changed pages with OK,
        // and that is the only save.
        ASSERT_TRUE(CreatePdf(answers, pdf)) << answers.Texts().join("\n").toStdString();
        ExpectAddressSheets(pdf);
        EXPECT_EQ(LabelPdfPageSize(pdf), "612 x 792");
        CloseProgram();
    }
    // The job keeps its own name: no copy under the PDF's.
    EXPECT_FALSE(std::filesystem::exists(UserFolder() / "Forms" / "LabelsA.hvj"));
    ASSERT_TRUE(std::filesystem::exists(job));
    {
        std::ifstream saved(job);
        const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("ORIENTATION=PORTRAIT"), std::string::npos) << text;
        // The file counts 300 units an inch, so Letter upright is 8.5 x 300 = 2550 by 11 x 300 =
        // 3300.
        EXPECT_NE(text.find("PAPERSIZE=2550,3300"), std::string::npos) << text;
    }

    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    // The run ends by listing the street cut at its label's edge; the user closes the list.
    bool errorsShown = false;
    // This run starts from the Welcome Menu and not from the CreatePdf helper, so the error list
    // needs its own handler.
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CViewFile::IDD), [&](QWidget& w) {
        errorsShown = true;
        guitest::ClickOn(w, guitest::ControlName(IDOK));
    });
    ASSERT_TRUE(WelcomeMenuButton(QStringLiteral("Job0001.hvj"), QStringLiteral("Create PDF")));
    ASSERT_TRUE(guitest::WaitLong([&] { return errorsShown; }));
    ASSERT_TRUE(guitest::WaitLong([&] { return answers.Texts().filter("written successfully").size() == 1; }))
        << answers.Texts().join("\n").toStdString();
    // The test gave this run no file name, so the place of the PDF is taken from the workspace.
    const std::filesystem::path welcome = platform::ToOsPath(Frame().m_Workspace.LastPDFPath);
    EXPECT_EQ(LabelPdfPageSize(welcome), "612 x 792");
    ExpectAddressSheets(welcome);

    ASSERT_TRUE(WelcomeMenuButton(QStringLiteral("Job0001.hvj"), QStringLiteral("Open")));
    ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr; }));
    // The job is looked at in memory too, after the PDF, to show that opening it gives the same
    // layout as running it.
    const CVplJob& reopened = *Document()->Job;
    EXPECT_EQ(reopened.sheet.multiUp.rows, 10);
    EXPECT_EQ(reopened.sheet.multiUp.columns, 3);
    EXPECT_EQ(reopened.paperWidth, 2550000);
    EXPECT_EQ(reopened.paperHeight, 3300000);
    ExpectSavedDocumentReopensAsMade();
}

// The template takes the place of the size and Multiple-Up dialogs; from the fields onward the
// route and the expected sheets are the same.
TEST_F(LabelJourneyTest, AddressLabelsThroughTheTemplateWizard)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    NewLabelJobFromTemplate();
    // There is no InsertAddresses here, as the data file was already answered when the wizard
    // finished.
    ExpectAddressesAttached();
    PlaceField("Name", 40, 30);
    PlaceField("Street", 40, 110);
    PlaceField("City", 40, 190);
    const std::filesystem::path pdf = Root() / "labels.pdf";
    // The template's street box holds one line: the very long street runs
    // past its label there too, and the run says so.
    ASSERT_TRUE(CreatePdf(answers, pdf)) << answers.Texts().join("\n").toStdString();
    ExpectAddressSheets(pdf);
    QStringList shown = answers.Texts();
    EXPECT_EQ(shown.removeDuplicates(), 0) << "a box shown twice: " << answers.Texts().join("\n").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
