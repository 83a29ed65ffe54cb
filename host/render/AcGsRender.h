#pragma once
// A graphics-system view's content to PNG: its drawables drawn as for display, seen through the view's
// camera (the viewing transform), fitted into the image; the device's background colour is the page.
#include <string>

class AcGsView;

bool acgsRenderViewPng(const AcGsView& view, const std::string& path, int widthPx, int heightPx,
                       std::string* error = nullptr);
