#pragma once
// K37_FXX: analysis lines from picked curves (S), updated analysis lines, or a path drawn with the spline
// jig, beside the parameter dialog; K37_SLTFXX and the keyword P: an analysis line's parameters into the
// open dialog (the dialog's "获取参数" sends "'k37_sltfxx " so it works at a waiting prompt).
void cmdDrawAnalysisLines();
// Does nothing while the dialog does not exist.
void cmdLoadAnalysisLineParameters();
