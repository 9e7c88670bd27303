#pragma once

// The fonts, logos, images and data files a loading form names but cannot
// find, gathered in the document for the missing-resources pass.

#include <string_view>

#include "model/s_MissingResources.h"
#include "platform/text/CString.h"

class CDravikDoc;
class Workspace;
struct OrvexDoc_struct;

// Enters a missing resource once (fonts and logo fonts by exact name, the
// others ignoring case). A logo or image the substitution list names is
// taken as listed (the frame notes that a substitution applied); one it
// names in brackets is excluded: the result is then false.
bool AddMissingResource(OrvexDoc_struct& doc, Workspace* frame, const s_MissingResources& entry);

// The dialog the missing-resources pass opens for the list: fonts only,
// logos and images only, data files only, or the combined one.
enum class MissingResourcesDialog { Combined, Fonts, Images, Data };
MissingResourcesDialog ChooseMissingResourcesDialog(const OrvexDoc_struct& doc);

// After a load that missed resources: the dialog for the list runs and, on
// OK, applies the choices. The document's objects are deleted in every case
// (the caller reads the form again when the result is true) and the frame
// notes whether the user declined. True when the user changed something.
bool ResolveMissingResources(CDravikDoc& doc, Workspace* frame, int count, const CString& designPath);

// The frame's list of files imported for missing images. Noting a name the
// list holds already (ignoring case) keeps the first path; the look-up also
// ignores case and gives null when the name is not listed or there is no frame.
void NoteImportedImage(Workspace& frame, const CString& name, const CString& path);
const CString* FindImportedImage(const Workspace* frame, std::u16string_view name);
