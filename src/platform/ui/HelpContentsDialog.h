#pragma once

// The help viewer's table of contents: the topics of a help folder (HTML,
// PDF and text files) by name; Open (or a double click) shows the chosen
// topic in the desktop's viewer for its type.

#include <functional>
#include <string>

#include "platform/shell/Process.h"
#include "platform/ui/CDialog.h"

namespace platform {

class HelpContentsDialog : public CDialog {
public:
    static constexpr UINT kTemplateId = 132;
    static constexpr UINT kTopicListId = 100;
    static constexpr UINT kOpenId = 101;

    using Opener = std::function<StartResult(const std::string& path)>;

    // `folder` ends with a separator.
    explicit HelpContentsDialog(CString folder, CWnd* parent = nullptr, Opener opener = {});

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

    // The topic files of a help folder, sorted without regard to case.
    static CStringArray ListTopics(const CString& folder);

private:
    void OnSelect();
    void OnOpen();

    CString folder_;
    Opener opener_;
    CStringArray topics_;
};

}  // namespace platform
