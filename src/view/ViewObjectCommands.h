#pragma once

// Object commands of the design view: the drawing order, Delete and the
// snap modes (ViewObjectCommandsDrawingOrder.cpp; the path points Delete
// removes in ViewObjectCommandsPathPoints.cpp).

#include <vector>

class CCmdUI;
class CDravikDoc;
class CDravikView;
class CFormPath;
struct s_FormArrayElements;

template <class T>
class MessageMapOf;

class ViewObjectCommands {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewObjectCommands(CDravikView& view) : view_(view) {}
    ViewObjectCommands(const ViewObjectCommands&) = delete;
    ViewObjectCommands& operator=(const ViewObjectCommands&) = delete;

    enum class OrderStep { Front, Back, Forward, Backward };
    // The group members in group state, else the selection.
    std::vector<s_FormArrayElements> OrderTargets(CDravikDoc& doc) const;
    void ChangeDrawingOrder(OrderStep step);
    void OnOrderFront() { ChangeDrawingOrder(OrderStep::Front); }
    void OnOrderBack() { ChangeDrawingOrder(OrderStep::Back); }
    void OnOrderForward() { ChangeDrawingOrder(OrderStep::Forward); }
    void OnOrderBackward() { ChangeDrawingOrder(OrderStep::Backward); }
    void OnUpdateOrderForward(CCmdUI& cmdUI);
    void OnUpdateOrderBackward(CCmdUI& cmdUI);
    void OnUpdateOrderMenu(CCmdUI& cmdUI);
    bool CanDeleteInView(const CDravikDoc& doc) const;
    void OnDelete();
    void OnUpdateDelete(CCmdUI& cmdUI);
    // The marked points of the selected path (`highlightedHandles`) removed.
    void DeletePickedPathVertices(CDravikDoc& doc, CFormPath& path);
    void OnMouseSnap();
    void OnKeyboardSnap();

private:
    CDravikView& view_;
};
