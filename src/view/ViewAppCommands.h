#pragma once

// Calculator and template saving (ViewAppCommands.cpp).

class CCalculator;
class CDravikView;

template <class T>
class MessageMapOf;

class ViewAppCommands {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewAppCommands(CDravikView& view) : view_(view) {}
    ViewAppCommands(const ViewAppCommands&) = delete;
    ViewAppCommands& operator=(const ViewAppCommands&) = delete;

    // Calculator (2056): the open calculator gets the focus, else one opens.
    void OnEditCalculator();
    CCalculator* calculatorWindow = nullptr;
    // Stores the job as an imposition template; the frame's not-saved flag
    // tells the caller whether it was.
    void SaveAsTemplate();

private:
    CDravikView& view_;
};
