#pragma once
// Dragging with a preview: drag() calls sampler() for every cursor sample and update() when the
// sample changed something, until the final event (a point or value, a keyword, Enter or Escape).
// Headless, the samples are the script's "<drag x,y>" inputs and the final event the next answer.
#include <string>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/Tchar.h"

class AcDbEntity;

class AcEdJig {
public:
    enum DragStatus {
        kModeless = -17,
        kNoChange = -6,
        kCancel = -4,
        kOther = -3,
        kNull = -1,
        kNormal = 0,
        kKW1 = 1,
        kKW2,
        kKW3,
        kKW4,
        kKW5,
        kKW6,
        kKW7,
        kKW8,
        kKW9
    };
    enum UserInputControls {
        kGovernedByOrthoMode = 0x000001,
        kNullResponseAccepted = 0x000002,
        kDontEchoCancelForCtrlC = 0x000004,
        kDontUpdateLastPoint = 0x000008,
        kNoDwgLimitsChecking = 0x000010,
        kNoZeroResponseAccepted = 0x000020,
        kNoNegativeResponseAccepted = 0x000040,
        kAccept3dCoordinates = 0x000080,
        kAcceptMouseUpAsPoint = 0x000100,
        kAnyBlankTerminatesInput = 0x000200,
        kInitialBlankTerminatesInput = 0x000400,
        kAcceptOtherInputString = 0x000800,
        kGovernedByUCSDetect = 0x001000,
        kNoZDirectionOrtho = 0x002000,
        kImpliedFaceForUCSChange = 0x004000,
        kUseBasePointElevation = 0x008000,
        kDisableDirectDistanceInput = 0x010000
    };
    enum CursorType {
        kNoSpecialCursor = -1,
        kCrosshair = 0,
        kRectCursor,
        kRubberBand,
        kNotRotated,
        kTargetBox,
        kRotatedCrosshair,
        kCrosshairNoRotate,
        kInvisible,
        kEntitySelect,
        kParallelogram,
        kEntitySelectNoPersp,
        kPkfirstOrGrips,
        kCrosshairDashed
    };

    AcEdJig() = default;
    virtual ~AcEdJig() = default;

    DragStatus drag();
    virtual DragStatus sampler() { return kCancel; }
    virtual Adesk::Boolean update() { return Adesk::kTrue; }
    virtual AcDbEntity* entity() const { return nullptr; }
    // Adds entity() to the current space of the working database and closes it.
    AcDbObjectId append();

    // Called from sampler(): kNormal with the sample or the final value, or the final event's
    // status. A sampler answers kNoChange itself when the value is the one it had.
    DragStatus acquirePoint(AcGePoint3d& point);
    DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint);
    DragStatus acquireDist(double& distance);
    DragStatus acquireDist(double& distance, const AcGePoint3d& basePoint);
    DragStatus acquireAngle(double& angle);
    DragStatus acquireAngle(double& angle, const AcGePoint3d& basePoint);
    DragStatus acquireString(ACHAR* text, size_t bufLen = 132);

    const ACHAR* dispPrompt() const { return m_prompt.c_str(); }
    void setDispPrompt(const ACHAR* prompt, ...);
    const ACHAR* keywordList() const { return m_keywords.c_str(); }
    void setKeywordList(const ACHAR* keywords) { m_keywords = keywords ? keywords : L""; }
    CursorType specialCursorType() const { return m_cursor; }
    void setSpecialCursorType(CursorType cursor) { m_cursor = cursor; }
    UserInputControls userInputControls() const { return m_controls; }
    void setUserInputControls(UserInputControls controls) { m_controls = controls; }

    // How often update() ran in the last drag (the driver's record for tests).
    int updateCount() const { return m_updates; }

private:
    enum class Want { kPoint, kDist, kAngle, kString };
    DragStatus acquire(Want want, const AcGePoint3d* base, AcGePoint3d* point, double* value, std::wstring* text);

    std::wstring m_prompt, m_keywords;
    CursorType m_cursor = kNoSpecialCursor;
    UserInputControls m_controls = static_cast<UserInputControls>(0);
    bool m_final = false;
    int m_updates = 0;
};
