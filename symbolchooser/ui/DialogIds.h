#pragma once
// Control ids of the 3D insertion dialogs.
namespace symbolchooser {

constexpr int IDC_SCALE = 202;
constexpr int IDC_MODIFY = 203;
constexpr int IDC_BLOCKNAME = 204;
constexpr int IDC_CHOOSE_BLOCK = 205;
constexpr int IDC_ROTATION = 206;
constexpr int IDC_PICK_ANGLE = 207;
constexpr int IDC_STOREYS = 208;
constexpr int IDC_CHOOSE_BLOCK_JZ = 209;
constexpr int IDC_INSERT = 32780;

}  // namespace symbolchooser
