#pragma once
// Editing the look of host dimensions through their own overrides: the K37_CCXG menu of eight edits, text
// height, scaling, precision, text reset, fixed-text removal, and trimming extension lines to a base point.
void cmdDimensionEdit();
void cmdDimensionTextHeight();
void cmdDimensionScale();
void cmdDimensionPrecision();
void cmdDimensionTextReset();
void cmdDimensionFixedText();
void cmdDimensionTrim();
