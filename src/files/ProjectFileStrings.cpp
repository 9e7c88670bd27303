// The numbered texts of file copying, form names, saving and the document
// lifecycle.

#include "platform/strings/StringTable.h"

namespace {

// Each row pairs a message number with its text. Callers load a text by number and fill its %s
// places in order, so a reworded text must keep their count and order: 17607 has one, which
// OnSaveProject fills with the project name.
constexpr platform::StringRow kProjectFileStringsRows[] = {
    {10064, u"Unable to create file where path '%s' does not exists"},
    {15316, u"This field is not of a type that can be dropped into the editor"},
    {17601, u"File '%s' not found; locate?"},
    {17602, u"Folder '%s' not found.  Should this folder be created?"},
    {17603, u"Your disk is full; please replace with another diskette"},
    {17604, u"Extension on input file name must be %s, not %s"},
    {17605, u"Form file name '%s' must have an file extension"},
    {17606, u"%s is Read-Only; saving page to %s-%s.%s instead?"},
    {17607, u"Job '%s' has not changed, do you want to save anyway?"},
    {17608, u"File extension of %s not supported; file not saved"},
    {17609, u"Read-Only file cannot be saved"},
    {17610, u"It is recommended that a renamed project should have renamed pages; continue?"},
    {61205, u"File '%s' already exists. Overwrite?"},
    {61303, u"Job file '%s' already exists. Overwrite?"},
};

// Takes the whole array, so a new text needs only a row above.
const platform::StringTableRows kProjectFileStrings(kProjectFileStringsRows);

}  // namespace
