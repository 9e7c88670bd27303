#pragma once

// The template wizard from the Welcome Menu, answered as a user does: the
// example's business card template, "Two sided project" ticked when asked
// for, Next and Finish, then the job's data file.

#include <filesystem>
#include <functional>

#include <QStringList>

#include "ScenarioCommands.h"

namespace guitest {

// What the user saw on the way through the wizard.
struct WizardRun {
    QStringList pages;
    QString paper;
    QString page;
    bool twoSided = false;  // the size page's format when it was left
};

class CardWizardScenarioTest : public CommandScenarioTest {
protected:
    // Runs the wizard from the Welcome Menu; returns once the job's form is open.
    WizardRun RunCardWizard(bool twoSided, const std::filesystem::path& dataFile);
    // The same route with the template `templateName` of the template type
    // `type` (as the type list offers it), the template's page answered by
    // `onTemplatePage` before Finish; no data file is answered when
    // `dataFile` is empty (a template that repeats no records asks for none).
    WizardRun RunTemplateWizard(const QString& type, const QString& templateName,
                                const std::function<void(QWidget& sheet)>& onTemplatePage,
                                const std::filesystem::path& dataFile);

    // The wizard's "<New Custom Template>" of the template type `type` (as
    // offered when empty) named `name`: its
    // "Page & Paper Sizes" page answered by `onSizePage` once (the route
    // goes on with Next unless that step left the page), Finish on the
    // multiple-up page, OK to the names, then the job's data file. Returns
    // once the job's form is open, or with the wizard cancelled when
    // `onSizePage` answers false. An empty `dataFile`: the job asks for none.
    // With `listed`, the template of that name is picked from the list
    // instead, and `name` is not typed.
    WizardRun RunCustomTemplateWizard(const QString& type, const QString& name,
                                      const std::function<bool(QWidget& sheet)>& onSizePage,
                                      const std::filesystem::path& dataFile, const QString& listed = {});
};

// On a wizard page: the list `id` set to the row that starts with `text`, as
// a user picks it; Tab out of a typed edit.
void ChooseOnPage(QWidget& page, unsigned id, const QString& text);
void TypeOnPage(QWidget& page, unsigned id, const QString& text);

}  // namespace guitest
