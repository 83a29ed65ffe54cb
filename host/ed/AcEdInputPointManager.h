#pragma once
// Input-point monitors: asked, for every cursor position the user rests on (a "<hover x,y>" script
// input), whether they want to add text to the cursor tooltip. One manager per document.
#include <string>
#include <vector>

#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"
#include "ge/AcGePoint.h"
#include "sys/Tchar.h"

class AcApDocument;

// What the host knows about the cursor position.
class AcEdInputPoint {
public:
    AcEdInputPoint(AcApDocument* document, const AcGePoint3d& rawPoint, const AcDbObjectIdArray& aperture)
        : m_document(document), m_rawPoint(rawPoint), m_aperture(aperture)
    {}
    AcApDocument* document() const { return m_document; }
    bool pointComputed() const { return true; }
    const AcGePoint3d& rawPoint() const { return m_rawPoint; }
    const AcGePoint3d& computedPoint() const { return m_rawPoint; }
    // The entities in the pick aperture around the point, the topmost (newest) first.
    const AcDbObjectIdArray& pickedEntities() const { return m_aperture; }

private:
    AcApDocument* m_document;
    AcGePoint3d m_rawPoint;
    AcDbObjectIdArray m_aperture;
};

// What a monitor answers. The tooltip text is copied, so the monitor's own storage may change later.
class AcEdInputPointMonitorResult {
public:
    void setAdditionalTooltipString(const ACHAR* text)
    {
        m_tooltip = text ? text : L"";
        m_hasTooltip = text != nullptr;
    }
    void setAppendToTooltipStr(bool append) { m_append = append; }
    const std::wstring& additionalTooltipString() const { return m_tooltip; }
    bool hasTooltip() const { return m_hasTooltip; }
    bool appendToTooltipStr() const { return m_append; }

private:
    std::wstring m_tooltip;
    bool m_hasTooltip = false;
    bool m_append = false;
};

class AcEdInputPointMonitor {
public:
    virtual ~AcEdInputPointMonitor() = default;
    virtual Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& input, AcEdInputPointMonitorResult& output) = 0;
};

class AcEdInputPointManager {
public:
    Acad::ErrorStatus addPointMonitor(AcEdInputPointMonitor* monitor);
    Acad::ErrorStatus removePointMonitor(AcEdInputPointMonitor* monitor);
    int monitorCount() const { return static_cast<int>(m_monitors.size()); }
    // Asks every monitor in the order they were added; answers the tooltip they built (the text
    // of a monitor that does not append replaces what came before it).
    std::wstring notify(const AcEdInputPoint& input);

private:
    std::vector<AcEdInputPointMonitor*> m_monitors;
};
