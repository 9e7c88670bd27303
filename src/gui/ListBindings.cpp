// Combo boxes, list boxes and check list boxes. The widgets never select on
// their own: a click becomes the object's choice, and the selection shown is
// always the object's.

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include "gui/BindingKinds.h"
#include "gui/QtText.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"

namespace gui {
namespace {

using platform::ControlKind;

class ComboBinding : public ControlBinding {
public:
    ComboBinding(CComboBox& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), combo_(new QComboBox(parent))
    {
        SetWidget(combo_);
        combo_->setEditable(control.HasEdit());
        combo_->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(combo_, qOverload<int>(&QComboBox::activated), Guard(), [this](int index) {
            Act([id = Id(), index](platform::DialogDriver& d) { d.Select(id, index); });
        });
        if (QLineEdit* edit = combo_->lineEdit()) {
            QObject::connect(edit, &QLineEdit::textEdited, Guard(), [this](const QString& text) {
                Act([id = Id(), typed = FromQString(text)](platform::DialogDriver& d) { d.Type(id, typed); });
            });
        }
    }

private:
    void RefreshContent(CWnd& control) override
    {
        auto& combo = static_cast<CComboBox&>(control);
        QLineEdit* edit = combo_->lineEdit();
        const QSignalBlocker quietEdit(edit);
        bool same = combo_->count() == combo.GetCount();
        for (int i = 0; same && i < combo.GetCount(); ++i)
            same = combo_->itemText(i) == ToQString(combo.GetLBText(i));
        if (!same) {
            combo_->clear();
            for (int i = 0; i < combo.GetCount(); ++i)
                combo_->addItem(ToQString(combo.GetLBText(i)));
        }
        if (combo_->currentIndex() != combo.GetCurSel())
            combo_->setCurrentIndex(combo.GetCurSel());
        if (edit) {
            const QString text = ToQString(combo.GetWindowText());
            if (edit->text() != text)
                edit->setText(text);
        }
    }

    QComboBox* combo_;
};

class ListBoxBinding : public ControlBinding {
public:
    ListBoxBinding(CListBox& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), list_(new QListWidget(parent)),
          checks_(control.Kind() == ControlKind::CheckListBox)
    {
        SetWidget(list_);
        list_->setSelectionMode(QAbstractItemView::NoSelection);
        QObject::connect(list_, &QListWidget::clicked, Guard(), [this](const QModelIndex& index) {
            Act([id = Id(), row = index.row()](platform::DialogDriver& d) { d.Select(id, row); });
        });
        QObject::connect(list_, &QListWidget::doubleClicked, Guard(), [this](const QModelIndex& index) {
            Act([id = Id(), row = index.row()](platform::DialogDriver& d) { d.DoubleClick(id, row); });
        });
        if (checks_) {
            QObject::connect(list_, &QListWidget::itemChanged, Guard(), [this](QListWidgetItem* item) {
                const bool checked = item->checkState() == Qt::Checked;
                Act([id = Id(), row = list_->row(item), checked](platform::DialogDriver& d) {
                    d.SetListCheck(id, row, checked);
                });
            });
        }
        list_->installEventFilter(&keys_);
        keys_.onKey = [this](int key) { return StepSelection(key); };
    }

private:
    // Arrow keys move a single selection, as on the real control.
    struct KeyFilter : QObject {
        std::function<bool(int)> onKey;
        bool eventFilter(QObject*, QEvent* event) override
        {
            return event->type() == QEvent::KeyPress && onKey(static_cast<QKeyEvent*>(event)->key());
        }
    };

    bool StepSelection(int key)
    {
        auto* list = dynamic_cast<CListBox*>(Control());
        if (!list || list->IsMultiple() || (key != Qt::Key_Up && key != Qt::Key_Down))
            return false;
        const int next = list->GetCurSel() + (key == Qt::Key_Up ? -1 : 1);
        if (next >= 0 && next < list->GetCount())
            Act([id = Id(), next](platform::DialogDriver& d) { d.Select(id, next); });
        return true;
    }

    void RefreshContent(CWnd& control) override
    {
        auto& list = static_cast<CListBox&>(control);
        bool same = list_->count() == list.GetCount();
        for (int i = 0; same && i < list.GetCount(); ++i)
            same = list_->item(i)->text() == ToQString(list.GetText(i));
        if (!same) {
            list_->clear();
            for (int i = 0; i < list.GetCount(); ++i)
                list_->addItem(ToQString(list.GetText(i)));
        }
        for (int i = 0; i < list.GetCount(); ++i) {
            QListWidgetItem* item = list_->item(i);
            const bool selected = list.IsMultiple() ? list.GetSel(i) > 0 : list.GetCurSel() == i;
            if (item->isSelected() != selected)
                item->setSelected(selected);
            if (checks_) {
                const auto state = static_cast<CCheckListBox&>(list).GetCheck(i) ? Qt::Checked : Qt::Unchecked;
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                if (item->checkState() != state)
                    item->setCheckState(state);
            }
        }
    }

    QListWidget* list_;
    bool checks_;
    KeyFilter keys_;
};

}  // namespace

std::unique_ptr<ControlBinding> MakeListBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent)
{
    if (auto* combo = dynamic_cast<CComboBox*>(&control))
        return std::make_unique<ComboBinding>(*combo, dialog, runner, parent);
    if (auto* list = dynamic_cast<CListBox*>(&control))
        return std::make_unique<ListBoxBinding>(*list, dialog, runner, parent);
    return nullptr;
}

}  // namespace gui
