#pragma once

// Importing onto the page (ViewImportCommandsText.cpp, ViewImportCommandsImages.cpp),
// the selected image's file name and page (ViewImportCommandsImageFile.cpp,
// ViewImportCommandsImagePage.cpp) and Replace Image (ViewImportCommandsReplaceImage.cpp).

#include <memory>

class CCmdUI;
class CDravikDoc;
class CDravikView;
class CFormImage;
class CFormLogo;
class CImageChoose;

template <class T>
class MessageMapOf;

class ViewImportCommands {
public:
    // Adds the commands this part takes to the view's message map.
    static void AddCommands(MessageMapOf<CDravikView>& map);

    explicit ViewImportCommands(CDravikView& view) : view_(view) {}
    ViewImportCommands(const ViewImportCommands&) = delete;
    ViewImportCommands& operator=(const ViewImportCommands&) = delete;

    // Import Text (33211): a text or RTF file as a new text that follows the
    // pointer until a click places it.
    void OnImportText();
    // Insert Image and New Image (33210, 33565), New Background Image
    // (33566): the frame asks for the file (ViewImportCommandsImages.cpp).
    void OnImportImage();
    void OnImportBackgroundImage();
    bool PlaceImportedBackground(CDravikDoc& doc, CFormLogo* logo, CFormImage* image);
    // The ribbon's image file name (33327) for the selected image
    // (ViewImportCommandsImageFile.cpp).
    void OnImageFileName();
    void OnUpdateImageFileName(CCmdUI& cmdUI);
    // Change Image Page Number (33393): the page chooser of the selected
    // image, modeless (ViewImportCommandsImagePage.cpp).
    void OnChangeImagePage();
    void OnUpdateChangeImagePage(CCmdUI& cmdUI);
    std::shared_ptr<CImageChoose> imagePageChooser;
    bool imagePageChooserClosed = false;
    // Replace Image (32763): the selected image's files, page, rotation and
    // crop through the Edit Image Files dialog.
    void OnReplaceImage();

private:
    CDravikView& view_;
};
