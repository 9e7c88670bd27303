// The design view's message map. Commands it does not take go on to its
// document, the child frame and the main frame.

#include "app/FrameCommandIds.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/BarcodeCommands.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "commands/FormatCommandIds.h"

const MessageMap& CDravikView::ClassMessageMap()
{
    static const MessageMap map = [] {
        MessageMapOf<CDravikView> map(CView::ClassMessageMap());
        ViewRecordDisplay::AddCommands(map);
        ViewPlanesAndGrids::AddCommands(map);
        ViewDesignRotation::AddCommands(map);
        ViewJobCommands::AddCommands(map);
        ViewPageRendering::AddCommands(map);
        ViewZoomScroll::AddCommands(map);
        ViewMouseTracking::AddCommands(map);
        ViewTools::AddCommands(map);
        ViewSmallCommands::AddCommands(map);
        ViewSelection::AddCommands(map);
        ViewUndo::AddCommands(map);
        ViewObjectTurns::AddCommands(map);
        ViewObjectCommands::AddCommands(map);
        ViewKeyboard::AddCommands(map);
        ViewPlacementCommands::AddCommands(map);
        ViewPageCells::AddCommands(map);
        ViewImportCommands::AddCommands(map);
        ViewClipboardCommands::AddCommands(map);
        ViewShapeCommands::AddCommands(map);
        ViewContextMenus::AddCommands(map);
        ViewSelectionFormat::AddCommands(map);
        ViewDataSettings::AddCommands(map);
        ViewPlacementSheet::AddCommands(map);
        ViewAppCommands::AddCommands(map);
        ViewRuleObjects::AddCommands(map);
        // Each part adds its rows beside its handlers; the rows below are
        // the view's own and those of the text parts.
        map.Command(ID_TEXT_LOWER_CASE, &CDravikView::textFormatting, &ViewTextFormatting::OnTextLowerCase)
            .Command(ID_TEXT_UPPER_CASE, &CDravikView::textFormatting, &ViewTextFormatting::OnTextUpperCase)
            .Command(ID_TEXT_TITLE_CASE, &CDravikView::textFormatting, &ViewTextFormatting::OnTextTitleCase)
            .Command(ID_TEXT_SENTENCE_CASE, &CDravikView::textFormatting, &ViewTextFormatting::OnTextSentenceCase)
            // Place: Insert Barcode, its symbologies and the 2-D barcode properties.
            .Command(ID_INSERT_BARCODE, &CDravikView::OnInsertBarcode)
            .Update(ID_INSERT_BARCODE, &CDravikView::OnUpdateInsertBarcode)
            .CommandSet(BarcodeMenuCommands(), &CDravikView::OnBarcodeSymbology)
            .UpdateSet(BarcodeMenuCommands(), &CDravikView::OnUpdateBarcodeSymbology)
            .Command(ID_BARCODE_PROPERTIES, &CDravikView::OnBarcodeProperties)
            .Update(ID_BARCODE_PROPERTIES, &CDravikView::OnUpdateBarcodeProperties)
            // Case, paragraph and wrapping.
            .Update(ID_TEXT_CHANGE_CASE, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateChangeCase)
            .Update(ID_MIRROR_FONT, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateChangeCase)
            .Update(ID_FORMAT_PARAGRAPH, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateParagraph)
            .Update(ID_LINE_SPACING_MENU, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateLineSpacingMenu)
            .Command(ID_REMOVE_WRAPPING, &CDravikView::textFormatting, &ViewTextFormatting::OnRemoveWrapping)
            .Command(ID_REMOVE_PARAGRAPH_MARKERS, &CDravikView::textFormatting, &ViewTextFormatting::OnRemoveParagraphMarkers)
            // In-place editing: Edit Text, the editor's notifications, Mirror font.
            .Command(ID_EDIT_TEXT, &CDravikView::inPlaceText, &ViewInPlaceText::OnEditText)
            .Message(ViewInPlaceText::kEditorContentChanged, &CDravikView::inPlaceText, &ViewInPlaceText::OnEditorContentChanged)
            .Message(ViewInPlaceText::kEditorSelectionChanged, &CDravikView::inPlaceText, &ViewInPlaceText::OnEditorSelectionChanged)
            .Command(ID_MIRROR_FONT, &CDravikView::fonts, &ViewFonts::OnMirrorFont)
            // Bullets, line spacing, replace fonts, the font dialog and «Names».
            .Command(ID_BULLETED_LIST, &CDravikView::textFormatting, &ViewTextFormatting::OnBulletedList)
            .Command(ID_NUMBERED_LIST, &CDravikView::textFormatting, &ViewTextFormatting::OnNumberedList)
            .CommandRange(ID_BULLET_FILLED_CIRCLE, ID_BULLET_CHECK, &CDravikView::textFormatting, &ViewTextFormatting::OnBulletStyle)
            .CommandRange(ID_NUMBERING_DIGITS, ID_NUMBERING_ROMAN, &CDravikView::textFormatting, &ViewTextFormatting::OnBulletStyle)
            .Command(ID_BULLETS_NONE_SYMBOLS, &CDravikView::textFormatting, &ViewTextFormatting::OnBulletsNone)
            .Command(ID_BULLETS_NONE_NUMBERS, &CDravikView::textFormatting, &ViewTextFormatting::OnBulletsNone)
            .Update(ID_BULLETED_LIST, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateBulletedList)
            .Update(ID_NUMBERED_LIST, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateNumberedList)
            .UpdateRange(ID_BULLET_FILLED_CIRCLE, ID_BULLET_CHECK, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateBulletStyle)
            .UpdateRange(ID_NUMBERING_DIGITS, ID_NUMBERING_ROMAN, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateBulletStyle)
            .Update(ID_BULLETS_NONE_SYMBOLS, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateBulletsNone)
            .Update(ID_BULLETS_NONE_NUMBERS, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateBulletsNone)
            .CommandRange(ID_TOOLBAR_LINESPACING_1, ID_TOOLBAR_LINESPACING_1, &CDravikView::textFormatting, &ViewTextFormatting::OnLineSpacingFactor)
            .CommandRange(ID_TOOLBAR_LINESPACING_115, ID_TOOLBAR_LINESPACING_115, &CDravikView::textFormatting, &ViewTextFormatting::OnLineSpacingFactor)
            .CommandRange(ID_TOOLBAR_LINESPACING_15, ID_TOOLBAR_LINESPACING_15, &CDravikView::textFormatting, &ViewTextFormatting::OnLineSpacingFactor)
            .CommandRange(ID_TOOLBAR_LINESPACING_2, ID_TOOLBAR_LINESPACING_25, &CDravikView::textFormatting, &ViewTextFormatting::OnLineSpacingFactor)
            .CommandRange(ID_TOOLBAR_LINESPACING_3, ID_TOOLBAR_LINESPACING_3, &CDravikView::textFormatting, &ViewTextFormatting::OnLineSpacingFactor)
            .Command(ID_TOOLBAR_LINESPACING_OPTIONS, &CDravikView::textFormatting, &ViewTextFormatting::OnCustomLineSpacing)
            .Update(ID_TOOLBAR_LINESPACING_1, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateLineSpacingFactor)
            .Update(ID_TOOLBAR_LINESPACING_115, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateLineSpacingFactor)
            .Update(ID_TOOLBAR_LINESPACING_15, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateLineSpacingFactor)
            .UpdateRange(ID_TOOLBAR_LINESPACING_2, ID_TOOLBAR_LINESPACING_25, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateLineSpacingFactor)
            .Update(ID_TOOLBAR_LINESPACING_3, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateLineSpacingFactor)
            .Update(ID_TOOLBAR_LINESPACING_OPTIONS, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateCustomLineSpacing)
            .Command(ID_REPLACE_FONTS, &CDravikView::fonts, &ViewFonts::OnReplaceFonts)
            .Command(ID_FORMAT_FONT, &CDravikView::fonts, &ViewFonts::OnFontDialog)
            .Command(ID_MERGE2FIELDS, &CDravikView::textFormatting, &ViewTextFormatting::OnReplaceGuillemetNames)
            .Update(ID_MERGE2FIELDS, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateReplaceGuillemetNames)
            .Command(ID_FORMAT_PARAGRAPH, &CDravikView::textFormatting, &ViewTextFormatting::OnParagraph)
            .Command(ID_TOOLS_SPELLCHECK, &CDravikView::textFormatting, &ViewTextFormatting::OnSpellCheck)
            .Command(ID_EDIT_FIND, &CDravikView::textFormatting, &ViewTextFormatting::OnFind)
            .Command(ID_EDIT_REPLACE, &CDravikView::textFormatting, &ViewTextFormatting::OnReplace)
            // Text format commands (commands/ViewFormatCommands.cpp).
            .Command(ID_UNDERLINE, &CDravikView::textFormatting, &ViewTextFormatting::OnUnderlineCommand)
            .Update(ID_UNDERLINE, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateUnderlineCommand)
            .CommandRange(ID_TOOLBAR_UNDERLINE_SINGLESOLID, ID_TOOLBAR_UNDERLINE_SINGLEBROKEN,
                          &CDravikView::textFormatting, &ViewTextFormatting::OnUnderlineStyleCommand)
            .UpdateRange(ID_TOOLBAR_UNDERLINE_SINGLESOLID, ID_TOOLBAR_UNDERLINE_SINGLEBROKEN,
                         &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateUnderlineStyleCommand)
            .CommandRange(ID_SUBSCRIPT, ID_SUPERSCRIPT, &CDravikView::textFormatting, &ViewTextFormatting::OnShiftCommand)
            .UpdateRange(ID_SUBSCRIPT, ID_SUPERSCRIPT, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateShiftCommand)
            .CommandRange(ID_ALIGN_CENTER, ID_ALIGN_RIGHT, &CDravikView::textFormatting, &ViewTextFormatting::OnAlignmentCommand)
            .UpdateRange(ID_ALIGN_CENTER, ID_ALIGN_RIGHT, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateAlignmentCommand)
            .CommandRange(ID_BOLD, ID_ITALIC, &CDravikView::textFormatting, &ViewTextFormatting::OnBoldItalicCommand)
            .UpdateRange(ID_BOLD, ID_ITALIC, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateBoldItalicCommand)
            .CommandRange(ID_FONT_INCREASE, ID_FONT_DECREASE, &CDravikView::textFormatting, &ViewTextFormatting::OnFontSizeStepCommand)
            .UpdateRange(ID_FONT_INCREASE, ID_FONT_DECREASE, &CDravikView::textFormatting, &ViewTextFormatting::OnUpdateFontSizeStepCommand)
            .Command(ID_TOOLBAR_UNDERLINE_OPTIONS, &CDravikView::textFormatting, &ViewTextFormatting::OnUnderlineOptions);
        return map;
    }();
    return map;
}
