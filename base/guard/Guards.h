#pragma once
// Guards that give a command a host state for its own scope: the constructor sets it, the destructor undoes
// it on every way out. Copies copy the members only: a copy sets nothing again and undoes the state too.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

class CWnd;

class BASE_EXPORT CDistOsMode {
public:
    explicit CDistOsMode(int osmode);
    ~CDistOsMode();

    int savedValue;
};

class BASE_EXPORT CDistOrthMode {
public:
    explicit CDistOrthMode(int orthomode);
    ~CDistOrthMode();

    int savedValue;
};

// Sets an integer variable only when it differs; restores the value it had.
class BASE_EXPORT CDistIntMode {
public:
    CDistIntMode(CString name, int value);
    ~CDistIntMode();

    CString name;
    int savedValue;
};

// Shows the window; at the end takes its control values into its members and hides it.
class BASE_EXPORT CShowWindow {
public:
    explicit CShowWindow(CWnd* pWnd);
    ~CShowWindow();

    CWnd* window;
};

// A cross of two diagonals of the given size at the point, erased at the end.
class BASE_EXPORT CHighlightVert {
public:
    CHighlightVert(AcGePoint3d centre, double size);
    ~CHighlightVert();

    AcDbObjectId marker;
};

class BASE_EXPORT CHighlightEntity {
public:
    explicit CHighlightEntity(AcDbObjectId id);
    explicit CHighlightEntity(AcDbObjectIdArray ids);
    ~CHighlightEntity();

    AcDbObjectIdArray entities;
};
