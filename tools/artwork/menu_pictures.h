#pragma once

#include <QImage>
#include <QPainter>
#include <vector>

// The pictures of the menu commands, in the order of the program's menu picture list: new,
// open, save, save as, key labels, interface parameters, display parameters, character images,
// screen-saver grid, font upload and the project's upload. Each is drawn in 16 x 16 units on a transparent ground.
struct MenuPicture {
    const char* fileName;  // without the ".png" and the "@2x"
    void (*draw)(QPainter&);
};

std::vector<MenuPicture> MenuPictures();

// The picture at the given scale (2 for the double-density variant).
QImage RenderMenuPicture(const MenuPicture& picture, int scale);

// The program's own icon, square, at the given size in pixels: the maker's nine tiles, turned
// as in the logo of the main window, light on a dark blue ground.
QImage RenderProgramIcon(int size);
