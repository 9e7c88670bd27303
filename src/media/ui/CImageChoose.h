#pragma once

// "Extract Image From Multiple Pages": a modeless chooser of the page an
// image object shows from a multi-page file. Each page chosen is loaded at
// once; OK keeps it, Cancel goes back to the page at opening.

#include <cstdint>
#include <functional>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

struct OrvexDoc_struct;

class CImageChoose : public CDialog {
public:
    static constexpr UINT IDD = 772;
    static constexpr UINT kImageName = 2824;
    static constexpr UINT kImageNumber = 2825;
    static constexpr UINT kNextPage = 2826;
    static constexpr UINT kPreviousPage = 2827;
    static constexpr UINT kNumberSpin = 2828;
    static constexpr UINT kTotalPages = 2829;

    explicit CImageChoose(CWnd* parent = nullptr);

    // Set by the opener. The window stays open while the user edits, so it
    // keeps no object of the form: the opener finds the image again, and
    // does nothing once it is gone.
    OrvexDoc_struct* document = nullptr;
    // Loads a page into the object's holder and redraws it (the view's).
    std::function<void(int page)> showPage;
    // Keeps the page OK chose (0 for the first); true when that changed the
    // image.
    std::function<bool(uint16_t page)> keepPage;
    // Called when the window closes, so the opener forgets it.
    std::function<void()> closed;
    // The document was modified by the page kept.
    bool documentModified = false;

    CString imageName;
    int imageNumber = 1;
    int totalPages = 1;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void GoToPage(int number);
    void OnNext();
    void OnPrevious();
    void OnNumberTyped();
    void OnSpin(NMHDR& header, LRESULT& result);
    void Close();

    int numberAtOpening_ = 1;
    bool inNumberChange_ = false;
};
