/*
 * Compares picture lists element by element and in order, checking the lengths first so that one
 * index is valid in both; two empty lists are equal.
 */
#include "model/PictureCopy.h"

bool SamePictureInks(const OCArray<inkref_record>& a, const OCArray<inkref_record>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (a[i].slot != b[i].slot)
            return false;
    return true;
}

bool SamePictureWords(const OCArray<uint16_t>& a, const OCArray<uint16_t>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
