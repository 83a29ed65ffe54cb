#pragma once
// DRAWBLK: inserts the library block the list view chose (module/InsertionState.h), one drag after
// another, until a drag ends without insertion.
void cmdDrawBlock();
