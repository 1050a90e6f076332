#pragma once

#include "picture/keyPopup.h"

namespace zt {

// The key pop-up menu as a Qt menu at the pointer, with the "Make" submenus.
class QtKeyMenu final : public TKeyMenuPresenter {
  public:
    std::optional<TKeyMenuItem> Choose(const TKeyMenuState& state) override;
};

// The key edge cursors, drawn at run time, for the pictures' pointer shapes.
struct QtPictureServices;
void RegisterEdgeCursors(QtPictureServices& services);

}  // namespace zt
