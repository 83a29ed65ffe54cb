#pragma once
// The parcel tables: K37_ZBTJ (the indicator statistics table, a row block per label, each label pointing
// at its row), K37_PHB (the land-use balance table from 用地平衡表.dwg, placed by dragging) and K37_TLZB (the
// legend of the division symbols used, in the columns of its dialog).

void cmdStatisticsTable();
void cmdBalanceTable();
void cmdLegendTable();
