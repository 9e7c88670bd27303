#pragma once

// Saving a form under a compiled-form name, and the compiled form an
// archive carries.

#include <string_view>

class CDC;
class CDravikDoc;
class CView;

// Saves the form as output kind `kind` under `newName` (".FRM" with
// `frmExtension`, else the kind's extension), first as `firstKind` when
// `writeFirst`; the form is named after the compiled name in capitals. Only
// kind 7 writes a file (the design file of that name). The document's path
// is kept.
void SaveCompiledForm(CDC* dc, CDravikDoc& doc, std::u16string_view compiledName, std::u16string_view newName,
                      int kind, bool frmExtension, bool writeFirst, int firstKind);

// The compiled form of the document for a project archive, made when the
// form changed or the compiled file is missing. Without a view nothing is made.
void CompileFormForArchive(CDravikDoc& doc, CView* view);
