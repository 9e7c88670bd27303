#pragma once

// "Choose Paragraph Indentation": imported rich text carries several
// paragraph indentations; the user picks the one the text block gets. OK
// stays disabled until an indentation was clicked.

#include <cstdint>
#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;

// One indentation of the imported text: its value is the first number, or
// the second when the first is 0; twentieths of a point (1440 an inch).
struct IndentationEntry {
    int32_t first = 0;
    int32_t second = 0;
    int32_t Value() const { return first != 0 ? first : second; }
};

class CChooseIndentation : public CDialog {
public:
    static constexpr UINT IDD = 874;
    static constexpr UINT kChosenText = 3135;
    static constexpr UINT kList = 3136;
    static constexpr UINT kUnit = 3137;

    // `unit`: the unit of the text's indentation when it has one.
    CChooseIndentation(CDravikDoc* document, std::vector<IndentationEntry> indentations, uint32_t unit,
                       CWnd* parent = nullptr);

    // After OK: the chosen indentation in whole dots (0: none) and the unit.
    int32_t m_chosenDots = 0;
    CString m_chosenText;
    uint32_t m_unit = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;

private:
    void FillList();
    void OnUnitChanged();
    void OnListClick(NMHDR& header, LRESULT& result);
    void OnListKey(NMHDR& header, LRESULT& result);
    void OnColumnClick(NMHDR& header, LRESULT& result);

    CDravikDoc* document_;
    std::vector<IndentationEntry> indentations_;
    int clickedItem_ = -1;
    bool descending_ = false;
    bool columnsMade_ = false;
};
