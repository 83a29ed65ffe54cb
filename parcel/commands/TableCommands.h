#pragma once
// The parcel tables: K37_ZBTJ (the indicator statistics table, a row block per label, each label pointing
// at its row) and K37_PHB (the land-use balance table from 用地平衡表.dwg, placed by dragging).

void StatisticsTableCommand();
void BalanceTableCommand();
