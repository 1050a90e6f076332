#pragma once

#include <QImage>
#include <functional>
#include <vector>

// The pictures of the fingerprint and touch-memory progress windows: the module's guidance
// (put, press, move, remove the finger...), the three frames shown while data moves, and a
// touch-memory key at its reader. All of them fill the windows' 55 x 81 picture area.
struct NamedPicture {
    const char* name;
    std::function<QImage()> draw;
};

std::vector<NamedPicture> ModulePictures();
