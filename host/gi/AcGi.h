#pragma once
// Enumerations shared by the world-draw interfaces.
#include "sys/Tchar.h"

// Why an entity is being drawn. Entities draw for the values 2 to 6 (display, hide or shade,
// render, explode, proxy graphics); kAcGiRegenTypeInvalid is never passed to a drawable.
enum AcGiRegenType {
    eAcGiRegenTypeInvalid = 0,
    kAcGiStandardDisplay = 2,
    kAcGiHideOrShadeCommand = 3,
    kAcGiRenderCommand = 4,
    kAcGiShadedDisplay = kAcGiRenderCommand,
    kAcGiForExplode = 5,
    kAcGiSaveWorldDrawForR12 = kAcGiForExplode,
    kAcGiSaveWorldDrawForProxy = 6
};

enum AcGiFillType { kAcGiFillAlways = 1, kAcGiFillNever = 2 };

// How circularArc closes the arc it draws.
enum AcGiArcType { kAcGiArcSimple = 0, kAcGiArcSector = 1, kAcGiArcChord = 2 };

enum AcGiOrientationType { kAcGiCounterClockwise = -1, kAcGiNoOrientation = 0, kAcGiClockwise = 1 };

enum AcGiDeviationType {
    kAcGiMaxDevForCircle = 0,
    kAcGiMaxDevForCurve = 1,
    kAcGiMaxDevForBoundary = 2,
    kAcGiMaxDevForIsoline = 3,
    kAcGiMaxDevForFacet = 4
};
