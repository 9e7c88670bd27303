#pragma once

// Rule objects: data-driven images and conditional areas
// (ViewRuleObjects.cpp).

class CCmdUI;
class CDC;
class CDravikDoc;
class CDravikView;

template <class T>
class MessageMapOf;

class ViewRuleObjects {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewRuleObjects(CDravikView& view) : view_(view) {}
    ViewRuleObjects(const ViewRuleObjects&) = delete;
    ViewRuleObjects& operator=(const ViewRuleObjects&) = delete;

    // Edit Data-Driven Image (33439), for a selected data-driven image.
    void OnEditDataDrivenImage();
    void OnUpdateEditDataDrivenImage(CCmdUI& cmdUI);
    // A just-drawn conditional area (KindDataBox or KindImage, selected)
    // gets its rule dialog opening with Add; a cancel removes it.
    void OpenRuleDialogForNewArea(CDC& dc, CDravikDoc& doc, int kind);

private:
    CDravikView& view_;
};
