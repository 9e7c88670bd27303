#pragma once

// The job window's tree in the Qt host: a header per job or job set with
// its forms under it, then the pages the job's conditions name; the form
// shown is selected and in bold, a form with job conditions in italics.
// Clicking an entry shows its form. The tree is built again when the job
// window's tree changed.

#include <vector>

#include <QTreeWidget>

#include "gui/ControlBinding.h"
#include "data/JobTreeDataCommandLine.h"

class JobWindowState;

namespace gui {

class JobTreeWidget : public QTreeWidget {
public:
    JobTreeWidget(JobWindowState& window, ActionRunner runner, QWidget* parent = nullptr);

    // Brings the widget up to date with the job window's tree.
    void Refresh();
    // The item of tree entry `index`, or null.
    QTreeWidgetItem* ItemOfEntry(int index) const;

private:
    void Rebuild();
    void ShowStates();
    void OnItemClicked(QTreeWidgetItem* item);

    JobWindowState& window_;
    ActionRunner runner_;
    std::vector<JobTreeDataCommandLine> shown_;
    std::vector<QTreeWidgetItem*> items_;
    bool clicking_ = false;
};

}  // namespace gui
