// Combo boxes, list boxes and check list boxes. The widgets never select on
// their own: a click becomes the object's choice, and the selection shown is
// always the object's.

#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include "app/CEditableListBox.h"
#include "gui/BindingKinds.h"
#include "gui/QtText.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"

namespace gui {
namespace {

using platform::ControlKind;

// Mirrors a combo box. A choice or typed text goes to the dialog driver by control id, and
// RefreshContent writes the control's items, selection and text back.
class ComboBinding : public ControlBinding {
public:
    ComboBinding(CComboBox& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), combo_(new QComboBox(parent))
    {
        SetWidget(combo_);
        combo_->setEditable(control.HasEdit());
        // Without this, Enter in an editable combo would add the typed text to the widget's items,
        // which must match the control's.
        combo_->setInsertPolicy(QComboBox::NoInsert);
        // activated is emitted for a user's choice and not for setCurrentIndex, so the refresh
        // below does not come back as a selection.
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
        // The edit is null for a combo without one, which QSignalBlocker accepts.
        const QSignalBlocker quietEdit(edit);
        // The items are compared first and replaced only on a difference, as clearing them would
        // also reset the current index.
        bool same = combo_->count() == combo.GetCount();
        for (int i = 0; same && i < combo.GetCount(); ++i)
            same = combo_->itemText(i) == ToQString(combo.GetLBText(i));
        if (!same) {
            combo_->clear();
            for (int i = 0; i < combo.GetCount(); ++i)
                combo_->addItem(ToQString(combo.GetLBText(i)));
        }
        // This has to follow the filling, since adding the first item to a non-editable combo
        // makes it current. It also has to come before the text below: in an editable combo a new
        // index writes that item's text into the edit, and the control's window text must win.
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

// Mirrors a list box, with two optional parts: check boxes when the control's kind asks for them,
// and a line edit over an item when the control is a CEditableListBox. The second part keeps
// editor_ null for other list boxes, and the refresh relies on that.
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
            // An editable list box gets its own double click handler called as well, after the
            // driver's double click. That handler takes a point, so the middle of the row stands
            // in for the mouse position.
            Act([id = Id(), row = index.row()](platform::DialogDriver& d) {
                d.DoubleClick(id, row);
                if (auto* editable = dynamic_cast<CEditableListBox*>(&d.Control(id)))
                    editable->OnLButtonDblClk(0, CentreOfItem(*editable, row));
            });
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
        if (dynamic_cast<CEditableListBox*>(&control))
            BindInPlaceEdit();
    }

private:
    // Arrow keys move a single selection, as on the real control.
    struct KeyFilter : QObject {
        std::function<bool(int)> onKey;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // A press that onKey handles is swallowed; other keys go on to the list widget.
            return event->type() == QEvent::KeyPress && onKey(static_cast<QKeyEvent*>(event)->key());
        }
    };
    // Any event of a watched widget; true swallows it.
    struct EventFilter : QObject {
        std::function<bool(QObject*, QEvent*)> onEvent;
        bool eventFilter(QObject* watched, QEvent* event) override { return onEvent(watched, event); }
    };

    // A point inside item `row` in the list box's own coordinates.
    static CPoint CentreOfItem(const CEditableListBox& list, int row)
    {
        // The point is the middle of the control's own rectangle, not the widget's: left 0, right
        // 100, top 20 and bottom 36 give (50, 28).
        const CRect area = list.GetItemRect(row);
        return CPoint((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    }

    // The editable list box: mouse, Insert, scrolling and resizing reach the
    // list box's handlers, and its edit shows as a line edit over the item.
    void BindInPlaceEdit()
    {
        // As a child of the viewport the editor shares its coordinates with visualItemRect and is
        // clipped to the list's visible area.
        editor_ = new QLineEdit(list_->viewport());
        editor_->setObjectName(QStringLiteral("control-%1-edit").arg(Id()));
        editor_->hide();
        QObject::connect(editor_, &QLineEdit::textEdited, Guard(), [this](const QString& text) {
            // The state is tested inside the action, since the edit may have ended by the time the
            // action runs.
            OnEditable([typed = FromQString(text)](CEditableListBox& list) {
                if (list.IsEditing())
                    list.Edit().UserType(typed);
            });
        });
        editorEvents_.onEvent = [this](QObject*, QEvent* event) { return EditorEvent(event); };
        editor_->installEventFilter(&editorEvents_);
        listEvents_.onEvent = [this](QObject* watched, QEvent* event) { return ListEvent(watched, event); };
        // Qt calls the filter installed last first, so ListEvent sees the list's events before
        // keys_ does and must return false for the key presses StepSelection handles. The viewport
        // is watched too, because mouse events arrive there and not at the list.
        list_->installEventFilter(&listEvents_);
        list_->viewport()->installEventFilter(&listEvents_);
        for (QScrollBar* bar : {list_->verticalScrollBar(), list_->horizontalScrollBar()}) {
            const UINT message = bar == list_->verticalScrollBar() ? WM_VSCROLL : WM_HSCROLL;
            QObject::connect(bar, &QScrollBar::valueChanged, Guard(), [this, message](int) {
                // Scrolling is passed on only during an edit, and as a bare message: the scroll
                // position is not sent along.
                if (Editing())
                    OnEditable([message](CEditableListBox& list) { list.SendMessage(message, SB_THUMBPOSITION); });
            });
        }
    }

    bool Editing() const
    {
        // A null control makes the cast null too, so a missing control counts as not editing.
        const auto* list = dynamic_cast<const CEditableListBox*>(Control());
        return list && list->IsEditing();
    }

    // A user action on the editable list box itself, the focus left where it is.
    void OnEditable(const std::function<void(CEditableListBox&)>& action)
    {
        // The action looks the list box up again by handle when it runs, and does nothing if the
        // handle no longer leads to an editable list box. The std::function is captured as a copy,
        // so it outlives the caller's temporary.
        Act([handle = Handle(), action](platform::DialogDriver&) {
            if (auto* list = dynamic_cast<CEditableListBox*>(CWnd::FromHandle(handle)))
                action(*list);
        });
    }

    bool ListEvent(QObject* watched, QEvent* event)
    {
        if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            // The mouse position is in viewport coordinates, as indexAt expects; beside the items
            // the row is -1 and nothing is sent. The event still goes on to Qt.
            const int row = list_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
            if (row >= 0)
                OnEditable([row](CEditableListBox& list) { list.OnRButtonUp(0, CentreOfItem(list, row)); });
            return false;
        }
        if (watched == list_ && event->type() == QEvent::KeyRelease
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
            // The control acts on the release of Insert, so the release is what is forwarded, and
            // it is swallowed here.
            OnEditable([](CEditableListBox& list) { list.SendMessage(WM_KEYUP, VK_INSERT); });
            return true;
        }
        if (watched == list_ && event->type() == QEvent::Resize && Editing()) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            OnEditable([size](CEditableListBox& list) { list.OnSize(0, size.width(), size.height()); });
        }
        return false;
    }

    // Enter and Esc end the edit on their release; their presses must not
    // reach the dialog, where they would press its default or Cancel button.
    bool EditorEvent(QEvent* event)
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        UINT virtualKey = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            virtualKey = VK_RETURN;
        else if (key->key() == Qt::Key_Escape)
            virtualKey = VK_ESCAPE;
        // Keys other than Enter and Esc are left to the line edit as normal typing.
        if (virtualKey == 0)
            return false;
        // A held key can produce repeated releases; those are skipped, so the edit ends when the
        // key is really let go. Presses and repeats are still swallowed by the return below.
        if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
            OnEditable([virtualKey](CEditableListBox& list) {
                if (list.IsEditing())
                    list.Edit().SendMessage(WM_KEYUP, virtualKey);
            });
        return true;
    }

    // Brings the line edit in step with the control's edit: hidden when there is no edit or its
    // row has no item in the widget, otherwise placed over the item with the control's text.
    void ShowInPlaceEdit(CEditableListBox& list)
    {
        if (!list.IsEditing() || !list_->item(list.EditIndex())) {
            if (!editor_->isHidden()) {
                // Read before hiding, because hiding a widget takes its focus away. The list gets
                // the focus only if the editor had it, so a focus the user has moved elsewhere
                // stays put.
                const bool hadFocus = editor_->hasFocus();
                editor_->hide();
                if (hadFocus)
                    list_->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
        // The focus handler of the host knows the line edit as the edit window.
        editor_->setProperty("torvanisHandle", QVariant::fromValue<qulonglong>(list.Edit().GetSafeHwnd()));
        // The editor reaches two pixels beyond the item above and below: an item at top 20 with
        // height 16 gives an editor at top 18 with height 20.
        editor_->setGeometry(list_->visualItemRect(list_->item(list.EditIndex())).adjusted(0, -2, 0, 2));
        const QString text = ToQString(list.EditText());
        // setText moves the cursor to the end, so an equal text is left alone to keep the user's
        // place while typing.
        if (editor_->text() != text)
            editor_->setText(text);
        // Font, selection and focus are set just when the edit opens; doing it on later refreshes
        // would select the text again under the user's typing. isHidden tells whether the editor
        // itself was hidden, even while its parent is not on screen.
        if (editor_->isHidden()) {
            editor_->setFont(list_->font());
            editor_->show();
            editor_->selectAll();
            editor_->setFocus(Qt::OtherFocusReason);
        }
    }

    // Returns true when the key is used up. At the ends it is used up without a selection: Up on
    // row 0 gives -1, which is out of range. With nothing selected, a current selection of -1,
    // Down picks row 0. Multiple-selection lists leave the key to the widget.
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
            // GetSel can also return a negative error value, so only a positive result counts as
            // selected.
            const bool selected = list.IsMultiple() ? list.GetSel(i) > 0 : list.GetCurSel() == i;
            if (item->isSelected() != selected) {
                // Through the selection model: the list takes no selection
                // of its own from the user (the program's list decides), and
                // an item refuses to be selected in such a list.
                list_->selectionModel()->select(list_->model()->index(i, 0),
                                                selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
                // The entry the program selects comes into sight, as the
                // list's own selection would bring it.
                if (selected && !list.IsMultiple())
                    ScrollToRow(i);
            }
            if (checks_) {
                const auto state = static_cast<CCheckListBox&>(list).GetCheck(i) ? Qt::Checked : Qt::Unchecked;
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                if (item->checkState() != state)
                    item->setCheckState(state);
            }
        }
        // editor_ is set just for a CEditableListBox, which makes the cast below valid. The
        // blocker keeps the texts written here from being reported as changes.
        if (editor_) {
            const QSignalBlocker quietEditor(editor_);
            ShowInPlaceEdit(static_cast<CEditableListBox&>(list));
        }
    }

    // Now, and once more when the list has its size: a list not yet shown
    // has no rows laid out to scroll to.
    void ScrollToRow(int row)
    {
        list_->scrollToItem(list_->item(row));
        // The list may have become shorter before the timer fires, hence the row test. The lambda
        // holds the widget and not the binding, and the widget is also the timer's context, so the
        // call is dropped once the widget is deleted.
        QTimer::singleShot(0, list_, [list = list_, row] {
            if (row < list->count())
                list->scrollToItem(list->item(row));
        });
    }

    QListWidget* list_;
    bool checks_;
    KeyFilter keys_;
    // Owned by the list's viewport as its Qt parent; stays null unless the control is an editable
    // list box.
    QLineEdit* editor_ = nullptr;
    EventFilter editorEvents_;
    EventFilter listEvents_;
};

}  // namespace

// Check list boxes and editable list boxes take the CListBox branch, and the binding's constructor
// tells them apart. The caller owns the result and has to expect null for other controls.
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
