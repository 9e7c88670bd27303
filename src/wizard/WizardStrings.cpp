// The numbered texts of the template wizard.

#include "platform/strings/StringTable.h"

namespace {

// The rows are not in ascending order (25078 stands before 15137), so code that reads them as they
// stand cannot bisect by number. The placeholders fix what a caller must pass, in order: 15423
// takes an unsigned number and then a text, 23083 the cut width and then the paper width, both as
// ready text. In the file filters, description and pattern alternate between bars and a double bar
// ends the list; a dialog's filter index counts these pairs from 1, so in 15210 the PDF pair is 3,
// and moving a pair changes what an index means.
constexpr platform::StringRow kWizardStringsRows[] = {
    {15080, u"Form Files (*.dtd)|*.dtd||"},
    {15089, u"Import Image File"},
    {15210, u"Forms (*.dtd)|*.dtd|Postscript Forms (*.eps;*.ps)|*.eps;*.ps|PDF Pages (*.pdf)|*.pdf|TIFF Images (*.tif)|*.tif|JPEG Images (*.jpg)|*.jpg|All Files (*.*)|*.*||"},
    {25078, u"Import Background Image"},
    {15137, u"Portable Document Format (*.pdf)|*.pdf|All Files (*.*)|*.*||"},
    {15423, u"Template #%u '%s' saved"},
    {15486, u"Custom/Bespoke template '%s'\nmatches existing template; please choose another name"},
    {15525, u"Project '%s' is not unique"},
    {15527, u"Please define a unique project name.  File extension .hvj will\nbe added to create a file name in your Forms folder.\nPage size and orientation can also be specified."},
    {15537, u"Bleed exceeds gap between multiple-up items. You may need to reduce the number of items that will fit on the page. Cutting for this Voruvod template will be effected. Please create a custom template to ensure proper cutting."},
    {15543, u"Please define a unique form name.  File extension .dtd will\nbe added to create a file name in your Forms folder.\nPage size and orientation can also be specified."},
    {15546, u"Bleed exceeds maximum allowed for this template type; changing to %s"},
    {15558, u"Cut-Mark is not allowed because of lack of margin available for this custom template"},
    {15640, u"Existing page '%s' was chosen. No verification this page is using template's defined paper size and orientation, which may not be desired. Continue?"},
    {15641, u"Existing page '%s' was chosen that does not match orientation and page size of template. Continue?"},
    {15677, u"Template '%s' saved"},
    {15693, u"Note: Applications developed for VoruVod cutters use a background to draw cut-mark. Last digits indicate distance in %s of cut-mark from edge of paper. Drop-Down shows alternate backgrounds to change this distance."},
    {22048, u"Would you like to customize this standard template?"},
    {23083, u"Cut width %s exceeds paper width %s; setting cut width to maximum"},
    {23084, u"Cut height %s exceeds paper height %s; setting cut height to maximum"},
    {23088, u"Cut width %s smaller than cut minimum %s; resetting cut width"},
    {23089, u"Cut height %s smaller than cut minimum %s; resetting cut height"},
    {25833, u"Template Input"},
    {61311, u"Do you wish to exit from this wizard?"},
};

}  // namespace

// Built from the whole array, so a new row needs no count changed here. The array is local to this
// file; other code reaches the texts through this object.
const platform::StringTableRows kWizardStrings(kWizardStringsRows);
