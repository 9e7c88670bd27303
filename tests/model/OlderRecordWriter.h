#pragma once

// Writes text and data-box records as the writer of each older version laid
// them out, from an object's members: the fixtures of the schema tables.

#include <cstdint>
#include <vector>

class CArchive;
class CFormDataBox;
class CFormText;

// The text record of `version` (1 to 10).
void WriteTextRecordAt(CArchive& archive, const CFormText& text, int version);
std::vector<uint8_t> TextRecordAt(const CFormText& text, int version);

// The data-box part of `version` (1 to 13), after the text part.
void WriteDataBoxPartAt(CArchive& archive, const CFormDataBox& box, int version);
// A whole data-box record: the text part of `textVersion`, then the data-box
// part of `boxVersion`.
std::vector<uint8_t> DataBoxRecordAt(const CFormDataBox& box, int textVersion, int boxVersion);
