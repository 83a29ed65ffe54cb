/*
 * Reads a label's attributes into dialog rows and works out how a mixed-use parcel's land and
 * floor area divide among its codes. BuildComposition takes the composition text as input and, in
 * some cases, as output; CompositionText writes the same form that mode 2 splits again.
 */
#include "parcel/ui/ParcelAttModel.h"

#include <map>

#include "base/block/BlockAttributes.h"
#include "base/settings/DistOptbook.h"
#include "base/string/StringUtils.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "sys/Crt.h"

namespace {

CString Number(double value)
{
    CString text;
    text.Format(_T("%0.2f"), value);
    return text;
}

}  // namespace

std::vector<ParcelAtt> GetLabelAttRows(AcDbBlockReference* pLabel)
{
    std::vector<ParcelAtt> rows;
    for (int i = 0; i < g_Optbook.parcelAttributes.GetSize(); ++i) {
        const CString tag = g_Optbook.parcelAttributes[i].tag;
        CString value;
        // Without a label the row is still added, with an empty value.
        if (pLabel) GetAttValueByTag(pLabel, tag, value);
        rows.push_back({i + 1, tag, value});
    }
    return rows;
}

std::vector<ParcelAtt> GetLabelAttRows(AcDbObjectId labelId)
{
    AcDbBlockReference* pLabel = nullptr;
    // A label that cannot be opened gives the full list of tags with empty values, not an empty
    // list.
    if (acdbOpenObject(pLabel, labelId, AcDb::kForRead) != Acad::eOk) return GetLabelAttRows(nullptr);
    std::vector<ParcelAtt> rows = GetLabelAttRows(pLabel);
    pLabel->close();
    return rows;
}

std::vector<CompositionPart> BuildComposition(int mode, const CString& landUse, CString mixed, const CString& landArea,
                                              CString floorArea, CString& composition)
{
    std::vector<CompositionPart> parts;
    mixed.Trim();
    if (mixed.Right(1) == _T(",")) mixed = mixed.Left(mixed.GetLength() - 1);
    mixed.Trim();
    if (mixed.IsEmpty()) {
        composition.Empty();
        return parts;
    }
    if (floorArea.Trim().IsEmpty()) floorArea = _T("0.0");
    CStringArray codes;
    // The land use goes in ahead of the mixed codes, so that it leads the parts and the
    // composition text.
    codes.Add(landUse);
    JxString(mixed, _T(","), codes);
    std::map<CString, CString> given;
    CStringArray entries;
    JxString(composition, _T(","), entries);
    for (int i = 0; i < entries.GetSize(); ++i) {
        CStringArray pair;
        JxString(entries[i], _T("="), pair);
        // Entries that do not split into exactly a code and a share are ignored; for a repeated
        // code the last share counts.
        if (pair.GetSize() == 2) given[pair[0]] = pair[1];
    }
    const double land = _tstof(landArea), floor = _tstof(floorArea);
    for (int i = 0; i < codes.GetSize(); ++i) {
        // Mode 1 rounds the share before the areas are derived from it: three codes get 33.33
        // each, and a land area of 300 gives parts of 99.99.
        CString share =
            mode == 1 ? Number(100.0 / codes.GetSize()) : (given.count(codes[i]) ? given[codes[i]] : _T("0"));
        const double s = _tstof(share);
        parts.push_back({codes[i], Number(s * land / 100.0), Number(s * floor / 100.0), share});
    }
    // In mode 2 the caller's text stays as it was, even if it has entries for codes no longer
    // listed.
    if (mode == 1) composition = CompositionText(parts);
    return parts;
}

CString CompositionText(const std::vector<CompositionPart>& parts)
{
    CString text;
    for (const CompositionPart& part : parts) text += part.code + _T("=") + part.share + _T(",");
    return text;
}
