// Home > New Job: New Project Settings says that its size is one page of the
// job, not the sheet, and the orientation waits for the whole size.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/FrameCommandIds.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "wizard/CIdentifyProject.h"

namespace {

using guitest::CommandScenarioTest;
using guitest::ControlName;
using P = CIdentifyProject;

// The texts of the dialog's shown captions: labels and group boxes.
QStringList NewProjectCaptions(QWidget& dialog)
{
    QStringList captions;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible())
            captions << label->text();
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
        if (box->isVisible())
            captions << box->title();
    return captions;
}

TEST_F(CommandScenarioTest, NewProjectSettingsSaysItsSizeIsOnePageAndTurnsOnTheWholeSize)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    QStringList captions;
    QStringList orientations;  // after each key and each box left
    guitest::WhenShown(QString("dialog-%1").arg(P::IDD), [&](QWidget& dialog) {
        guitest::Settle();
        captions = NewProjectCaptions(dialog);
        auto* width = guitest::ChildAs<QLineEdit>(dialog, ControlName(P::kWidth));
        auto* height = guitest::ChildAs<QLineEdit>(dialog, ControlName(P::kHeight));
        auto* portrait = guitest::ChildAs<QRadioButton>(dialog, ControlName(P::kPortrait));
        const auto shown = [&] { orientations << (portrait->isChecked() ? "Portrait" : "Landscape"); };
        // A width of 11 typed key by key over the 11 x 8.5 it starts with:
        // the 1 on the way is no width to turn the page for.
        width->setFocus();
        width->selectAll();
        for (const QString key : {"1", "1"}) {
            QTest::keyClicks(width, key);
            guitest::Settle();
            shown();
        }
        QTest::keyClick(width, Qt::Key_Tab);
        guitest::Settle();
        shown();
        // A tall card, side by side.
        guitest::TypeInto(dialog, ControlName(P::kWidth), "4");
        guitest::TypeInto(dialog, ControlName(P::kHeight), "6");
        QTest::keyClick(height, Qt::Key_Tab);
        guitest::Settle();
        shown();
        guitest::ClickOn(dialog, ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_CREATE_NEW_JOB));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
    EXPECT_TRUE(captions.contains("Page size: one card, label, envelope or letter page")) << captions.join("\n").toStdString();
    EXPECT_TRUE(captions.contains("The sheet the pages are printed on is set in Page Layout > Multiple-Up."))
        << captions.join("\n").toStdString();
    EXPECT_TRUE(captions.contains("The orientation follows Width and Height once you leave either box."))
        << captions.join("\n").toStdString();
    EXPECT_EQ(orientations.join(" ").toStdString(), "Landscape Landscape Landscape Portrait");
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();
}

}  // namespace
