// Multiple-Up Settings on a new job: a count typed that the sheet cannot
// hold goes back, and the dialog says so with what would fit.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"
#include "wizard/CIdentifyProject.h"

namespace {

using guitest::CommandScenarioTest;
using guitest::ControlName;

// Picks the first row whose caption starts with the text, so a paper name matches without the rest
// of its caption. A failed ASSERT leaves only this helper; the caller's later steps still run.
void MultiUpCountsChoose(QWidget& dialog, UINT id, const QString& text)
{
    auto* list = guitest::ChildAs<QComboBox>(dialog, ControlName(id));
    ASSERT_TRUE(list);
    const int row = list->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(row, 0) << text.toStdString();
    list->setFocus();
    list->setCurrentIndex(row);
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice by the user, so
    // it is emitted here.
    Q_EMIT list->activated(row);
    guitest::Settle();
}

TEST_F(CommandScenarioTest, ARowCountTheSheetCannotHoldGoesBackWithAWord)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    guitest::WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [](QWidget& dialog) {
        guitest::TypeInto(dialog, ControlName(CIdentifyProject::kWidth), "3.5");
        guitest::TypeInto(dialog, ControlName(CIdentifyProject::kHeight), "2");
        guitest::ClickOn(dialog, ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_CREATE_NEW_JOB));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));

    using M = CMultiUpSettings;
    QString rowsShown;
    QStringList told;
    bool shown = false;
    guitest::WhenShown(QString("dialog-%1").arg(M::IDD), [&](QWidget& dialog) {
        shown = true;
        guitest::Settle();
        // Sheet and orientation come before the count because the limit depends on them: upright
        // Letter is 11 inches high, while on its side 8.5 inches would hold only four 2-inch rows.
        MultiUpCountsChoose(dialog, M::kSize, "USLETTER");
        MultiUpCountsChoose(dialog, M::kOrientation, "Portrait");
        // Boxes answered up to here are skipped, so told holds only what the row count brings up.
        const qsizetype before = answers.Texts().size();
        // Ten cards of 2 inches down an 11-inch sheet: five fit.
        guitest::TypeInto(dialog, ControlName(M::kRows), "10");
        // Tab takes the focus out of the field, which ends the edit.
        QTest::keyClick(guitest::Child(dialog, ControlName(M::kRows)), Qt::Key_Tab);
        guitest::Settle(100);
        told = answers.Texts().mid(before);
        rowsShown = guitest::ChildAs<QLineEdit>(dialog, ControlName(M::kRows))->text();
        guitest::ClickOn(dialog, ControlName(IDCANCEL));
    });
    ASSERT_TRUE(PressRibbon(ID_MULTIUP_SETTINGS));
    // Without this wait, a dialog that never opened would leave rowsShown empty and pass the check
    // against "10".
    ASSERT_TRUE(guitest::SettleUntil([&] { return shown; }));
    guitest::Settle(100);
    EXPECT_NE(rowsShown, "10");
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_TRUE(told.front().startsWith("10 rows do not fit on the sheet (11")) << told.front().toStdString();
    EXPECT_TRUE(told.front().contains("at most 5 fit")) << told.front().toStdString();
    // The restored count is not fixed here; the message must name whatever the field shows.
    EXPECT_TRUE(told.front().endsWith(QStringLiteral("The count goes back to %1.").arg(rowsShown)))
        << told.front().toStdString();
}

}  // namespace
