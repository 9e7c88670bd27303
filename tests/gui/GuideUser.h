#pragma once

// A reader of the user guide at the window: carries out a chapter's steps
// (GuideSteps.h) one after the other, each once the program has settled
// from the last (no message box left for the answerer to close) and the
// window it acts on shows, with the mouse and keys on the controls the
// step's words name.

#include <filesystem>
#include <vector>

#include <QString>

#include "GuideSteps.h"
#include "ScenarioCommands.h"

namespace guitest {

class GuideScenarioTest : public CommandScenarioTest {
protected:
    // The steps of the shipped guide's chapter `chapter`, carried out; ""
    // when every step was done, else the step's words and what stopped it.
    // A file step answers the file dialog the step before it opens with its
    // data-value, in the user folder's data-folder.
    QString FollowGuide(const QString& chapter);
    // As FollowGuide, for steps not read from the guide.
    QString FollowSteps(const std::vector<GuideStep>& steps);

private:
    QWidget* GuideTarget() const;
    QString GuideAct(const GuideStep& step, bool& performed);
    QString GuideRibbon(const GuideStep& step, bool& performed);
    void GuideArmFile(const GuideStep& step);
};

}  // namespace guitest
