/*
 * Moves a building's settings between edit-box texts and a DistBuilding. ReadFrom fills the texts
 * from the building, SyncLengthUnits rewrites three of them when the unit changes, and ApplyTo
 * parses them back into the building. ApplyTo checks nothing itself, so Readable has to pass
 * first, or a bad text ends up as 0 and a large floor count wraps.
 */
#include "building/ui/BuildingValues.h"

#include <cstdlib>
#include <utility>

#include "base/entities/DistBuilding.h"
#include "building/core/LengthUnits.h"
#include "building/site/FieldNumbers.h"
#include "sys/Crt.h"

const wchar_t* const kBuildingTypes[11] = {L"住宅", L"商业", L"幼托", L"学校", L"工厂", L"宾馆",
                                           L"办公", L"体育", L"配套", L"公建", L"其它"};

// metreForm records which unit the texts are in, so a repeated call with the same unit changes
// nothing; without it a second call would scale by 1000 again.
void BuildingValues::SyncLengthUnits(bool millimetres)
{
    if (metreForm && millimetres) {
        for (CString* field : {&floorHeight, &floorElevation, &wallHeight}) *field = MetresToMillimetres(*field);
        metreForm = 0;
    } else if (!metreForm && !millimetres) {
        for (CString* field : {&floorHeight, &floorElevation, &wallHeight}) *field = MillimetresToMetres(*field);
        metreForm = 1;
    }
}

bool BuildingValues::Readable() const
{
    const std::pair<const CString*, const wchar_t*> fields[] = {
        {&floorElevation, L"基底高度"}, {&shadowAngle, L"阴影角度"}, {&shadowHeight, L"阴影系数"},
        {&floorHeight, L"层高"},        {&wallHeight, L"女儿墙高"},  {&sunDist, L"日照间距"},
        {&lineWidth, L"线宽"},          {&offsetDist, L"偏移距离"},  {&textHeight, L"字高"}};
    bool readable = true;
    double value = 0;
    // The read stands left of && so that it runs even after a failure; swapped, the first bad
    // field would hide the later ones.
    for (const auto& [text, label] : fields) readable = ReadFiniteField(*text, label, value) && readable;
    int floors = 0;
    return ReadCountField(floorCount, L"层数", 0, 65535, floors) && readable;
}

void BuildingValues::ApplyTo(DistBuilding* pBuilding, double scale) const
{
    pBuilding->setBldType(bldType);
    pBuilding->setFloorElevation(_ttof(floorElevation));
    pBuilding->setHatchColorIndex(hatchColor);
    pBuilding->setShadowColorIndex(shadowColor);
    pBuilding->setShadowAngle(_ttof(shadowAngle));
    pBuilding->setShadowHeight(_ttof(shadowHeight));
    pBuilding->setShowHatch(showHatch);
    pBuilding->setShowLayer(showLayer);
    pBuilding->setShowShadow(showShadow);
    pBuilding->setShowSubLine(showSubLine);
    pBuilding->setLayerHeight(_ttof(floorHeight));
    // The cast keeps the low 16 bits: an unchecked 65536 would become 0 floors and -1 would become
    // 65535.
    pBuilding->setLayerNum(static_cast<Adesk::UInt16>(_ttoi(floorCount)));
    pBuilding->setWallHeight(_ttof(wallHeight));
    pBuilding->setSunDist(_ttof(sunDist));
    pBuilding->setLineWidth(_ttof(lineWidth));
    pBuilding->setOffsetDist(_ttof(offsetDist));
    pBuilding->setTextHeight(_ttof(textHeight));
    pBuilding->setScale(scale);
}

namespace {

// Rounds as well as formats: 2.346 gives "2.35" and 0.004 gives "0.00", so reading a building and
// applying the texts again can change it slightly.
CString TwoDecimals(double value)
{
    CString text;
    text.Format(_T("%0.2f"), value);
    return text;
}

}  // namespace

void BuildingValues::ReadFrom(const DistBuilding* pBuilding)
{
    pBuilding->getShowHatch(showHatch);
    pBuilding->getShowLayer(showLayer);
    pBuilding->getShowShadow(showShadow);
    pBuilding->getShowSubLine(showSubLine);
    ACHAR* type = nullptr;
    pBuilding->getBldType(type);
    // The CString takes its own copy before the buffer is freed; a null type gives an empty
    // string.
    bldType = type ? type : _T("");
    std::free(type);
    using Getter = Acad::ErrorStatus (DistBuilding::*)(double&) const;
    const std::pair<CString*, Getter> lengths[] = {
        {&floorHeight, &DistBuilding::getLayerHeight},   {&floorElevation, &DistBuilding::getFloorElevation},
        {&wallHeight, &DistBuilding::getWallHeight},     {&shadowAngle, &DistBuilding::getShadowAngle},
        {&shadowHeight, &DistBuilding::getShadowHeight}, {&sunDist, &DistBuilding::getSunDist},
        {&lineWidth, &DistBuilding::getLineWidth},       {&offsetDist, &DistBuilding::getOffsetDist},
        {&textHeight, &DistBuilding::getTextHeight}};
    for (const auto& [field, get] : lengths) {
        // Reset for each field, so a getter that sets nothing shows 0.00 and not the previous
        // field's value.
        double value = 0;
        (pBuilding->*get)(value);
        *field = TwoDecimals(value);
    }
    Adesk::UInt16 floors = 0;
    pBuilding->getLayerNum(floors);
    floorCount.Format(_T("%d"), static_cast<int>(floors));
    pBuilding->getHatchColorIndex(hatchColor);
    pBuilding->getShadowColorIndex(shadowColor);
}
