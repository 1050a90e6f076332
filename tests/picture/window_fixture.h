#pragma once

#include <gtest/gtest.h>

#include "picture_fixture.h"

namespace zt::testing {

// One project window, the active one, whose picture holds a key matrix of 4 x 3 cells.
class PictureWindowTest : public ::testing::Test {
  protected:
    PictureWindowTest() {
        services.active.active = &project;
        project.SetView(&view);
        project.Relayout();
    }

    TPoint At(int column, int row) const { return CentreOf(*matrix.KeyAt(column, row)); }

    PictureServices services;
    TestProject project{services.context};
    TestMatrixController& matrix = project.AddMatrix(4, 3);
    RecordingView view;
    TPictureInput input{project};
    Pointer mouse{input, services.clock};
    const TMouseState& state = services.context.Mouse();
};

}  // namespace zt::testing
