#pragma once

// Small commands of the design view and the states of commands others
// carry out: the character map, fitting an image to the page, Save, the
// text tools, Replace Image and the group size commands.

#include <cstdint>
#include <optional>

#include "platform/gdi/Geometry.h"

class CCmdUI;
class CDravikView;

template <class T>
class MessageMapOf;

class ViewSmallCommands {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewSmallCommands(CDravikView& view) : view_(view) {}
    ViewSmallCommands(const ViewSmallCommands&) = delete;
    ViewSmallCommands& operator=(const ViewSmallCommands&) = delete;

    void OnInsertSymbol();
    void OnFitImageToPage();
    // The per-mille scale that fits an image of that many pixels and
    // resolutions (dpi, below 1 taken as 300) into the page; none when the
    // image or the page has no size.
    static std::optional<int32_t> FitImageScale(int32_t width, int32_t height, int32_t resolutionX,
                                                int32_t resolutionY, SIZE page);
    // Save is offered without a form or for a changed one.
    void OnUpdateFileSave(CCmdUI& cmdUI);
    // Spelling, Find and Replace need a text or data box on the form.
    void OnUpdateTextTools(CCmdUI& cmdUI);
    // Replace Image: a selected image without conditions of its own.
    void OnUpdateReplaceImage(CCmdUI& cmdUI);
    void OnUpdateGroupSizeCommand(CCmdUI& cmdUI);

private:
    CDravikView& view_;
};
