/*
 * Wraps a modal dialog in a callable that turns a list of indents into the user's pick, or into
 * nothing when the dialog ends without OK.
 */
#include "richtext/ui/ChooseIndentationPrompt.h"

#include "platform/ui/Messages.h"
#include "view/ui/CChooseIndentation.h"

EditorIndentChooser ChooseIndentationInDialog(CDravikDoc* doc, CWnd* parent)
{
    // Both pointers are captured as they are, so they must stay valid until the last call.
    return [doc, parent](const std::vector<int>& twips, uint32_t unit) -> std::optional<EditorIndentChoice> {
        std::vector<IndentationEntry> entries;
        for (const int value : twips)
            entries.push_back({value, 0});
        CChooseIndentation dialog(doc, std::move(entries), unit, parent);
        if (dialog.DoModal() != IDOK)
            return std::nullopt;
        return EditorIndentChoice{dialog.m_chosenDots, dialog.m_unit};
    };
}
