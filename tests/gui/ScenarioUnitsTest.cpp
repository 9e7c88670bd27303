// The Position boxes and the position panes of the status bar speak the one
// unit chosen in Options: for a selected object, while it is dragged, and
// for the pointer.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioRepaint.h"
#include "app/CGridPreferencePage.h"
#include "app/FrameCommandIds.h"
#include "gui/ControlPanel.h"
#include "gui/MainWindow.h"
#include "gui/SheetWidget.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

class ScenarioUnits : public guitest::RepaintScenarioTest {
protected:
    // The user picks `unit` as the form unit on the Options sheet.
    void ChooseFormUnit(const QString& unit)
    {
        bool chosen = false;
        guitest::WhenShown(QStringLiteral("sheet"), [&](QWidget& w) {
            auto& sheet = static_cast<gui::SheetWidget&>(w);
            QTabBar& tabs = sheet.Tabs();
            const QString name = guitest::ControlName(CGridPreferencePage::kFormUnit);
            for (int i = 0; i < tabs.count() && !chosen; ++i) {
                QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(i).center());
                guitest::Settle();
                if (auto* combo = sheet.ActivePanel()->findChild<QComboBox*>(name)) {
                    // As a pick from the list: the page hears of it.
                    const int index = combo->findText(unit);
                    combo->setCurrentIndex(index);
                    Q_EMIT combo->activated(index);
                    chosen = combo->currentText() == unit;
                }
            }
            guitest::ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(IDOK));
        });
        ASSERT_TRUE(PressRibbon(ID_PREFERENCES));
        guitest::Settle(100);
        ASSERT_TRUE(chosen) << "Options offers the form unit " << unit.toStdString();
    }
    // The four Position boxes and the two position panes, as numbers.
    std::vector<double> Shown(QStringList& texts)
    {
        texts.clear();
        for (UINT id : {ID_FORMAT_X, ID_FORMAT_Y, ID_FORMAT_WIDTH, ID_FORMAT_HEIGHT})
            texts << Window().RibbonEdit(id)->text();
        const QString position = Window().StatusPane(ID_PANE_X)->text();
        const QString size = Window().StatusPane(ID_PANE_Y)->text();
        texts << position.section(", ", 0, 0) << position.section(", ", 1, 1) << size.section(" x ", 0, 0)
              << size.section(" x ", 1, 1);
        std::vector<double> values;
        for (const QString& text : texts) {
            bool ok = false;
            values.push_back(text.toDouble(&ok));
            if (!ok)
                values.back() = -1;
        }
        return values;
    }
};

TEST_F(ScenarioUnits, PositionBoxesAndStatusBarFollowTheFormUnitOfOptions)
{
    recordCount_ = 20;
    ASSERT_TRUE(StartProgram({ExampleJob()}));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    Command(guitest::kZoom100);
    guitest::Settle(100);
    struct Unit {
        const char* name;
        double dotsPer;
    };
    const Unit units[] = {{"Centimeters", 300 / 2.54}, {"Dots", 1}, {"Inches", 300}};
    for (const Unit& unit : units) {
        SCOPED_TRACE(unit.name);
        ChooseFormUnit(unit.name);
        CDravikDoc& doc = *Document();
        const CFormBox& frame = *doc.ListOf<CFormBox>().GetHead();
        // The box in dots, as the model keeps it.
        const auto model = [&] {
            const double x = ResolveValueUnit(doc, frame.x) / 1000.0, y = ResolveValueUnit(doc, frame.y) / 1000.0;
            const double w = ResolveValueUnit(doc, frame.width) / 1000.0, h = ResolveValueUnit(doc, frame.height) / 1000.0;
            return std::vector<double>{x, y, w, h, x, y, w, h};
        };
        const RECT r = frame.displayRect;
        const QRect pixels = guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom);
        Click(pixels.bottomRight() + QPoint(40, 40));  // off the card: nothing selected
        const QPoint from(pixels.left() + pixels.width() / 3, pixels.top());
        Click(from);
        ASSERT_EQ(View()->selectedObject, &frame);
        QStringList texts;
        std::vector<double> values = Shown(texts);
        std::vector<double> dots = model();
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], dots[i] / unit.dotsPer, 0.006) << "box " << i << " shows " << texts.join(" / ").toStdString();

        // Dragged, the boxes follow in the same unit.
        // Back and forth, so that the card's frame stays on the page.
        const int step = &unit == &units[1] ? -8 : 8;
        Drag(from, from + QPoint(step, step));
        ASSERT_NE(frame.displayRect.left, r.left) << "the box moved";
        values = Shown(texts);
        dots = model();
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], dots[i] / unit.dotsPer, 0.006) << "after the drag " << i << " shows " << texts.join(" / ").toStdString();

        // The pointer over the page, in the same unit.
        QTest::mouseMove(ViewWidget(), pixels.center());
        guitest::Settle();
        const double x = Window().StatusPane(ID_PANE_X)->text().toDouble();
        EXPECT_NEAR(x, (r.left + r.right) / 2.0 / unit.dotsPer, 6 / unit.dotsPer)
            << Window().StatusPane(ID_PANE_X)->text().toStdString();
    }
    CloseProgram();
}

}  // namespace
