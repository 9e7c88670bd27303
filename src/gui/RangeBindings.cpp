// Spin buttons, sliders, progress bars and tab controls.

#include <QProgressBar>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/BindingKinds.h"
#include "gui/QtText.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CSliderCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CTabCtrl.h"
#include "platform/ui/DialogDriver.h"

namespace gui {
namespace {

// Two arrow buttons; each click is one step offered to the dialog.
class SpinBinding : public ControlBinding {
public:
    // The buttons are children of box_, itself a child of `parent`, so Qt deletes the arrows with
    // the box. Up is a step of +1, down of -1.
    SpinBinding(CSpinButtonCtrl& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), box_(new QWidget(parent))
    {
        SetWidget(box_);
        auto* layout = new QVBoxLayout(box_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        AddArrow(layout, Qt::UpArrow, +1, QStringLiteral("up"));
        AddArrow(layout, Qt::DownArrow, -1, QStringLiteral("down"));
    }

private:
    void AddArrow(QBoxLayout* layout, Qt::ArrowType arrow, int delta, const QString& name)
    {
        auto* button = new QToolButton(box_);
        button->setArrowType(arrow);
        button->setObjectName(name);
        // While an arrow is held Qt repeats the clicked signal, so holding it offers a series of
        // single steps.
        button->setAutoRepeat(true);
        button->setFixedHeight(12);
        layout->addWidget(button);
        QObject::connect(button, &QToolButton::clicked, Guard(), [this, delta] {
            Act([id = Id(), delta](platform::DialogDriver& d) { d.Step(id, delta); });
        });
    }

    void RefreshContent(CWnd&) override {}

    QWidget* box_;
};

// Shows a slider control; its orientation is fixed at construction from the Vertical option, while
// range and position are read anew at each refresh.
class SliderBinding : public ControlBinding {
public:
    SliderBinding(CSliderCtrl& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner),
          slider_(new QSlider(control.HasOption(platform::ctl::Vertical) ? Qt::Vertical : Qt::Horizontal, parent))
    {
        SetWidget(slider_);
        QObject::connect(slider_, &QSlider::valueChanged, Guard(), [this](int position) {
            Act([id = Id(), position](platform::DialogDriver& d) { d.Slide(id, position); });
        });
    }

private:
    void RefreshContent(CWnd& control) override
    {
        auto& slider = static_cast<CSliderCtrl&>(control);
        // The range goes first because QSlider clamps a value to the range it has: on a fresh
        // slider of 0 to 99, position 150 of 0 to 200 would end at 99.
        slider_->setRange(slider.GetRangeMin(), slider.GetRangeMax());
        slider_->setValue(slider.GetPos());
    }

    QSlider* slider_;
};

// Display only: no signal is connected, so data goes from the control to the bar and never back.
class ProgressBinding : public ControlBinding {
public:
    ProgressBinding(CProgressCtrl& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), bar_(new QProgressBar(parent))
    {
        SetWidget(bar_);
        bar_->setTextVisible(false);
    }

private:
    void RefreshContent(CWnd& control) override
    {
        auto& progress = static_cast<CProgressCtrl&>(control);
        const auto [lower, upper] = progress.GetRange();
        // QProgressBar needs its minimum first, so bounds given as 100 and 0 become 0 to 100.
        bar_->setRange(std::min(lower, upper), std::max(lower, upper));
        bar_->setValue(progress.GetPos());
    }

    QProgressBar* bar_;
};

// Only the strip of tabs, no pages: a change of tab is passed on as a selection, and captions and
// the current tab come back through the refresh.
class TabBinding : public ControlBinding {
public:
    TabBinding(CTabCtrl& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), tabs_(new QTabBar(parent))
    {
        SetWidget(tabs_);
        QObject::connect(tabs_, &QTabBar::currentChanged, Guard(), [this](int index) {
            Act([id = Id(), index](platform::DialogDriver& d) { d.Select(id, index); });
        });
    }

private:
    void RefreshContent(CWnd& control) override
    {
        auto& tab = static_cast<CTabCtrl&>(control);
        // Tabs are added and removed at the end, then captions are corrected by index, so a bar
        // that already matches is left alone. With five tabs shown and three items, indexes 4 and
        // 3 go.
        while (tabs_->count() > tab.GetItemCount())
            tabs_->removeTab(tabs_->count() - 1);
        while (tabs_->count() < tab.GetItemCount())
            tabs_->addTab(QString());
        for (int i = 0; i < tab.GetItemCount(); ++i) {
            const QString text = ToQString(tab.GetItemText(i));
            if (tabs_->tabText(i) != text)
                tabs_->setTabText(i, text);
        }
        // Comes after the counts agree, since QTabBar ignores an index it has no tab for.
        if (tabs_->currentIndex() != tab.GetCurSel())
            tabs_->setCurrentIndex(tab.GetCurSel());
    }

    QTabBar* tabs_;
};

}  // namespace

// Picks the binding by the control's run-time type, which is what lets each RefreshContent cast
// statically; null for a control of another kind.
std::unique_ptr<ControlBinding> MakeRangeBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent)
{
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(&control))
        return std::make_unique<SpinBinding>(*spin, dialog, runner, parent);
    if (auto* slider = dynamic_cast<CSliderCtrl*>(&control))
        return std::make_unique<SliderBinding>(*slider, dialog, runner, parent);
    if (auto* progress = dynamic_cast<CProgressCtrl*>(&control))
        return std::make_unique<ProgressBinding>(*progress, dialog, runner, parent);
    if (auto* tab = dynamic_cast<CTabCtrl*>(&control))
        return std::make_unique<TabBinding>(*tab, dialog, runner, parent);
    return nullptr;
}

}  // namespace gui
