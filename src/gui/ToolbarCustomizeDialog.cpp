/*
 * Edits the frame's user toolbars in place through four linked lists: a category filters the
 * commands, and a toolbar determines the buttons shown. Apart from creating a toolbar, which goes
 * to the frame as a message, each edit writes directly to m_UserToolbars, brings lists and button
 * states in line and then calls the callback given by the owner. The lists' row numbers serve as
 * indexes into the frame's vectors, so the two must stay in step. The frame is held by reference
 * and must outlive the dialog.
 */
#include "gui/ToolbarCustomizeDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "gui/QtText.h"

namespace gui {
namespace {

// Items carry their command id under this role. Captions may repeat and rows may be dragged, so
// neither can identify a command.
constexpr int kToolbarCustomizeIdRole = Qt::UserRole;

QPushButton* ToolbarCustomizeButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default otherwise, and Enter could then press one of them
    // unasked.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

ToolbarCustomizeDialog::ToolbarCustomizeDialog(CMainFrame& frame, std::vector<ToolbarCommandCategory> commands,
                                               ActionRunner runner, std::function<void()> changed, QWidget* parent)
    : QDialog(parent),
      frame_(frame),
      commands_(std::move(commands)),
      runner_(std::move(runner)),
      changed_(std::move(changed)),
      categories_(new QComboBox(this)),
      commandList_(new QListWidget(this)),
      toolbarList_(new QListWidget(this)),
      buttonList_(new QListWidget(this))
{
    setObjectName(QStringLiteral("toolbar-customize"));
    setWindowTitle(tr("Customize"));
    // Closing destroys the dialog, so it has to be created with new and not be used after it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    categories_->setObjectName(QStringLiteral("categories"));
    commandList_->setObjectName(QStringLiteral("commands"));
    toolbarList_->setObjectName(QStringLiteral("toolbars"));
    buttonList_->setObjectName(QStringLiteral("buttons"));
    // Lets the user drag rows within this list only; the rowsMoved connection below passes the new
    // order on.
    buttonList_->setDragDropMode(QAbstractItemView::InternalMove);
    // Takes index 0, which puts commands_[i] at index i + 1; ShowCategory subtracts the 1 again.
    categories_->addItem(tr("All Commands"));
    for (const ToolbarCommandCategory& category : commands_)
        categories_->addItem(category.name);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Categories:"), this), 0, 0);
    grid->addWidget(categories_, 1, 0);
    grid->addWidget(new QLabel(tr("Commands:"), this), 2, 0);
    grid->addWidget(commandList_, 3, 0);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    add_ = ToolbarCustomizeButton(tr("&Add >>"), "add-button", this);
    remove_ = ToolbarCustomizeButton(tr("<< &Remove"), "remove-button", this);
    middle->addWidget(add_);
    middle->addWidget(remove_);
    middle->addStretch();
    grid->addLayout(middle, 3, 1);

    grid->addWidget(new QLabel(tr("Toolbars:"), this), 0, 2);
    auto* toolbarRow = new QHBoxLayout;
    toolbarRow->addWidget(toolbarList_, 1);
    auto* toolbarButtons = new QVBoxLayout;
    QPushButton* made = ToolbarCustomizeButton(tr("&New..."), "new-toolbar", this);
    rename_ = ToolbarCustomizeButton(tr("Re&name..."), "rename-toolbar", this);
    delete_ = ToolbarCustomizeButton(tr("&Delete"), "delete-toolbar", this);
    toolbarButtons->addWidget(made);
    toolbarButtons->addWidget(rename_);
    toolbarButtons->addWidget(delete_);
    toolbarButtons->addStretch();
    toolbarRow->addLayout(toolbarButtons);
    grid->addLayout(toolbarRow, 1, 2);
    grid->addWidget(new QLabel(tr("Buttons:"), this), 2, 2);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(buttonList_, 1);
    auto* order = new QVBoxLayout;
    up_ = ToolbarCustomizeButton(tr("Move &Up"), "move-up", this);
    down_ = ToolbarCustomizeButton(tr("Move Do&wn"), "move-down", this);
    order->addWidget(up_);
    order->addWidget(down_);
    order->addStretch();
    buttonRow->addLayout(order);
    grid->addLayout(buttonRow, 3, 2);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    box->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("close"));
    grid->addWidget(box, 4, 0, 1, 3);

    // The Close button has the reject role, so the box reports it as rejected.
    QObject::connect(box, &QDialogButtonBox::rejected, this, &QDialog::close);
    QObject::connect(categories_, &QComboBox::currentIndexChanged, this, [this] { ShowCategory(); });
    QObject::connect(toolbarList_, &QListWidget::currentRowChanged, this, [this](int row) { ShowButtons(row); });
    QObject::connect(commandList_, &QListWidget::currentRowChanged, this, [this] { RefreshButtonStates(); });
    QObject::connect(buttonList_, &QListWidget::currentRowChanged, this, [this] { RefreshButtonStates(); });
    QObject::connect(commandList_, &QListWidget::itemDoubleClicked, this, [this] { AddButton(); });
    // Rebuilding the list inserts and removes rows but moves none, so this slot answers to drags
    // and not to ShowButtons.
    QObject::connect(buttonList_->model(), &QAbstractItemModel::rowsMoved, this, [this] { TakeDraggedOrder(); });
    QObject::connect(made, &QPushButton::clicked, this, [this] { NewToolbar(); });
    QObject::connect(rename_, &QPushButton::clicked, this, [this] { RenameToolbar(); });
    QObject::connect(delete_, &QPushButton::clicked, this, [this] { DeleteToolbar(); });
    QObject::connect(add_, &QPushButton::clicked, this, [this] { AddButton(); });
    QObject::connect(remove_, &QPushButton::clicked, this, [this] { RemoveButton(); });
    QObject::connect(up_, &QPushButton::clicked, this, [this] { MoveButton(-1); });
    QObject::connect(down_, &QPushButton::clicked, this, [this] { MoveButton(1); });
    // The combo box took index 0 when its first entry was added, before the signal was connected,
    // so the first fill is made by hand. It needs all the buttons to exist, as it ends by setting
    // their states.
    ShowCategory();
    ShowToolbars(frame_.m_UserToolbars.empty() ? -1 : 0);
}

// Fills the command list for the chosen category, or from all categories for the first entry.
void ToolbarCustomizeDialog::ShowCategory()
{
    commandList_->clear();
    // The first entry gives -1, which filters nothing; index 3 gives 2 and lists commands_[2]
    // alone.
    const int chosen = categories_->currentIndex() - 1;
    // Ids already listed: a command offered by several tabs appears once under All Commands, with
    // the caption and icon of the first.
    std::vector<UINT> listed;
    for (int i = 0; i < static_cast<int>(commands_.size()); ++i) {
        if (chosen >= 0 && i != chosen)
            continue;
        for (const ToolbarCommand& command : commands_[static_cast<std::size_t>(i)].commands) {
            if (std::find(listed.begin(), listed.end(), command.id) != listed.end())
                continue;
            listed.push_back(command.id);
            auto* item = new QListWidgetItem(command.icon, command.caption, commandList_);
            item->setData(kToolbarCustomizeIdRole, command.id);
        }
    }
    RefreshButtonStates();
}

// Rebuilds the toolbar list from the frame and selects the given row; -1 selects none and leaves
// the button list empty.
void ToolbarCustomizeDialog::ShowToolbars(int current)
{
    // Keeps clear and setCurrentRow from calling ShowButtons through the row signal. It is called
    // once at the end instead, when the list is complete.
    const QSignalBlocker quiet(toolbarList_);
    toolbarList_->clear();
    for (const UserToolbar& toolbar : frame_.m_UserToolbars)
        toolbarList_->addItem(ToQString(toolbar.name));
    toolbarList_->setCurrentRow(current);
    ShowButtons(current);
}

// Rebuilds the button list for one toolbar, keeping the chosen row where possible.
void ToolbarCustomizeDialog::ShowButtons(int current)
{
    const QSignalBlocker quiet(buttonList_);
    // Read before clear, which loses it.
    const int row = buttonList_->currentRow();
    buttonList_->clear();
    if (current >= 0 && current < static_cast<int>(frame_.m_UserToolbars.size())) {
        for (const UINT id : frame_.m_UserToolbars[static_cast<std::size_t>(current)].commands) {
            const ToolbarCommand* command = FindToolbarCommand(commands_, id);
            // A toolbar may hold an id that the scanned commands do not offer. It is shown as its
            // number and keeps its id, so dragging does not lose it.
            auto* item = command ? new QListWidgetItem(command->icon, command->caption, buttonList_)
                                 : new QListWidgetItem(QString::number(id), buttonList_);
            item->setData(kToolbarCustomizeIdRole, id);
        }
        // Limits the row to what is left: row 2 with two buttons remaining becomes 1, and an empty
        // list gives -1, no selection.
        buttonList_->setCurrentRow(std::min(row, buttonList_->count() - 1));
    }
    RefreshButtonStates();
}

// Enables each button only where its action can take effect. The row signals call it, and so do
// the methods that rebuild a list with those signals blocked.
void ToolbarCustomizeDialog::RefreshButtonStates()
{
    const bool toolbar = CurrentToolbar() >= 0;
    const int button = buttonList_->currentRow();
    rename_->setEnabled(toolbar);
    delete_->setEnabled(toolbar);
    add_->setEnabled(toolbar && commandList_->currentItem());
    remove_->setEnabled(toolbar && button >= 0);
    up_->setEnabled(toolbar && button > 0);
    // With three buttons, row 2 is the last: 2 + 1 is not below 3, so Move Down is off.
    down_->setEnabled(toolbar && button >= 0 && button + 1 < buttonList_->count());
}

// The row is checked against the frame's vector as well, so a result other than -1 is a valid
// index at that moment.
int ToolbarCustomizeDialog::CurrentToolbar() const
{
    const int row = toolbarList_->currentRow();
    return row >= 0 && row < static_cast<int>(frame_.m_UserToolbars.size()) ? row : -1;
}

// No value means the user cancelled. An accepted name may still be empty after trimming; both
// callers treat that as a cancel.
std::optional<QString> ToolbarCustomizeDialog::AskName(const QString& title, const QString& name)
{
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("toolbar-name"));
    ask.setWindowTitle(title);
    ask.setLabelText(tr("Toolbar name:"));
    ask.setTextValue(name);
    if (ask.exec() != QDialog::Accepted)
        return std::nullopt;
    return ask.textValue().trimmed();
}

// Compares without regard to case. The row in except is skipped, so a toolbar can be renamed from
// "Print" to "PRINT"; -1 skips none.
bool ToolbarCustomizeDialog::NameTaken(const QString& name, int except) const
{
    for (std::size_t i = 0; i < frame_.m_UserToolbars.size(); ++i)
        if (static_cast<int>(i) != except
            && ToQString(frame_.m_UserToolbars[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ToolbarCustomizeDialog::NewToolbar()
{
    // With two toolbars the suggestion is "Custom 3". It may already be in use, which the check
    // below catches.
    const std::optional<QString> name = AskName(tr("New Toolbar"), tr("Custom %1").arg(frame_.m_UserToolbars.size() + 1));
    if (!name || name->isEmpty())
        return;
    if (NameTaken(*name, -1)) {
        QMessageBox::warning(this, windowTitle(), tr("A toolbar named \"%1\" exists already.").arg(*name));
        return;
    }
    bool made = false;
    const CString text = FromQString(*name);
    // The lambda refers to local variables and made is read right after, so the runner must run it
    // before returning.
    runner_([&] {
        // The name travels as a pointer to a local string, valid only during the call; a receiver
        // that wants to keep it has to copy it.
        made = frame_.SendMessage(kCreateUserToolbarMessage, 0, reinterpret_cast<LPARAM>(&text)) != 0;
    });
    if (!made)
        return;
    // Selects the last toolbar, which relies on the frame appending the new one.
    ShowToolbars(static_cast<int>(frame_.m_UserToolbars.size()) - 1);
    Changed();
}

void ToolbarCustomizeDialog::RenameToolbar()
{
    const int current = CurrentToolbar();
    if (current < 0)
        return;
    UserToolbar& toolbar = frame_.m_UserToolbars[static_cast<std::size_t>(current)];
    const std::optional<QString> name = AskName(tr("Rename Toolbar"), ToQString(toolbar.name));
    if (!name || name->isEmpty())
        return;
    if (NameTaken(*name, current)) {
        QMessageBox::warning(this, windowTitle(), tr("A toolbar named \"%1\" exists already.").arg(*name));
        return;
    }
    // Looked up again instead of using the reference from above: the modal dialog ran an event
    // loop, and a vector that grew meanwhile would leave that reference dangling.
    frame_.m_UserToolbars[static_cast<std::size_t>(current)].name = FromQString(*name);
    ShowToolbars(current);
    Changed();
}

void ToolbarCustomizeDialog::DeleteToolbar()
{
    const int current = CurrentToolbar();
    if (current < 0)
        return;
    frame_.m_UserToolbars.erase(frame_.m_UserToolbars.begin() + current);
    // The toolbar that moves up into the row gets selected. Deleting row 2 of three gives min(2,
    // 1) = 1; deleting the only one gives -1.
    ShowToolbars(std::min(current, static_cast<int>(frame_.m_UserToolbars.size()) - 1));
    Changed();
}

void ToolbarCustomizeDialog::AddButton()
{
    const int current = CurrentToolbar();
    const QListWidgetItem* item = commandList_->currentItem();
    // A double click on a command also leads here, past the disabled Add button, so the conditions
    // are checked again.
    if (current < 0 || !item)
        return;
    std::vector<UINT>& commands = frame_.m_UserToolbars[static_cast<std::size_t>(current)].commands;
    // After the chosen button, else at the end.
    const int row = buttonList_->currentRow();
    // With row 1 chosen the new command goes to index 2. Nothing prevents a command from being
    // added twice.
    const auto at = row >= 0 ? commands.begin() + row + 1 : commands.end();
    // insert may move the vector's storage, so the new row is worked out from the iterator it
    // returns and not from the one passed in.
    const auto added = commands.insert(at, static_cast<UINT>(item->data(kToolbarCustomizeIdRole).toUInt()));
    // With no row chosen, ShowButtons selects none, and the setCurrentRow after it picks the new
    // button and refreshes the states through its signal.
    buttonList_->setCurrentRow(-1);
    ShowButtons(current);
    buttonList_->setCurrentRow(static_cast<int>(added - commands.begin()));
    Changed();
}

void ToolbarCustomizeDialog::RemoveButton()
{
    const int current = CurrentToolbar();
    const int row = buttonList_->currentRow();
    if (current < 0 || row < 0)
        return;
    std::vector<UINT>& commands = frame_.m_UserToolbars[static_cast<std::size_t>(current)].commands;
    if (row >= static_cast<int>(commands.size()))
        return;
    commands.erase(commands.begin() + row);
    // Keeps the row, so the following button becomes the chosen one and Remove can be pressed
    // repeatedly.
    ShowButtons(current);
    Changed();
}

// Swaps the chosen button with a neighbour, -1 for up and 1 for down. A move past either end does
// nothing.
void ToolbarCustomizeDialog::MoveButton(int by)
{
    const int current = CurrentToolbar();
    const int row = buttonList_->currentRow();
    std::vector<UINT>* commands = current >= 0 ? &frame_.m_UserToolbars[static_cast<std::size_t>(current)].commands
                                               : nullptr;
    if (!commands || row < 0 || row + by < 0 || row + by >= static_cast<int>(commands->size()))
        return;
    std::swap((*commands)[static_cast<std::size_t>(row)], (*commands)[static_cast<std::size_t>(row + by)]);
    buttonList_->setCurrentRow(-1);
    ShowButtons(current);
    // The selection follows the moved button, so further presses carry it on.
    buttonList_->setCurrentRow(row + by);
    Changed();
}

// Works opposite to the other edits: the list already shows the new order, and the toolbar's
// commands are rebuilt from the ids in its rows. No ShowButtons is needed afterwards.
void ToolbarCustomizeDialog::TakeDraggedOrder()
{
    const int current = CurrentToolbar();
    if (current < 0)
        return;
    std::vector<UINT> order;
    for (int i = 0; i < buttonList_->count(); ++i)
        order.push_back(static_cast<UINT>(buttonList_->item(i)->data(kToolbarCustomizeIdRole).toUInt()));
    frame_.m_UserToolbars[static_cast<std::size_t>(current)].commands = std::move(order);
    RefreshButtonStates();
    Changed();
}

// Called last in each edit, once the frame's data and the lists agree. The callback is optional,
// and calling an empty std::function would throw.
void ToolbarCustomizeDialog::Changed()
{
    if (changed_)
        changed_();
}

}  // namespace gui
