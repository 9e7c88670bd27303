#pragma once

// The condition trees of data boxes and images as the object records keep
// them: comparison, the rule image names and the field names of references.
// Nodes are values: copying a tree copies its subtrees and run arrays, and a
// tree is freed with its owner.

#include <string_view>

#include "model/image_condition.h"
#include "model/rcd_condition_tree.h"
#include "model/text_condition.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// Equal fonts, colours, flag bits 0-7 and 9-13, lengths, attributes and text.
bool TextRunsEqual(const text_data_record& a, const text_data_record& b);
bool TextConditionArraysEqual(const OCArray<text_condition>& a, const OCArray<text_condition>& b);
// Image rule trees: conditions exactly, the names of an image choice as the
// comparison of images wants them, and the children alike.
bool AreImageConditionsEqual(const OCArray<image_condition>& a, const OCArray<image_condition>& b);
// Structural: kinds, condition fields, payloads and children, never addresses.
bool RcdConditionArraysEqual(const OCArray<rcd_condition_tree>& a, const OCArray<rcd_condition_tree>& b);

// The index of the name pair in the document's rule image lists (names
// compared without regard to case), appending it when missing.
int FindOrAddImageName(OrvexDoc_struct& doc, std::u16string_view name, std::u16string_view second);

// "$$name." becomes "name"; texts of 3 characters or fewer stay.
void ExtractFieldName(CString& text);
