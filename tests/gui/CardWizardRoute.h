#pragma once

// The template wizard from the Welcome Menu, answered as a user does: the
// example's business card template, "Two sided project" ticked when asked
// for, Next and Finish, then the job's data file.

#include <filesystem>

#include <QStringList>

#include "ScenarioCommands.h"

namespace guitest {

// What the user saw on the way through the wizard.
struct WizardRun {
    QStringList pages;
    QString paper;
    QString page;
};

class CardWizardScenarioTest : public CommandScenarioTest {
protected:
    // Runs the wizard from the Welcome Menu; returns once the job's form is open.
    WizardRun RunCardWizard(bool twoSided, const std::filesystem::path& dataFile);
};

}  // namespace guitest
