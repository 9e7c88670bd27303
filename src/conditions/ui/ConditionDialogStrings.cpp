// Numbered texts of the condition dialogs.

#include "platform/strings/StringTable.h"

namespace {

// Each row pairs a number with its text, and callers ask by number: the image name dialog loads
// 15259, the job action labels 25847, 25848 and 25887. Those three begin with a space because they
// are joined straight onto a label, as in "Print:'A' Delete PDF". Placeholders must keep the kind
// and order of the caller's arguments, such as the single %s of 15259. File filters alternate a
// description and its patterns, split by a bar, and end with two bars. In command texts the part
// before the line break is the status prompt and the rest the tooltip.
constexpr platform::StringRow kConditionDialogStringsRows[] = {
    {469, u"Condition tree changes were incomplete, stay in dialog to correct?"},
    {471, u"Discard changes made to condition tree?"},
    {15043, u"Delete selected conditions?"},
    {15036, u"Font size of %u is out of range (%u..%u)"},
    {15352, u"All Image Files|*.bmp;*.dib;*.pcx;*.tif;*.jpg;*.psd;*.tga;*.png;*.wmf;*.eps;*.ps;*.pdf;*.art|"
            u"Windows Bitmap (*.bmp)|*.bmp|Windows Bitmap (*.dib)|*.dib|PCX Image (*.pcx)|*.pcx|"
            u"TIFF Image (*.tif)|*.tif|JPEG Image (*.jpg)|*.jpg|Photoshop Image (*.psd)|*.psd|"
            u"Targa Image (*.tga)|*.tga|Portable Network Graphics (*.png)|*.png|Windows Metafile (*.wmf)|*.wmf|"
            u"Encapsulated PostScript (*.eps)|*.eps|PostScript (*.ps)|*.ps|"
            u"Adobe Portable Document Format (*.pdf)|*.pdf|Art Image (*.art)|*.art||"},
    {15428, u"All Image Files|*.bmp;*.dib;*.pcx;*.tif;*.jpg;*.psd;*.tga;*.png;*.wmf;*.eps;*.ps;*.pdf|"
            u"Windows Bitmap (*.bmp)|*.bmp|Windows Bitmap (*.dib)|*.dib|PCX Image (*.pcx)|*.pcx|"
            u"TIFF Image (*.tif)|*.tif|JPEG Image (*.jpg)|*.jpg|Photoshop Image (*.psd)|*.psd|"
            u"Targa Image (*.tga)|*.tga|Portable Network Graphics (*.png)|*.png|Windows Metafile (*.wmf)|*.wmf|"
            u"Encapsulated PostScript (*.eps)|*.eps|PostScript (*.ps)|*.ps|"
            u"Adobe Portable Document Format (*.pdf)|*.pdf||"},
    {15508, u"Rich Text Format (*.rtf)|*.rtf|ASCII Text (*.txt)|*.txt|All Files (*.*)|*.*||"},
    {15533, u"All Image Files (*.*)|*.bmp;*.dib;*.tif;*.jpg;*.png;*.pcx;*.wmf;*.pdf;|Windows Image (*.bmp)|*.bmp|"
            u"Windows Image (*.dib)|*.dib|TIFF Image (*.tif)|*.tif|JPEG Image (*.jpg)|*.jpg|"
            u"Portable Network Graphics (*.png)|*.png|PCX Image (*.pcx)|*.pcx|Windows Metafile Image (*.wmf)|*.wmf|"
            u"Adobe Portable Document Format (*.pdf)|*.pdf||"},
    {18125, u"Data field names not defined in current data file were not converted"},
    {25066, u"Import Text"},
    {25871, u"Remove Bullets"},
    {27500, u"Data condition"},
    {32862, u"Bolds selected text\nBold"},
    {32863, u"Italicise selected text\nItalic"},
    {32864, u"Underline selected text\nUnderline"},
    {32866, u"Choose color for selected text\nColor text"},
    {33896, u"Subscript selected text\nSubscript"},
    {33897, u"Superscript selected text\nSuperscript"},
    {57634, u"Copy the selection and put it on the Clipboard\nCopy"},
    {57635, u"Cut the selection and put it on the Clipboard\nCut"},
    {57637, u"Insert Clipboard contents\nPaste"},
    {15098, u"An action must be defined for each condition.  Please correct."},
    {15190, u"Variable assignment missing variable name"},
    {15259, u"Use '%s' as a variable/field?"},
    {18000, u"This field cannot be deleted because it is currently used in the form"},
    {18008, u"Fields are set to numeric, but non-numeric characters found.\nContinue?"},
    {18103, u"A logical field is compared to numeric/text data.\nContinue?"},
    {18138, u"This field is currently used in the form; rename this field anyway?"},
    {25001, u"Add AND Condition"},
    {25002, u"Add OR Condition"},
    {25003, u"Edit Condition"},
    {25004, u"Edit AND Condition"},
    {25005, u"Edit OR Condition"},
    {25156, u"Contains"},
    {25157, u"Page Overflow"},
    {25325, u"Greater Than"},
    {25326, u"Greater Than/Equal"},
    {25327, u"Equal"},
    {25328, u"Less Than"},
    {25329, u"Less Than/Equal"},
    {25330, u"Not Equal"},
    {25847, u" Attach PDF"},
    {25848, u" Delete PDF"},
    {25887, u" No Create PDF"},
};

// Nothing else in this file uses the object, and its name is local to the file, so its constructor
// is the only way the rows get out; removing it as unused would cut these texts off from callers.
// The rows have static storage and stay valid for the whole run. The order in which separate
// source files set up their static objects is not fixed, so a static initialiser elsewhere should
// not count on finding these texts.
const platform::StringTableRows kConditionDialogStrings(kConditionDialogStringsRows);

}  // namespace
