#pragma once

#include <QImage>
#include <vector>

// The pictures of the menu commands, in the order of the program's menu picture list: new,
// open, save, save as, key labels, interface parameters, display parameters, character images,
// screen-saver grid and font upload. Each is 16 x 16 on a transparent ground, drawn at the given
// scale (2 for the double-density variant).
struct MenuPicture {
    const char* fileName;  // without the ".png" and the "@2x"
    QImage (*draw)(int scale);
};

std::vector<MenuPicture> MenuPictures();
