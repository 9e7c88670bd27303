#pragma once

// The embedded-resources section at the end of a design file's header: the
// form's font files and images, each set zipped into one pack, and its data
// file in a zip of its own, copied into the design file as file entries and
// unpacked into the document's folders when the file is read.
//
// A file entry is an archive string (the file's name) and a u32 length with
// that many bytes. Entry names from a file are reduced to a plain file name
// before they name anything on disk; a name that stays unusable is skipped
// with its bytes, so the rest of the design file still reads.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

class CArchive;
struct OrvexDoc_struct;

// Flags of the section: bit 0 resources follow, bit 1 the packs are unpacked.
inline constexpr uint16_t kEmbeddedResources = 0x1;
inline constexpr uint16_t kEmbeddedUnpack = 0x2;
// The document's embed-resources option: bit 11 of its copy option word.
inline constexpr uint32_t kEmbedResourcesOption = 0x800;

inline constexpr char16_t kFontPackName[] = u"FONTS.$ZP";
inline constexpr char16_t kImagePackName[] = u"IMAGES.$ZP";

// Writes the entry for `source` under the file name of `nameSource`; an
// empty source, or one that cannot be opened, gets length 0. A file that
// shrinks while it is copied is padded to its length, so the entry stays
// readable; a file of 4 GiB or more is refused (length 0, false).
bool AppendFileToArchive(std::u16string_view source, std::u16string_view nameSource, OrvexDoc_struct* doc,
                         CArchive& archive);

// Reads one entry into the target folder (with `forcePackExtension` its
// extension becomes ".$ZP"). `name` gets the stored name and `path` the file
// written. A length of 0 writes nothing and succeeds. False when the name is
// not a usable file name or the file cannot be written; the entry's bytes
// are consumed either way.
bool SplitFileFromArchive(OrvexDoc_struct* doc, CArchive& archive, bool forcePackExtension,
                          std::u16string_view targetFolder, CString& name, CString& path);

// The files a form embeds, sorted by kind.
struct EmbeddedResourceLists {
    CStringArray fonts;
    CStringArray images;
    CString dataFile;
};
enum class EmbeddedKind { None, Font, Image, Data };
// By extension: compiled forms are never embedded; data and job files are
// the data file; font and image files go into their packs.
EmbeddedKind ClassifyEmbeddedResource(std::u16string_view path);
// The font files, images and data file of the document that exist, as the
// resource lister gives them: by extension, else by the stage a file was
// listed in. Compiled forms and the form's own entry are left out.
EmbeddedResourceLists CollectEmbeddedResources(OrvexDoc_struct& doc);

// The section as read: its flags and pack counts, and what came of it.
struct EmbeddedResourcesSection {
    uint16_t flags = 0;
    uint16_t fontCount = 0;
    uint16_t imageCount = 0;
    bool interrupted = false;  // an unpacking was cancelled; the rest was not read
    CStringArray written;      // files unpacked or extracted
};

// Store: flags 0 without the document's embed option, else 3 and the packs
// of the lists given (or, without lists, of CollectEmbeddedResources).
// `withDataEntry`: the document uses a data file with a file of its own.
void WriteEmbeddedResourcesSection(OrvexDoc_struct& doc, CArchive& archive, bool withDataEntry,
                                   const EmbeddedResourceLists* lists = nullptr);
// Load: unpacks the packs into the document's fonts, images and data folders.
EmbeddedResourcesSection ReadEmbeddedResourcesSection(OrvexDoc_struct& doc, CArchive& archive, bool withDataEntry);
// Writes or reads the section by the archive's direction (the summary of
// a read; empty after a write).
EmbeddedResourcesSection SerializeEmbeddedResources(OrvexDoc_struct& doc, CArchive& archive, bool withDataEntry);
