/*
 * Shows a job window's entry array as a tree, with items_ and shown_ running parallel to that
 * array. Refresh compares the array with the copy kept from the last build: if they match, only
 * fonts and the current item are updated, otherwise the tree is built anew. A click runs the
 * navigation through the runner, and a rebuild asked for meanwhile waits for the event loop,
 * because it would delete the clicked item.
 */
#include "gui/JobTreeWidget.h"

#include <QHeaderView>
#include <QTimer>

#include "gui/QtText.h"
#include "job/JobTreeSelection.h"
#include "data/JobWindowState.h"

namespace gui {
namespace {

constexpr int kJobTreeEntryRole = Qt::UserRole + 1;

// The state fields are left out on purpose of the comparison: a change in them needs new fonts
// through ShowStates, not a rebuild.
bool SameJobTreeEntry(const JobTreeDataCommandLine& a, const JobTreeDataCommandLine& b)
{
    return a.position == b.position && a.formNumber == b.formNumber && a.jobSetIndex == b.jobSetIndex
        && a.marker == b.marker && a.Name() == b.Name();
}

bool IsJobTreeBlockStart(const JobTreeDataCommandLine& entry)
{
    return entry.IsHeader() || entry.IsAdditionalPagesHeader();
}

}  // namespace

JobTreeWidget::JobTreeWidget(JobWindowState& window, ActionRunner runner, QWidget* parent)
    : QTreeWidget(parent), window_(window), runner_(std::move(runner))
{
    setObjectName(QStringLiteral("job-tree"));
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(true);
    QObject::connect(this, &QTreeWidget::itemClicked, this,
                     [this](QTreeWidgetItem* item, int) { OnItemClicked(item); });
    Refresh();
}

void JobTreeWidget::Refresh()
{
    const OCArray<JobTreeDataCommandLine>& tree = window_.tree;
    // A pending refresh forces a rebuild even when the entries compare equal.
    bool same = !window_.refreshPending && static_cast<size_t>(tree.GetSize()) == shown_.size();
    for (int i = 0; same && i < tree.GetSize(); ++i)
        same = SameJobTreeEntry(tree[i], shown_[static_cast<size_t>(i)]);
    if (same) {
        ShowStates();
        return;
    }
    // The items of a click are still in use while it is handled.
    if (clicking_) {
        QTimer::singleShot(0, this, [this] { Refresh(); });
        return;
    }
    // Cleared only here, so that a call postponed during a click still finds the flag set.
    window_.refreshPending = false;
    Rebuild();
}

QTreeWidgetItem* JobTreeWidget::ItemOfEntry(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < items_.size() ? items_[static_cast<size_t>(index)] : nullptr;
}

void JobTreeWidget::Rebuild()
{
    clear();
    shown_.clear();
    items_.clear();
    // The header that following entries go under. Header, form, form, header, form gives two
    // top-level items with two children and one; entries before the first header stand at the top
    // level themselves.
    QTreeWidgetItem* block = nullptr;
    for (int i = 0; i < window_.tree.GetSize(); ++i) {
        const JobTreeDataCommandLine& entry = window_.tree[i];
        shown_.push_back(entry);
        QTreeWidgetItem* item = nullptr;
        if (IsJobTreeBlockStart(entry) || !block) {
            item = new QTreeWidgetItem(this);
            if (IsJobTreeBlockStart(entry))
                block = item;
        } else {
            item = new QTreeWidgetItem(block);
        }
        item->setText(0, ToQString(entry.Name()));
        item->setData(0, kJobTreeEntryRole, i);
        items_.push_back(item);
    }
    expandAll();
    ShowStates();
}

void JobTreeWidget::ShowStates()
{
    QTreeWidgetItem* current = nullptr;
    for (size_t i = 0; i < items_.size(); ++i) {
        // Indexing the window's tree by item position relies on equal lengths, which both callers
        // ensure: one has just compared them, the other has just rebuilt.
        const JobTreeDataCommandLine& entry = window_.tree[static_cast<int>(i)];
        QTreeWidgetItem* item = items_[i];
        const bool shownForm = entry.state == kJobTreeShownState || entry.selectedState == kJobTreeShownState;
        QFont font = item->font(0);
        font.setBold(shownForm || IsJobTreeBlockStart(entry));
        font.setItalic(entry.state == kJobTreeConditionalState);
        if (font != item->font(0))
            item->setFont(0, font);
        // Several entries may be bold as shown forms, but the first of them becomes the current
        // item.
        if (shownForm && !current)
            current = item;
    }
    // Setting the current item does not emit itemClicked, so this starts no navigation.
    if (current && currentItem() != current)
        setCurrentItem(current);
}

void JobTreeWidget::OnItemClicked(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int index = item->data(0, kJobTreeEntryRole).toInt();
    clicking_ = true;
    runner_([this, index] { GoToJobTreeEntry(window_, index); });
    clicking_ = false;
    // Picks up state changes made by the navigation once the click is over; the timer is dropped
    // if the widget is gone by then.
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

}  // namespace gui
