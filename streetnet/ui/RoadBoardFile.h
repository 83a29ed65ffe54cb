#pragma once
// Before the road drawing dialog rewrites RoadBoard.xml: a file there that does not load as the template lists
// is kept as RoadBoard.xml.bak (said on the command line), and the templates still legible in it join the lists
// that are written.
#include "sys/CString.h"

void KeepDamagedRoadBoard(const CString& path);
