/*
 * Checks how primitives repaint, both directly and through the context's repaint queue. Recorder
 * primitives add their name to a shared list on each Draw, so the list shows the drawing order.
 * The fixture builds a 100 x 100 body that has a bitmap, with two children a and b. The tests
 * cover a parent drawn before its children, a batch opened by Begin and flushed by End, a parent's
 * repaint drawing children that are already queued, and a primitive destroyed in the middle of a
 * batch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "picture_fixture.h"

namespace zt::testing {
namespace {

// Writes its name into a shared list whenever it draws.
class Recorder final : public TAbstractGraphicalPrimitive {
  public:
    Recorder(TEditorContext& context, std::string name, std::vector<std::string>& drawn)
        : TAbstractGraphicalPrimitive(context), name_(std::move(name)), drawn_(drawn) {}
    // Builds a child of the given parent, so the parent's repaint also reaches it.
    Recorder(TAbstractGraphicalPrimitive& parent, std::string name, std::vector<std::string>& drawn)
        : TAbstractGraphicalPrimitive(TChildOf{parent}), name_(std::move(name)), drawn_(drawn) {}
    void Draw() override { drawn_.push_back(name_); }

  private:
    std::string name_;
    // Held by reference; the list must outlive the recorder.
    std::vector<std::string>& drawn_;
};

class RepaintTest : public ::testing::Test {
  protected:
    RepaintTest() {
        body.SetWidth(100);
        body.SetHeight(100);
        body.AllocateBitmap();
    }

    PictureServices services;
    std::vector<std::string> drawn;
    // Declared after services and drawn, so both exist before the recorders are built, since each
    // recorder holds references to them.
    Recorder body{services.context, "body", drawn};
    Recorder a{body, "a", drawn};
    Recorder b{body, "b", drawn};
};

TEST_F(RepaintTest, RepaintDrawsAParentBeforeItsChildren) {
    body.Repaint();
    EXPECT_EQ(drawn, (std::vector<std::string>{"body", "a", "b"}));
}

TEST_F(RepaintTest, BatchDrawsEachPrimitiveOnceInTheOrderOfItsLastRequest) {
    TRepaintQueue& queue = services.context.Repaints();
    queue.Begin();
    a.Repaint();
    b.Repaint();
    a.Repaint();
    EXPECT_TRUE(drawn.empty());
    queue.End();
    // Traced: the requests a, b, a leave one entry per primitive, ordered by each one's last
    // request, so b comes before a.
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "a"}));
    // After End the queue is empty and closed, ready for another Begin.
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_FALSE(queue.IsOpen());
}

TEST_F(RepaintTest, ChildQueuedWithItsParentIsDrawnAgainWithTheParent) {
    TRepaintQueue& queue = services.context.Repaints();
    queue.Begin();
    a.Repaint();
    body.Repaint();  // queues body, then a and b behind it
    queue.End();
    // Five names: the parent's draw brings its children along, and a and b then come up again as
    // queued entries behind it.
    EXPECT_EQ(drawn, (std::vector<std::string>{"body", "a", "b", "a", "b"}));
}

TEST_F(RepaintTest, PrimitiveDestroyedInsideABatchIsNotDrawn) {
    TRepaintQueue& queue = services.context.Repaints();
    auto doomed = std::make_unique<Recorder>(body, "doomed", drawn);
    queue.Begin();
    doomed->Repaint();
    a.Repaint();
    // Destroying the recorder before End must drop its queued entry, so only a is drawn.
    doomed.reset();
    queue.End();
    EXPECT_EQ(drawn, (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace zt::testing
