#pragma once
// The column order of the indicator grids and workbooks: the tags first met, then the key tags in front.
#include "sys/AfxColl.h"
#include "sys/CString.h"

// With at least two tags, moves the present key tags to the front so that the list begins: parcel code,
// land use, "绿地率", "容积率", "建筑密度", "建筑限高", land area; the other tags keep their order.
void OrderIndicatorTags(CStringArray& tags, const CString& parcelCodeField, const CString& landUseField,
                        const CString& landAreaField);
// Appends the tags not yet in the list, in their order.
void AppendNewTags(CStringArray& tags, const CStringArray& more);
