// List controls in report view and tree controls. Rows, items and the
// selection shown are the object's; clicks, double clicks, right clicks,
// column clicks, keys and expanding become the object's user actions.

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "gui/BindingKinds.h"
#include "gui/QtInput.h"
#include "gui/QtText.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/DialogDriver.h"

namespace gui {
namespace {

// Keys go to the object, which reports them; the widget moves nothing itself.
struct KeyForwarder : QObject {
    // Receives the virtual key code of a key press that has one; it must be set before the filter
    // is installed, as calling an empty std::function throws.
    std::function<void(UINT)> onKey;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_Return
            || key == Qt::Key_Enter)
            return false;  // the dialog's keys
        // A key without a virtual key code is not reported, but it is swallowed all the same, so
        // the view's own key handling never sees it.
        if (auto code = VirtualKeyOf(key))
            onKey(*code);
        return true;
    }
};

// A list row's own text colour (a black row keeps the style's colour).
void ShowRowTextColour(const CListCtrl& list, int row, int columns, QTreeWidgetItem& item)
{
    const COLORREF colour = list.GetItemTextColor(row);
    // An empty brush makes the item fall back to the palette's text colour, which is how black
    // follows the style.
    const QBrush brush = colour == RGB(0, 0, 0)
        ? QBrush()
        : QBrush(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    for (int c = 0; c < columns; ++c) {
        if (item.foreground(c) != brush)
            item.setForeground(c, brush);
    }
}

// Mirrors a list control in a tree widget whose top-level items are the rows, so an item's
// top-level index is the control's row number. Input leaves through Act and ActOnControl as rows,
// columns and keys; RefreshContent copies the control's state back in.
class ListViewBinding : public ControlBinding {
public:
    ListViewBinding(CListCtrl& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), view_(new QTreeWidget(parent))
    {
        SetWidget(view_);
        view_->setRootIsDecorated(false);
        // With this mode a click does not change the widget's selection by itself; the click
        // handler passes it to the control instead.
        view_->setSelectionMode(QAbstractItemView::NoSelection);
        view_->setContextMenuPolicy(Qt::CustomContextMenu);
        view_->header()->setSectionsClickable(true);
        QObject::connect(view_, &QTreeWidget::itemClicked, Guard(), [this](QTreeWidgetItem* item, int column) {
            // The row is worked out here and captured by value, so the action holds no pointer to
            // an item that a refresh may delete.
            const int row = view_->indexOfTopLevelItem(item);
            const bool extend = (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
            ActOnControl([row, column, extend](CWnd& c) { static_cast<CListCtrl&>(c).UserClick(row, column, extend); });
        });
        QObject::connect(view_, &QTreeWidget::itemDoubleClicked, Guard(), [this](QTreeWidgetItem* item, int column) {
            const int row = view_->indexOfTopLevelItem(item);
            ActOnControl([row, column](CWnd& c) { static_cast<CListCtrl&>(c).UserDoubleClick(row, column); });
        });
        QObject::connect(view_, &QWidget::customContextMenuRequested, Guard(), [this](const QPoint& at) {
            // A right click beside the rows is reported too, as row -1 and column 0.
            const QModelIndex index = view_->indexAt(at);
            const int row = index.isValid() ? index.row() : -1;
            const int column = index.isValid() ? index.column() : 0;
            ActOnControl([row, column](CWnd& c) { static_cast<CListCtrl&>(c).UserRightClick(row, column); });
        });
        QObject::connect(view_->header(), &QHeaderView::sectionClicked, Guard(), [this](int column) {
            // Header clicks go to the dialog driver with the control's id, unlike row clicks,
            // which call the control itself.
            Act([id = Id(), column](platform::DialogDriver& d) { d.ClickColumn(id, column); });
        });
        QObject::connect(view_, &QTreeWidget::itemChanged, Guard(), [this](QTreeWidgetItem* item, int) {
            const int row = view_->indexOfTopLevelItem(item);
            const bool checked = item->checkState(0) == Qt::Checked;
            ActOnControl([row, checked](CWnd& c) { static_cast<CListCtrl&>(c).SetCheck(row, checked); });
        });
        keys_.onKey = [this](UINT key) {
            ActOnControl([key](CWnd& c) { static_cast<CListCtrl&>(c).UserKeyDown(key); });
        };
        // An event filter runs before the view's own key handling, so the arrow keys reach the
        // control without moving the view's current item.
        view_->installEventFilter(&keys_);
    }

private:
    void RefreshContent(CWnd& control) override
    {
        auto& list = static_cast<CListCtrl&>(control);
        // A control without columns still gets one here, so that its item texts have a place to
        // show; the header is then hidden.
        const int columns = std::max(1, list.GetColumnCount());
        QStringList headings;
        for (int c = 0; c < list.GetColumnCount(); ++c)
            headings << ToQString(list.GetColumn(c)->heading);
        if (view_->columnCount() != columns)
            view_->setColumnCount(columns);
        view_->setHeaderHidden(list.GetColumnCount() == 0);
        // This compares the first heading alone and then replaces the whole set; a difference in a
        // later heading is caught column by column in the loop below.
        if (!headings.isEmpty() && view_->headerItem()->text(0) != headings.front())
            view_->setHeaderLabels(headings);
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            // A width of zero or less leaves the width the view has.
            if (list.GetColumnWidth(c) > 0 && view_->columnWidth(c) != list.GetColumnWidth(c))
                view_->setColumnWidth(c, list.GetColumnWidth(c));
            if (view_->headerItem()->text(c) != headings[c])
                view_->headerItem()->setText(c, headings[c]);
        }
        // Items are reused by row number, with the surplus cut from the end: going from five rows
        // to three removes rows 4 and 3. takeTopLevelItem hands the item to the caller, hence the
        // delete.
        while (view_->topLevelItemCount() > list.GetItemCount())
            delete view_->takeTopLevelItem(view_->topLevelItemCount() - 1);
        while (view_->topLevelItemCount() < list.GetItemCount())
            view_->addTopLevelItem(new QTreeWidgetItem);
        const bool checks = (list.GetExtendedStyle() & LVS_EX_CHECKBOXES) != 0;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            QTreeWidgetItem* item = view_->topLevelItem(row);
            for (int c = 0; c < columns; ++c) {
                const QString text = ToQString(list.GetItemText(row, c));
                if (item->text(c) != text)
                    item->setText(c, text);
            }
            ShowRowTextColour(list, row, columns, *item);
            const bool selected = list.GetItemState(row, LVIS_SELECTED) != 0;
            if (item->isSelected() != selected)
                item->setSelected(selected);
            if (checks) {
                const auto state = list.GetCheck(row) ? Qt::Checked : Qt::Unchecked;
                // An item without check data also reports Unchecked, so comparing states alone
                // would leave an unchecked row without a box. The null test makes sure the state
                // is written once, which is what makes the box appear.
                if (item->data(0, Qt::CheckStateRole).isNull() || item->checkState(0) != state)
                    item->setCheckState(0, state);
            }
        }
    }

    QTreeWidget* view_;
    KeyForwarder keys_;
};

// Mirrors a tree control. Every node carries the handle of its tree item, and user actions name
// that handle, so they do not depend on widget items that a rebuild replaces.
class TreeBinding : public ControlBinding {
public:
    TreeBinding(CTreeCtrl& control, CDialog& dialog, const ActionRunner& runner, QWidget* parent)
        : ControlBinding(control, dialog, runner), view_(new QTreeWidget(parent))
    {
        SetWidget(view_);
        view_->setHeaderHidden(true);
        view_->setSelectionMode(QAbstractItemView::NoSelection);
        QObject::connect(view_, &QTreeWidget::itemClicked, Guard(), [this](QTreeWidgetItem* item, int) {
            Act([id = Id(), handle = HandleOf(item)](platform::DialogDriver& d) { d.SelectTreeItem(id, handle); });
        });
        QObject::connect(view_, &QTreeWidget::itemDoubleClicked, Guard(), [this](QTreeWidgetItem* item, int) {
            ActOnControl([handle = HandleOf(item)](CWnd& c) { static_cast<CTreeCtrl&>(c).UserDoubleClick(handle); });
        });
        // Expanding and collapsing send the same toggle; the direction is not passed on, so the
        // control works from its own expand state.
        const auto toggle = [this](QTreeWidgetItem* item) {
            ActOnControl([handle = HandleOf(item)](CWnd& c) { static_cast<CTreeCtrl&>(c).UserToggle(handle); });
        };
        QObject::connect(view_, &QTreeWidget::itemExpanded, Guard(), toggle);
        QObject::connect(view_, &QTreeWidget::itemCollapsed, Guard(), toggle);
        keys_.onKey = [this](UINT key) {
            ActOnControl([key](CWnd& c) { static_cast<CTreeCtrl&>(c).UserKeyDown(key); });
        };
        view_->installEventFilter(&keys_);
    }

private:
    // Reads back the handle that Build stored under the same role; the two must keep using the
    // same role and type.
    static HTREEITEM HandleOf(const QTreeWidgetItem* item)
    {
        return static_cast<HTREEITEM>(item->data(0, Qt::UserRole).toULongLong());
    }

    // The items in display order with their depth, text and expand state;
    // the widget is rebuilt when this changes.
    static void Describe(const CTreeCtrl& tree, HTREEITEM first, int depth, QStringList& out)
    {
        // Walks siblings in a loop and children by recursion, parents first. A root with handle 5
        // and text A, expanded, with a closed child 6 named B gives "0:5:1:A" and "1:6:0:B". The
        // depth tells a child from a following sibling, which would otherwise give the same list.
        for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
            // The text is filled in last, so a "%1" inside an item's text is not taken for a
            // placeholder.
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(depth)
                       .arg(static_cast<qulonglong>(item))
                       .arg(tree.GetItemState(item, TVIS_EXPANDED) ? 1 : 0)
                       .arg(ToQString(tree.GetItemText(item)));
            Describe(tree, tree.GetChildItem(item), depth + 1, out);
        }
    }

    void Build(const CTreeCtrl& tree, HTREEITEM first, QTreeWidgetItem* parent)
    {
        for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
            // Both constructors add the node to the widget at once, at the top level when there is
            // no parent. The setExpanded call below needs this, as it has no effect on an item
            // outside a tree widget.
            auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(view_);
            node->setText(0, ToQString(tree.GetItemText(item)));
            node->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(item));
            Build(tree, tree.GetChildItem(item), node);
            node->setExpanded(tree.GetItemState(item, TVIS_EXPANDED) != 0);
        }
    }

    void RefreshContent(CWnd& control) override
    {
        auto& tree = static_cast<CTreeCtrl&>(control);
        QStringList shape;
        Describe(tree, tree.GetRootItem(), 0, shape);
        // Any difference in order, depth, handle, expand state or text rebuilds the whole widget
        // and deletes its old items. The selection is not part of the description, so a change of
        // selection alone does not cause a rebuild.
        if (shape != shape_) {
            view_->clear();
            Build(tree, tree.GetRootItem(), nullptr);
            shape_ = shape;
        }
        for (QTreeWidgetItemIterator it(view_); *it; ++it) {
            const bool selected = HandleOf(*it) == tree.GetSelectedItem();
            if ((*it)->isSelected() != selected)
                (*it)->setSelected(selected);
        }
    }

    QTreeWidget* view_;
    KeyForwarder keys_;
    // The description the widget was last built from; it starts empty, which matches the widget
    // before its first build.
    QStringList shape_;
};

}  // namespace

// Picks the binding by the control's run-time type and hands its ownership to the caller. The
// result is null for a control that is neither a list nor a tree, so the caller has to test it.
std::unique_ptr<ControlBinding> MakeItemViewBinding(CWnd& control, CDialog& dialog, const ActionRunner& runner,
    QWidget* parent)
{
    if (auto* list = dynamic_cast<CListCtrl*>(&control))
        return std::make_unique<ListViewBinding>(*list, dialog, runner, parent);
    if (auto* tree = dynamic_cast<CTreeCtrl*>(&control))
        return std::make_unique<TreeBinding>(*tree, dialog, runner, parent);
    return nullptr;
}

}  // namespace gui
