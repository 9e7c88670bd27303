#pragma once

// How a form's design-file path is made, how a name given by the user or a
// job becomes the document's design file, and the names of compiled forms.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
class Workspace;
struct OrvexDoc_struct;

// Output kinds of compiled forms; kind 7 is the design file itself.
enum CompiledFormKind : int {
    CompiledFsl = 0,
    CompiledOsl = 1,
    CompiledFrm = 2,
    CompiledPcl = 3,
    CompiledPs = 4,
    CompiledXes = 5,
    CompiledAfp = 6,
    CompiledDesign = 7,
};

// Eight extensions of six 16-bit characters each, with the dot, NUL-padded.
inline constexpr std::array<std::array<char16_t, 6>, 8> CompiledFormExtensions{{
    {u'.', u'F', u'S', u'L'},
    {u'.', u'O', u'S', u'L'},
    {u'.', u'F', u'R', u'M'},
    {u'.', u'P', u'C', u'L'},
    {u'.', u'P', u'S'},
    {u'.', u'X', u'E', u'S'},
    {u'.', u'A', u'F', u'P'},
    {u'.', u'T', u'M', u'P'},
}};
static_assert(sizeof(CompiledFormExtensions) == 96);

// The table's extension of a kind; empty outside 0-7.
std::u16string_view CompiledFormExtensionOf(int kind);
// Appends the extension of an output kind that compiles forms (2-6).
void CompiledFormExtension(CString& name, int kind);

// The name a design file is given for `name`: a job file (.hvj) and a
// design file (.dtd) stay, any other name gets ".DTD". Outside a project
// (and always for a job file) a design file of that name in the Forms
// folder becomes the document's title and path.
CString AssignFormFileToDocument(const Workspace* frame, CDravikDoc& doc, std::u16string_view name);

// Forms folder (global when the design was taken from there), the name of
// the document's path (or its form name) and ".DTD".
CString GetDesignFilePath(const OrvexDoc_struct& doc);

// The compiled form's path in the local Forms folder: the file name of the
// document's path in capitals (6 characters for .FRM, 8 for .AFP) with the
// kind's extension, or ".FRM" with `frmExtension`.
CString MakeCompiledFormPath(const OrvexDoc_struct& doc, int kind, bool frmExtension);

// The output kind and secondary value that listing a job's resources uses.
int GetResourceKindZero(int& value);
