#pragma once
// What parcel's commands keep around their run: the generation palette hidden, the reactors paused, the
// palette's fields shown anew.

// Hides the generation palette, when it exists, for the scope and shows it again at its end.
class PaletteHidden {
public:
    PaletteHidden();
    ~PaletteHidden();
    PaletteHidden(const PaletteHidden&) = delete;
    PaletteHidden& operator=(const PaletteHidden&) = delete;
};

// Turns the associative updates of the road and parcel reactors off for the scope.
class ReactorsPaused {
public:
    ReactorsPaused();
    ~ReactorsPaused();
    ReactorsPaused(const ReactorsPaused&) = delete;
    ReactorsPaused& operator=(const ReactorsPaused&) = delete;
};

// The palette's fields shown anew from g_Optbook, when the palette exists.
void RefreshPaletteFields();
