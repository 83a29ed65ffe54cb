/*
 * Keeps text values in the drawing under a dictionary name and a key, and uses one of them, the
 * frame size, to find the scale at which an entity fits a frame. The reader goes from the
 * named-object dictionary through the sub-dictionary to the Xrecord, closing each object once it
 * has the next id; the writer follows the same path and adds what is missing. getFence reads the
 * size, measures the entity, rounds the scale and then draws.
 */
#include "base/dict/DrawingDict.h"

#include <climits>
#include <cstdlib>
#include <cmath>

#include "base/string/StringUtils.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbOpen.h"
#include "db/AcDbXrecord.h"
#include "db/AdsCodes.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

namespace {

AcDbDatabase* WorkingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The sub-dictionary under the name, open as asked; null when missing or not a dictionary.
AcDbDictionary* OpenSubDictionary(CString dictName, AcDb::OpenMode mode)
{
    AcDbDatabase* pDb = WorkingDb();
    AcDbDictionary* pNamed = nullptr;
    if (!pDb || pDb->getNamedObjectsDictionary(pNamed, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObjectId subId;
    Acad::ErrorStatus es = pNamed->getAt(dictName, subId);
    pNamed->close();
    AcDbDictionary* pSub = nullptr;
    // The typed open also fails when the entry is an object of another class, so a record found
    // under this name is treated like a missing dictionary. On success the caller has to close the
    // result.
    if (es != Acad::eOk || acdbOpenObject(pSub, subId, mode) != Acad::eOk) return nullptr;
    return pSub;
}

// An empty string is a valid text, so known reports separately whether the group code was handled.
// Reals keep one decimal: 3.14 reads as "3.1".
CString ItemText(const resbuf* item, bool& known)
{
    CString text;
    known = true;
    switch (item->restype) {
        case 1: text = item->resval.rstring; break;
        case 1040: text.Format(_T("%0.1f"), item->resval.rreal); break;
        case 1070: text.Format(_T("%d"), static_cast<int>(item->resval.rint)); break;
        default: known = false;
    }
    return text;
}

}  // namespace

int dist_dwg_ReadDiction(CString& value, CString dictName, CString key)
{
    AcDbDictionary* pSub = OpenSubDictionary(dictName, AcDb::kForRead);
    if (!pSub) return 0;
    AcDbObjectId recordId;
    Acad::ErrorStatus es = pSub->getAt(key, recordId);
    pSub->close();
    AcDbXrecord* pRecord = nullptr;
    if (es != Acad::eOk || acdbOpenObject(pRecord, recordId, AcDb::kForRead) != Acad::eOk) return 0;
    // rbChain builds a chain that belongs to the caller, so the record can be closed before the
    // item is read, and the chain must be released here.
    resbuf* chain = nullptr;
    pRecord->rbChain(&chain);
    pRecord->close();
    if (chain) {
        bool known = false;
        CString text = ItemText(chain, known);
        if (known) value = text;
        acutRelRb(chain);
    }
    return 1;
}

int dist_dwg_WriteDiction(CString value, CString dictName, CString key)
{
    AcDbDatabase* pDb = WorkingDb();
    AcDbDictionary* pNamed = nullptr;
    if (!pDb || pDb->getNamedObjectsDictionary(pNamed, AcDb::kForWrite) != Acad::eOk) return 0;
    AcDbObjectId subId;
    if (!pNamed->has(dictName)) {
        AcDbDictionary* pNew = new AcDbDictionary();
        // Once setAt succeeds the database owns the object and it is closed, not deleted; after a
        // failure it still belongs to this function and must be deleted.
        if (pNamed->setAt(dictName, pNew, subId) != Acad::eOk) {
            delete pNew;
            pNamed->close();
            return 0;
        }
        // The new dictionary is closed here because both branches open it again for write below,
        // through subId.
        pNew->close();
    } else {
        pNamed->getAt(dictName, subId);
    }
    pNamed->close();

    AcDbDictionary* pSub = nullptr;
    if (acdbOpenObject(pSub, subId, AcDb::kForWrite) != Acad::eOk) return 0;
    AcDbXrecord* pRecord = nullptr;
    AcDbObjectId recordId;
    if (!pSub->has(key)) {
        // A new record stays open for write after setAt, as an existing one does after
        // acdbOpenObject, so the code below treats both alike.
        pRecord = new AcDbXrecord();
        if (pSub->setAt(key, pRecord, recordId) != Acad::eOk) {
            delete pRecord;
            pSub->close();
            return 0;
        }
    } else if (pSub->getAt(key, recordId) != Acad::eOk ||
               acdbOpenObject(pRecord, recordId, AcDb::kForWrite) != Acad::eOk) {
        pSub->close();
        return 0;
    }
    pSub->close();

    resbuf* chain = nullptr;
    pRecord->rbChain(&chain);
    // Replacing just the string keeps the items behind it: (1 "old", 1070 5) becomes (1 "new",
    // 1070 5). The chain owns its string, so the old one is freed first. With a real in front, as
    // in (1040 2.25, 1070 5), the whole chain gives way to one text item.
    if (chain && chain->restype == 1) {
        std::free(chain->resval.rstring);
        chain->resval.rstring = acutNewString(value);
    } else {
        acutRelRb(chain);
        chain = acutBuildList(1, static_cast<const ACHAR*>(value), 0);
    }
    pRecord->setFromRbChain(*chain);
    acutRelRb(chain);
    pRecord->close();
    return 1;
}

namespace {

// 1/n for the integer n >= 2 with 1/n <= scale < 1/(n-1); a scale too small for any 32-bit n stays.
double SnapToUnitFraction(double scale)
{
    // The negated comparison also sends NaN out here, which a plain < would let through to the
    // loops.
    if (!(scale * double(INT_MAX) >= 1.0)) return scale;
    // For 0.4, 1 / scale is 2.5 and n becomes 3: 1/3 <= 0.4 < 1/2. The two loops correct n when
    // rounding in the division has put it beside the right integer.
    double n = std::fmax(2.0, std::ceil(1.0 / scale));
    while (1.0 / n > scale) n += 1;
    while (n > 2 && 1.0 / (n - 1) <= scale) n -= 1;
    return n > double(INT_MAX) ? scale : 1.0 / n;
}

}  // namespace

int getFence(AcDbObjectId entId, int draw, double& scale)
{
    CString size;
    dist_dwg_ReadDiction(size, _T("分图显示"), _T("尺寸"));
    CStringArray pieces;
    JxString(size, _T(","), pieces);
    const double frameW = pieces.GetSize() >= 2 ? _ttof(pieces[0]) : 0;
    const double frameH = pieces.GetSize() >= 2 ? _ttof(pieces[1]) : 0;
    // A frame without a positive width and height cannot hold anything: it counts as not set up.
    if (pieces.GetSize() < 2 || !(frameW > 0) || !(frameH > 0)) {
        acutPrintf(_T("\n请先设置分图样式"));
        return 0;
    }
    // Set before the extents are checked, so a too thin entity returns 0 with scale 1, while a
    // missing frame size returns 0 with scale untouched.
    scale = 1;
    AcGePoint3d maxPoint, minPoint;
    GetEntExt(entId, maxPoint, minPoint);
    const double w = maxPoint.x - minPoint.x, h = maxPoint.y - minPoint.y;
    if (w < 0.001 || h < 0.001) return 0;
    // The tighter direction decides. An 800 x 600 frame and a 2000 x 1000 entity give 0.4 and 0.6,
    // so 0.4 is taken and becomes 1/3. Values of 1 or more leave the scale at 1, so small entities
    // are not enlarged.
    const double s = std::fmin(frameW / w, frameH / h);
    if (s < 1) scale = s;
    // Without the tolerance, a width of 800.05 in an 800 frame would give about 0.99994 and drop
    // to 1/2.
    scale = std::fabs(scale - 1) <= 1e-4 ? 1 : SnapToUnitFraction(scale);

    const double cx = (maxPoint.x + minPoint.x) / 2, cy = (maxPoint.y + minPoint.y) / 2;
    // Dividing by the scale turns the frame size into drawing units: 800 at 1/3 covers 2400, or
    // 1200 to either side of the entity's centre.
    const double halfW = frameW / scale / 2, halfH = frameH / scale / 2;
    // Runs even when draw is 0, so a frame drawn by an earlier call is cleared.
    acedRedraw(nullptr, 1);
    if (draw) {
        ads_point corners[4] = {{cx - halfW, cy - halfH, 0},
                                {cx + halfW, cy - halfH, 0},
                                {cx + halfW, cy + halfH, 0},
                                {cx - halfW, cy + halfH, 0}};
        for (int i = 0; i < 4; ++i) acedGrDraw(corners[i], corners[(i + 1) % 4], 7, 1);
    }
    return 1;
}
