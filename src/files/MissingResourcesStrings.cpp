// The numbered texts of the missing-resources dialogs.

#include "platform/strings/StringTable.h"

namespace {

// Each row pairs a number with its text. The two filter texts are label and pattern pairs split by
// "|", such as "BMP (*.bmp)|*.bmp", with ";" between patterns and "||" at the end; a lost
// separator would shift the pairs after it. A "%s" is filled in by the caller, so its count and
// order must stay in step with the code that formats it: 17665 takes two.
constexpr platform::StringRow kMissingResourcesStringsRows[] = {
    {15061, u"All Files (*.*)|*.*|Text Files (*.txt)|*.txt|Data Files (*.csv;*.prn;*.dbf)|*.csv;*.prn;*.dbf|"
            u"XML Files (.*xml)|*.xml||"},
    {15078, u"All image files|*.bmp;*.dib;*.pcx;*.tif;*.jpg;*.eps;*.ps;*.pdf;*.gif;*.psd;*.tga;*.png;*.imh;*.imp;"
            u"*.lgh;*.lgp|BMP (*.bmp)|*.bmp|DIB (*.dib)|*.dib|PCX (*.pcx)|*.pcx|TIFF (*.tif)|*.tif|"
            u"JPEG (*.jpg)|*.jpg|PostScript (*.eps;*.ps)|*.eps;*.ps|PDF (*.pdf)|*.pdf|GIF (*.gif)|*.gif|"
            u"PhotoShop (*.psd)|*.psd|Targa (*.tga)|*.tga|PNG (*.png)|*.png|LaserJet image (*.imh)|*.imh|"
            u"PostScript image (*.imp)|*.imp|PCL logo (*.lgh)|*.lgh|PostScript logo (*.lgp)|*.lgp||"},
    {17660, u"Please finish assigning missing resources or cancel loading of\nform. Individually select each font "
            u"or image and assign a\nsubstitute or import a resource (font, logo or image)."},
    {17661, u"Data file must be defined; please choose a valid file"},
    {17662, u"Unable to locate data file %s; please choose another file"},
    {17663, u"Invalid font file : %s"},
    {17664, u"PostScript font file '%s' not found and is needed for installation"},
    {17665, u"%s resource name %s is not defined; please choose a currently defined name."},
    {17666, u"File extension '%s' is not supported image format"},
    {17667, u"Unable to convert logo to image; please choose another logo"},
    {17668, u"Unable to convert image to logo; please choose another image"},
};

// Constructing this object is what hands the rows to the string table code; nothing else here
// refers to it.
const platform::StringTableRows kMissingResourcesStrings(kMissingResourcesStringsRows);

}  // namespace
