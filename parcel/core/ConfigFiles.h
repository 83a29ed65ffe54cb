#pragma once
// The parcel configuration files: the working config.xml and the shipped config-default.xml below the
// installation root, and the names of the files users import and export.
#include "sys/CString.h"

CString ParcelConfigPath();
CString ParcelDefaultConfigPath();
// The name with ".xml" appended unless it ends in ".xml" or ".XML".
CString WithXmlExtension(const CString& name);
// Whether the file (isPath) or text parses as a parcel configuration (root element "Parcel").
bool IsParcelConfiguration(const CString& source, bool isPath);
// Reads a configuration file (isPath) or text into the settings when it parses, the indicator style and
// field names of its root element included; otherwise answers false and changes nothing (a half-read
// file would leave a mixed configuration).
bool ReadParcelConfiguration(const CString& source, bool isPath);
