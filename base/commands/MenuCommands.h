#pragma once
// showmenu and drag: kept registered for the menus that name them; they do nothing.
void cmdShowMenu();
void cmdDrag();
