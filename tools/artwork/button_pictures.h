#pragma once

#include <vector>

#include "menu_pictures.h"

// The pictures of the module user dialogs' buttons, drawn as the menu pictures are (16 x 16
// units on a transparent ground): taking a fingerprint, reading a touch-memory key.
std::vector<MenuPicture> ButtonPictures();
