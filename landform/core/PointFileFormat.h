#pragma once
// Point files and their templates as plain text: a template such as "[I],[X],[Y],[Z],[N]" names one
// field per key in brackets, the text between "]" and the next "[" being the separator that ends the field
// before it; a template of several lines reads records of as many file lines. Also the template names
// as the store keeps them, joined by "***". No file, dialog or drawing is touched here.
#include "ge/AcGePoint.h"
#include "landform/core/SpotValues.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

// The keys I, X, Y, Z, N in brackets wherever the template names one of them bare (each letter only when
// its bracketed key is missing): "X,Y,Z" becomes "[X],[Y],[Z]".
CString NormaliseTemplate(const CString& text);
// File lines per record: the line breaks of the trimmed template + 1.
int TemplateLineCount(const CString& text);

struct RecordTemplate {
    CStringArray separators;
    CStringArray keys;
};
// Cuts a normalised template into separators and keys; true when there is exactly one key more than
// separators (the template is usable).
bool ParseTemplate(const CString& text, RecordTemplate& parsed);
// Reads one record into the point (x, y, z kept where the record does not set them); false for a
// record that does not fit: fewer than two separators, an empty field, a key other than the five, a
// coordinate that is not finite, or X, Y or Z missing.
bool ParseRecord(const RecordTemplate& parsed, CString record, AcGePoint3d& point);

// The lines of a point file's text, each trimmed (CR, LF and CR LF end a line); blank lines are kept,
// except those at the end of the file, which are no records.
void SplitFileLines(const CString& text, CStringArray& lines);
// The record starting at line index first: lines first .. first + count − 1 joined by "\r\n", the end
// trimmed. False when fewer than count lines remain.
bool JoinRecord(const CStringArray& lines, int first, int count, CString& record);

// Template names from the stored list: none for a blank list; "***" separates, and the stars around a
// separator go with it (a list starting with "***" gives an empty first name).
void SplitNameList(const CString& list, CStringArray& names);
// The stored list of the names: each followed by "***", then the trailing stars removed.
CString JoinNameList(const CStringArray& names);
// The index of the name, compared whole and without regard to case; −1 when absent.
int FindName(const CStringArray& names, const CString& name);
