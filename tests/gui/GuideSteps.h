#pragma once

// The steps of a user guide chapter, as the guide itself marks them: inside
// the chapter's <ol class="steps">, every element with a data-do attribute
// is one action of the user's, in the order the reader meets it. The
// element's words are what the reader reads; its data attributes say which
// control they name (data-on, data-control), what is chosen or typed
// (data-value) and where (data-at, data-row).

#include <filesystem>
#include <map>
#include <vector>

#include <QString>

namespace guitest {

struct GuideStep {
    QString action;                     // data-do
    std::map<QString, QString> values;  // every data-* attribute, without "data-"
    QString words;                      // the element's text as the reader sees it

    QString Value(const QString& name) const;
};

// The steps of the chapter whose <h2> carries id `chapter`; none when the
// guide has no such chapter or it marks no steps.
std::vector<GuideStep> ReadGuideSteps(const std::filesystem::path& guide, const QString& chapter);

// The user guide the program ships (examples/Torvanis/Help/UserGuide.html).
std::filesystem::path ShippedUserGuide();

}  // namespace guitest
