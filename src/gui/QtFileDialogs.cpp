/*
 * Shows the program's file and folder requests as Qt dialogs and carries the answer back.
 * RunFileDialog copies title, mode, filters and start values into a QFileDialog, passes selection
 * and filter changes to the CFileDialog while it is open, and stores the chosen paths in it at the
 * end. Both entry points wait in RunUntilClosed, which runs the host's loop until the dialog
 * finishes. Filter numbers count from 1 in the program and from 0 in Qt's list, so they are
 * shifted on each crossing.
 */
#include "gui/QtFileDialogs.h"

#include <QFileDialog>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include "gui/ControlPanel.h"
#include "gui/QtText.h"
#include "gui/QtUiHost.h"
#include "platform/ui/CFileDialog.h"

namespace gui {
namespace {

// Cuts from the last opening bracket, so earlier brackets survive: "Jobs (old) (*.hvj)" becomes
// "Jobs (old)". A text that does not end in a bracket is only trimmed.
QString WithoutTrailingPatterns(QString text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(')'))) {
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            text = text.left(open).trimmed();
    }
    return text;
}

// The order of the tests matters: a dialog with both flags must allow several files, which the
// single-file mode would prevent. A save dialog takes names that do not exist yet, whatever its
// flags.
QFileDialog::FileMode ModeOf(const CFileDialog& dialog)
{
    if (!dialog.IsOpenDialog())
        return QFileDialog::AnyFile;
    if (dialog.GetFlags() & OFN_ALLOWMULTISELECT)
        return QFileDialog::ExistingFiles;
    if (dialog.GetFlags() & OFN_FILEMUSTEXIST)
        return QFileDialog::ExistingFile;
    return QFileDialog::AnyFile;
}

// The details list of Qt's own dialog shows every size and date whole: the
// columns after the name are as wide as their texts, the name takes the rest.
void FitDetailColumns(QFileDialog& fileDialog)
{
    for (QTreeView* view : fileDialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // The name column comes after the call for all columns, which would otherwise overwrite
        // its stretch mode.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

// Runs `fileDialog` until the user closes it; true when accepted.
bool RunUntilClosed(QFileDialog& fileDialog, QtUiHost& host)
{
    bool done = false;
    bool accepted = false;
    // The handler writes to this function's locals by reference, which holds because the function
    // does not return before the loop below has seen `done`.
    QObject::connect(&fileDialog, &QDialog::finished, &fileDialog, [&](int result) {
        accepted = result == QDialog::Accepted;
        done = true;
        host.RefreshAll();
    });
    fileDialog.setWindowModality(Qt::ApplicationModal);
    // open() returns at once; the wait is the host's loop further down.
    fileDialog.open();
    FitDetailColumns(fileDialog);
    host.RunLoopUntil([&] { return done; });
    fileDialog.hide();
    return accepted;
}

// What a save dialog chose: the name the user typed wins over the row the
// dialog's list still has selected from the proposed name (Qt lets that row
// stand when the name box is edited without its focus).
QStringList ChosenFiles(const QFileDialog& fileDialog)
{
    if (fileDialog.acceptMode() == QFileDialog::AcceptSave)
        if (auto* name = fileDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            // A relative name is resolved against the folder shown: "../b.hvj" typed in /home/a
            // gives /home/b.hvj. When the box is empty, or the dialog has no Qt name box by that
            // object name, Qt's own selection is used.
            const QString typed = name->text().trimmed();
            if (!typed.isEmpty())
                return {QDir::cleanPath(fileDialog.directory().absoluteFilePath(typed))};
        }
    return fileDialog.selectedFiles();
}

}  // namespace

// The patterns in the text are removed before the real ones are added, so they do not appear
// twice: {"All files (*.*)", "*.*"} gives "All files (*)". With no text left, the pattern list
// alone is the filter.
QString QtNameFilter(const platform::FileFilter& filter)
{
    QStringList patterns;
    for (const CString& pattern : platform::SplitFilterPattern(filter.pattern))
        patterns << (pattern == u"*.*" ? QStringLiteral("*") : ToQString(pattern));
    const QString text = WithoutTrailingPatterns(ToQString(filter.text));
    const QString list = patterns.join(QLatin1Char(' '));
    return text.isEmpty() ? list : text + QStringLiteral(" (") + list + QLatin1Char(')');
}

// SetChosenFiles is reached only with an accepted, non-empty choice; a cancelled dialog returns
// false before it.
bool RunFileDialog(CFileDialog& dialog, QtUiHost& host)
{
    QFileDialog fileDialog(host.ModalParent(), ToQString(dialog.GetTitle()));
    fileDialog.setObjectName(QStringLiteral("file-dialog"));
    fileDialog.setAcceptMode(dialog.IsOpenDialog() ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    fileDialog.setFileMode(ModeOf(dialog));
    // The program's dialog asks about overwriting itself.
    fileDialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const platform::FileFilter& filter : dialog.GetFilters())
        filters << QtNameFilter(filter);
    if (!filters.isEmpty()) {
        fileDialog.setNameFilters(filters);
        const int index = dialog.GetFilterIndex();
        // With three filters, index 2 selects the second entry, while 0 or 4 is out of range and
        // selects the first.
        fileDialog.selectNameFilter(filters.value(index >= 1 && index <= filters.size() ? index - 1 : 0));
    }
    if (!dialog.GetInitialFolder().empty())
        fileDialog.setDirectory(ToQString(dialog.GetInitialFolder()));
    if (!dialog.GetInitialFileName().empty())
        fileDialog.selectFile(ToQString(dialog.GetInitialFileName()));

    const ActionRunner runner = host.Runner();
    const HWND handle = dialog.GetSafeHwnd();
    // The action keeps the window handle rather than the dialog and looks it up when it runs, so
    // it does nothing if the handle no longer belongs to a CFileDialog.
    const auto withDialog = [handle](const std::function<void(CFileDialog&)>& action) {
        return [handle, action] {
            if (auto* d = dynamic_cast<CFileDialog*>(CWnd::FromHandle(handle)))
                action(*d);
        };
    };
    QObject::connect(&fileDialog, &QFileDialog::currentChanged, &fileDialog, [=](const QString&) {
        runner(withDialog([](CFileDialog& d) { d.OnFileNameChange(); }));
    });
    QObject::connect(&fileDialog, &QFileDialog::filterSelected, &fileDialog, [=](const QString& filter) {
        // A filter missing from the list gives -1 + 1 = 0, which leaves the stored index alone.
        // Otherwise the index is set before OnTypeChange, so that the handler sees the new one.
        const int index = static_cast<int>(filters.indexOf(filter)) + 1;
        runner(withDialog([index](CFileDialog& d) {
            if (index > 0)
                d.SetFilterIndex(index);
            d.OnTypeChange();
        }));
    });

    // The program's own controls go below Qt's (which needs its own dialog then).
    ControlPanel* extras = nullptr;
    // Stays 0 when no controls were added, and then there is nothing to remove after the loop.
    int refresher = 0;
    if (!dialog.Children().empty()) {
        fileDialog.setOption(QFileDialog::DontUseNativeDialog);
        if (auto* grid = qobject_cast<QGridLayout*>(fileDialog.layout())) {
            extras = new ControlPanel(dialog, runner, &fileDialog);
            // rowCount() is the first row past Qt's own, and the panel spans all columns. The file
            // dialog is its parent and deletes it.
            grid->addWidget(extras, grid->rowCount(), 0, 1, grid->columnCount());
            refresher = host.AddRefresher([extras] { extras->Refresh(); });
            extras->Refresh();
        }
    }
    const bool accepted = RunUntilClosed(fileDialog, host);
    // The refresher holds a plain pointer to the panel, so it has to go before the file dialog is
    // destroyed on return, on the cancelled path too.
    if (refresher)
        host.RemoveRefresher(refresher);
    if (!accepted)
        return false;
    CStringArray paths;
    for (const QString& path : ChosenFiles(fileDialog))
        paths.push_back(FromQString(path));
    if (paths.empty())
        return false;
    // Back to counting from 1; if Qt's selected filter is not in the list, the result is 0 and the
    // dialog keeps the index it has.
    const int chosenFilter = static_cast<int>(filters.indexOf(fileDialog.selectedNameFilter())) + 1;
    dialog.SetChosenFiles(std::move(paths), chosenFilter > 0 ? chosenFilter : dialog.GetFilterIndex());
    return true;
}

std::optional<CString> RunFolderDialog(const platform::FolderRequest& request, QtUiHost& host)
{
    QFileDialog fileDialog(host.ModalParent(), ToQString(request.title));
    fileDialog.setObjectName(QStringLiteral("folder-dialog"));
    fileDialog.setFileMode(QFileDialog::Directory);
    fileDialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.initialFolder.empty())
        fileDialog.setDirectory(ToQString(request.initialFolder));
    // An accepted dialog without a selection counts as cancelled, which also keeps front() below
    // off an empty list.
    if (!RunUntilClosed(fileDialog, host) || fileDialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FromQString(fileDialog.selectedFiles().front());
}

}  // namespace gui
