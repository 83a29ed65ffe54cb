/*
 * Creates volume labels and later rewrites their wording, height and visibility. A new label
 * stores its raw volume in a record on the text, and the updaters format from that record instead
 * of the visible string, so repeated changes of unit or decimals do not pile up rounding. A text
 * without its record is left as it is.
 */
#include "soilcalc/regions/LabelTexts.h"

#include <cmath>

#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/Regions.h"

namespace {

CString VolumeText(double volume, int unit, int decimals)
{
    // Unit 1 scales by a thousand: 12345.6 with 2 decimals reads 12.35千方, while unit 0 gives
    // 12345.60方.
    return FormatFixed(unit == 1 ? volume / 1000 : volume, decimals) + (unit != 0 ? _T("千方") : _T("方"));
}

void AddVolumeText(AcGePoint3d at, double volume, int unit, int decimals, int number, double height,
                   AcDbTextVertMode vertical, AcDbObjectIdArray& ids)
{
    // The negated test also turns away a NaN volume, for which a plain "less than" would be false.
    if (!(std::fabs(volume) > 1e-6)) return;
    const AcDbObjectId id =
        AddAlignedText(at, VolumeText(volume, unit, decimals), kTextCenter, vertical, height, 0, 0, SuiteTextStyle());
    if (id.isNull()) return;
    CTfTextData record;
    record.number = number;
    record.unit = unit;
    record.volume = volume;
    record.SetTo(id);
    ids.append(id);
}

// Sets the text's string, visibility and height.
void RestyleText(AcDbObjectId id, const CString& text, int show, double height)
{
    AcDbText* pText = nullptr;
    if (acdbOpenObject(pText, id, AcDb::kForWrite) != Acad::eOk) return;
    pText->setTextString(text);
    pText->setVisibility(show ? AcDb::kVisible : AcDb::kInvisible);
    pText->setHeight(height);
    pText->close();
}

int CollectTexts(const ACHAR* key, AcDbObjectIdArray& ids)
{
    SelectOnLayer(_T("TEXT"), EarthworkLayer(key), ids);
    return ids.isEmpty() ? 0 : 1;
}

}  // namespace

CString FormatFixed(double value, int decimals)
{
    CString format, text;
    // Formatting runs twice: decimals 2 first gives "0.2f", then "%0.2f" prints 3.14159 as 3.14.
    format.Format(_T("0.%df"), decimals);
    text.Format(_T("%") + format, value);
    return text;
}

void WriteVolumeLabels(AcGePoint3d point, double fill, double cut, int unit, int decimals, int number, double height,
                       AcDbObjectIdArray& ids)
{
    // Base alignment above and top alignment below make the two texts grow away from the point, so
    // a larger height does not make them overlap.
    AddVolumeText(AcGePoint3d(point.x, point.y + 0.5, point.z), fill, unit, decimals, number, height, kTextBase, ids);
    AddVolumeText(AcGePoint3d(point.x, point.y - 0.5, point.z), cut, unit, decimals, number, height, kTextTop, ids);
}

int CollectCornerTexts(AcDbObjectIdArray& ids) { return CollectTexts(_T("角点标高"), ids); }

int CollectVolumeTexts(AcDbObjectIdArray& ids) { return CollectTexts(_T("土方标注"), ids); }

void UpdateCornerText(AcDbObjectId text, int show, double height, int decimals)
{
    CJdTextDict record;
    if (!record.GetFrom(text)) return;
    RestyleText(text, FormatFixed(record.value, decimals), show, height);
}

void UpdateVolumeText(AcDbObjectId text, int show, double height, int decimals, int unit)
{
    CTfTextData record;
    if (!record.GetFrom(text)) return;
    RestyleText(text, VolumeText(record.volume, unit, decimals), show, height);
}
