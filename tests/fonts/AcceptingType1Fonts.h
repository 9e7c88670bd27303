#pragma once

// For as long as it lives, stands in for the frame's windows and takes every
// Type 1 font with the values "Import PostScript Font" offers (an empty
// display font given the internal name), recording them; then gives the
// frame its windows back. Metrics files read meanwhile define and register
// their fonts without a dialog, and are copied into the document's fonts
// folder, which is made first.

#include <optional>
#include <vector>

#include "model/ProjectFolders.h"
#include "platform/files/FileSystem.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

class AcceptingType1Fonts : public WindowRequests {
public:
    AcceptingType1Fonts(Workspace& frame, WindowRequests& windows, const OrvexDoc_struct& doc)
        : frame_(frame), windows_(windows)
    {
        frame_.SetWindows(this);
        (void)platform::CreateFolders(GetFontsFolder(doc, false));
    }
    ~AcceptingType1Fonts() override { frame_.SetWindows(&windows_); }
    AcceptingType1Fonts(const AcceptingType1Fonts&) = delete;
    AcceptingType1Fonts& operator=(const AcceptingType1Fonts&) = delete;

    std::optional<Type1ImportValues> AskImportPostScriptFont(OrvexDoc_struct*, const Type1ImportValues& v) override
    {
        offered.push_back(v);
        Type1ImportValues answer = v;
        // The dialog needs a display font; the user would give one.
        if (answer.displayFont.empty())
            answer.displayFont = answer.internalName;
        return answer;
    }

    std::vector<Type1ImportValues> offered;

private:
    Workspace& frame_;
    WindowRequests& windows_;
};
