#pragma once

// A project window whose picture holds one key matrix of a real model, driven by a mouse.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/dataAbstractKey.h"
#include "model/dataKeyMatrix.h"
#include "picture/contrKeyMatrixes.h"
#include "picture/keyPopup.h"
#include "picture_fixture.h"

namespace zt::testing {

// Chooses what the test tells it to and remembers what the menu offered.
class ScriptedKeyMenu final : public TKeyMenuPresenter {
  public:
    std::optional<TKeyMenuItem> answer;
    std::vector<TKeyMenuState> shown;
    std::optional<TKeyMenuItem> Choose(const TKeyMenuState& state) override {
        shown.push_back(state);
        return answer;
    }
};

class KeyMatrixTest : public ::testing::Test {
  protected:
    explicit KeyMatrixTest(const char* modelName = "TVZEPT32_KeyMatrix");

    TKeyMatrixModelController& matrix() { return *matrix_; }
    TAbstractKeyPrimitive& KeyAt(int column, int row);
    // Puts a key with content into the cell, with a shape, as a loaded project would.
    TAbstractKeyPrimitive& PlaceKey(int column, int row, const std::string& caption,
                                    std::uint8_t shape = goCenter);
    // Content pixels inside a key at a fraction of its bounds (0.03 and 0.97 lie in the edge
    // zones, 0.5 in the middle).
    TPoint At(int column, int row, double fx = 0.5, double fy = 0.5);
    // The point of an edge zone: dx, dy -1, 0 or 1.
    TPoint Edge(int column, int row, int dx, int dy);
    // The visible keys, "caption@column,row" with "/shape" when not single, row by row.
    std::string Keys();
    std::string Selection();

    PictureServices services;
    TestProject project{services.context};
    TKeyMatrixData data;
    RecordingView view;
    ScriptedKeyMenu menu;

  private:
    TKeyMatrixModelController* matrix_ = nullptr;

  protected:
    std::optional<TPictureInput> inputHolder;
    std::optional<Pointer> mouseHolder;
    Pointer& mouse() { return *mouseHolder; }
};

}  // namespace zt::testing
