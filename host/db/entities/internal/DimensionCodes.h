#pragma once
// Group codes of the dimension variables a dimension keeps as overrides (those of the exchange format).
namespace hostdb::dim {
const int kDimpost = 3, kDimscale = 40, kDimasz = 41, kDimexo = 42, kDimexe = 44, kDimse1 = 75, kDimse2 = 76,
          kDimtad = 77, kDimtxt = 140, kDimlfac = 144, kDimgap = 147, kDimclrd = 176, kDimclre = 177, kDimclrt = 178,
          kDimadec = 179, kDimdec = 271, kDimtdec = 272;
}  // namespace hostdb::dim
