// A job made with Home > New Job is worked on as a job: the job window lists
// its forms, and a two-sided job's flip edge, chosen on Page Layout, is
// kept with the job and asked of the printer by its PDF.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"
#include "view/ViewCommandIds.h"
#include "wizard/CIdentifyProject.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::Settle;
using guitest::SettleUntil;

class TwoSidedJobScenario : public guitest::CommandScenarioTest {
protected:
    TwoSidedJobScenario() { recordCount_ = 4; }

    // Home > New Job with a 6 x 4 inch card, two-sided when asked.
    void NewJob(bool twoSided)
    {
        guitest::WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [twoSided](QWidget& dialog) {
            guitest::TypeInto(dialog, ControlName(CIdentifyProject::kWidth), "6");
            guitest::TypeInto(dialog, ControlName(CIdentifyProject::kHeight), "4");
            if (twoSided)
                ClickOn(dialog, ControlName(CIdentifyProject::kTwoSided));
            ClickOn(dialog, ControlName(IDOK));
        });
        ASSERT_TRUE(PressRibbon(ID_CREATE_NEW_JOB));
        ASSERT_TRUE(SettleUntil([&] { return ViewWidget() != nullptr && Document() && Document()->Job; }));
        Settle(200);
    }

    // Format Text > Text/Data Draw, a drag on the form and `text` typed.
    void PlaceText(const QString& text)
    {
        ASSERT_TRUE(PressRibbon(ID_TEXTDRAW));
        gui::DesignViewWidget& widget = *ViewWidget();
        const QPoint at = widget.rect().center();
        QTest::mousePress(&widget, Qt::LeftButton, {}, at);
        QTest::mouseMove(&widget, at + QPoint(80, 20));
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, at + QPoint(80, 20));
        Settle();
        QWidget* editor = widget.findChild<QWidget*>("in-place-editor");
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Escape);
        Settle(100);
    }

    // The rows of the job window's tree, when it shows.
    QStringList JobTreeRows()
    {
        auto* dock = Window().findChild<QDockWidget*>(QStringLiteral("job-window"));
        if (!dock || !dock->isVisible())
            return {};
        QStringList rows;
        QTreeWidget& tree = Window().JobTree();
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            rows << tree.topLevelItem(i)->text(0);
            for (int j = 0; j < tree.topLevelItem(i)->childCount(); ++j)
                rows << tree.topLevelItem(i)->child(j)->text(0);
        }
        return rows;
    }

    // Page Layout > Duplex opened: its items as the user sees them, with
    // `pick` clicked when given. "" when the button is not offered.
    std::string DuplexMenu(const QString& pick = {})
    {
        auto* button = qobject_cast<QToolButton*>(Window().RibbonButton(ID_OUTPUT_DUPLEX_MENU));
        if (!button || !button->menu())
            return {};
        if (auto* tabs = qobject_cast<QTabWidget*>(Window().menuWidget()))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(button))
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        Settle(300);
        if (!button->isEnabled())
            return {};
        QMenu& menu = *button->menu();
        menu.popup(button->mapToGlobal(QPoint(0, button->height())));
        Settle();
        QStringList items;
        QAction* picked = nullptr;
        for (QAction* action : menu.actions()) {
            const QString text = action->text().remove('&');
            items << text + (action->isChecked() ? "*" : "") + (action->isEnabled() ? "" : "(off)");
            if (text == pick)
                picked = action;
        }
        if (picked && picked->isEnabled())
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(picked).center());
        else
            menu.hide();
        Settle(100);
        return items.join(", ").toStdString();
    }

    static std::string ReadAll(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The flip edge the PDF's viewer preferences ask of the printer, as
    // qpdf reads the document's catalogue.
    static std::string PdfDuplex(const std::filesystem::path& pdf)
    {
        const std::string command = "qpdf --json --json-key=qpdf '" + pdf.string() + "' 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return {};
        std::string output;
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, read);
        ::pclose(pipe);
        const size_t at = output.find("\"/Duplex\": \"");
        if (at == std::string::npos)
            return "none";
        const size_t from = at + 12;
        return output.substr(from, output.find('"', from) - from);
    }
};

TEST_F(TwoSidedJobScenario, NewJobListsItsFormsInTheJobWindow)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    NewJob(true);
    PlaceText("Front");
    QStringList rows;
    ASSERT_TRUE(SettleUntil([&] { return !(rows = JobTreeRows()).isEmpty(); }))
        << "the job window is hidden after New Job";
    const QString job = QString::fromStdU16String(Document()->Job->name);
    ASSERT_FALSE(job.isEmpty());
    EXPECT_EQ(rows.filter(job + ".dtd").size(), 1) << rows.join(" / ").toStdString();
    EXPECT_EQ(rows.filter(job + "_back.dtd").size(), 1) << rows.join(" / ").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

TEST_F(TwoSidedJobScenario, TheShortEdgeFlipIsKeptWithTheJobAndAskedByItsPdf)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    NewJob(true);
    PlaceText("Front");
    // New Job's two sides flip on the long edge.
    EXPECT_EQ(DuplexMenu(), "Simplex, Duplex*, Tumble duplex");
    EXPECT_EQ(DuplexMenu("Tumble duplex"), "Simplex, Duplex*, Tumble duplex");
    EXPECT_EQ(DuplexMenu(), "Simplex, Duplex, Tumble duplex*");
    ASSERT_TRUE(ChooseFromApplicationMenu("Save")) << answers.Texts().join("\n").toStdString()
                                                   << guitest::ShownWindows().toStdString();
    const std::filesystem::path jobFile =
        UserFolder() / "Forms" / (QString::fromStdU16String(Document()->Job->name) + ".hvj").toStdString();
    ASSERT_TRUE(SettleUntil([&] { return ReadAll(jobFile).find("DUPLEX=TUMBLE DUPLEX") != std::string::npos; }))
        << ReadAll(jobFile);
    const std::filesystem::path pdf = Root() / "short-edge.pdf";
    ASSERT_TRUE(CreatePdfFromRibbon(pdf)) << answers.Texts().join("\n").toStdString();
    EXPECT_EQ(PdfDuplex(pdf), "/DuplexFlipShortEdge");

    // Back to the long edge, and the PDF asks for it.
    DuplexMenu("Duplex");
    const std::filesystem::path longEdge = Root() / "long-edge.pdf";
    ASSERT_TRUE(CreatePdfFromRibbon(longEdge)) << answers.Texts().join("\n").toStdString();
    EXPECT_EQ(PdfDuplex(longEdge), "/DuplexFlipLongEdge");
    DuplexMenu("Tumble duplex");
    // The reopened job shows the short edge chosen, and its PDFs the same.
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
