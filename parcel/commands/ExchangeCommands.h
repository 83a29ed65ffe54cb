#pragma once
// The indicator exchange with workbooks: K37_ZBDC writes one row per parcel label into a workbook made
// from Sys\customer\地块\mb.xls (sheet "zb": row 2 the heading "句柄" and the tags, then handle and values),
// K37_ZBDL writes the rows back into the labels by handle and refreshes their fills. The workbook stays
// open in the spreadsheet program.

void cmdExportIndicators();
void cmdImportIndicators();
