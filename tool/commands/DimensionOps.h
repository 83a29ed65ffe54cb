#pragma once
// Shared operations on host dimensions for the editing and restructuring commands: the selection, the
// defining points of the linear and three-point angular kinds, and the text height through the overall
// scale. Every point given or returned is in world coordinates with z = 0.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

class AcDbDimension;

// "\n选择标注[回车所有]:"; an empty selection takes every dimension of the drawing; cancel prints
// "\n选择实体错误!". True when the list holds any.
bool SelectDimensions(AcDbObjectIdArray& ids);
// A selection of dimensions with the prompt (no Enter = all); false unless the host answered a selection.
// With reportCancel a cancel prints "\n选择实体错误!".
bool SelectDimensionsPrompted(const ACHAR* prompt, AcDbObjectIdArray& ids, bool reportCancel = false);
// Origins and the dimension-line point moved to the middle of the dimension line (aligned, rotated with
// origin 2 projected onto its direction), or the two extension-line points (three-point angular).
bool GetDimensionPoints(AcDbObjectId id, AcGePoint3d& first, AcGePoint3d& second, AcGePoint3d& linePoint);
bool SetDimensionExtPoints(AcDbObjectId id, AcGePoint3d first, AcGePoint3d second);
bool SetDimensionLinePoint(AcDbObjectId id, AcGePoint3d point);

// The drawing scale and the plotted text height of the settings, read as numbers.
double DrawScaleNumber();
double TextHeightNumber();
// DIMSCALE for the text height h at the drawing scale; a DIMTXT of 0 or less keeps the scale.
void SetDimensionTextHeight(AcDbDimension* pDim, double height, double scale);
// Closes an edited dimension, rebuilding its drawing block first (other readers of the drawing draw it).
void CloseEdited(AcDbDimension* pDim);
// "%0.Nf" for N decimals.
CString DecimalsFormat(int decimals);
