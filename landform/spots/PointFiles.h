#pragma once
// Point files: the template store Sys\LsdFileConfig.ini below the installation root (section "System":
// "ITEM" lists the template names joined by "***", each name keys its template text) and the spot heights
// a point file's records give.
#include "sys/AfxColl.h"
#include "sys/CString.h"

// A value of the store's section "System", read whole; empty when missing. A line break of a template
// of several lines is kept in the file as the two characters "\n", since an INI value is one line.
CString ReadTemplateStore(const CString& key);
// False when the store could not be written.
bool WriteTemplateStore(const CString& key, const CString& value);

enum class PointFileResult { kBadTemplate, kBadRecord, kRead };
// Reads the lines through the template (normalised in place) into spot heights of the variant with the
// labels the switches ask for, record after record: a record that does not fit is named on the command
// line and ends the reading, the spots of the records before it staying.
PointFileResult ReadSpotHeightsFromLines(int natural, CString& templateText, const CStringArray& lines, int text,
                                         int circle);
