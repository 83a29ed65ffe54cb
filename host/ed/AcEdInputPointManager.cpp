/*
 * Keeps a document's point monitors in the order added and folds their answers into one tooltip.
 * The pointers are not owned, so a monitor must be removed before it is destroyed.
 */
#include "ed/AcEdInputPointManager.h"

#include <algorithm>

Acad::ErrorStatus AcEdInputPointManager::addPointMonitor(AcEdInputPointMonitor* monitor)
{
    if (!monitor) return Acad::eNullObjectPointer;
    if (std::find(m_monitors.begin(), m_monitors.end(), monitor) != m_monitors.end()) return Acad::eDuplicateKey;
    m_monitors.push_back(monitor);
    return Acad::eOk;
}

Acad::ErrorStatus AcEdInputPointManager::removePointMonitor(AcEdInputPointMonitor* monitor)
{
    auto it = std::find(m_monitors.begin(), m_monitors.end(), monitor);
    if (it == m_monitors.end()) return Acad::eKeyNotFound;
    m_monitors.erase(it);
    return Acad::eOk;
}

std::wstring AcEdInputPointManager::notify(const AcEdInputPoint& input)
{
    std::wstring tooltip;
    std::vector<AcEdInputPointMonitor*> monitors = m_monitors;  // a monitor may remove itself
    for (AcEdInputPointMonitor* m : monitors) {
        AcEdInputPointMonitorResult result;
        if (m->monitorInputPoint(input, result) != Acad::eOk || !result.hasTooltip()) continue;
        // With answers "A", then "B" appending, then "C" not appending, the tooltip goes from "A"
        // to "A\nB" to "C". A monitor that fails or sets no text leaves it unchanged.
        if (result.appendToTooltipStr() && !tooltip.empty())
            tooltip += L"\n" + result.additionalTooltipString();
        else
            tooltip = result.additionalTooltipString();
    }
    return tooltip;
}
