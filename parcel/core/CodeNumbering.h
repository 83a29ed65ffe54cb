#pragma once
// Parcel code numbering: a first code split into its prefix and start number ("A-01" gives "A-0" and 1),
// and the code of each running number, keeping the width the first code shows (A-09, A-10; ).
#include "sys/CString.h"

struct CodeSequence {
    CString prefix;
    int start = 0;
    bool small = false;  // the start number is below 10
};

CodeSequence SplitFirstCode(const CString& first);
// The code of running number k (k counts from the start number).
CString CodeOf(const CodeSequence& sequence, int k);
