#include <gtest/gtest.h>

#include "picture_fixture.h"

namespace zt::testing {
namespace {

class HitTestTest : public ::testing::Test {
  protected:
    HitTestTest() {
        project.AddMaster();
        matrix = &project.AddMatrix(4, 3);
        project.Relayout();
    }

    PictureServices services;
    TestProject project{services.context};
    TestMatrixController* matrix = nullptr;
};

TEST_F(HitTestTest, VisibleTestSkipsHiddenCellsThatTheCellTestFinds) {
    TestKey& pair = matrix->PlaceKey(1, 1, "pair", goRight);
    TestKey& covered = *matrix->KeyAt(2, 1);
    ASSERT_FALSE(covered.Visible());
    TAbstractGraphicalPrimitiveList& keys = matrix->Body().Children();
    // Pixels relative to the body: cell (2, 1) spans 142 .. 207 and 98 .. 163.
    EXPECT_EQ(keys.HitTestVisible(150, 100), &pair);
    EXPECT_EQ(keys.HitTestCell(150, 100), &covered);
    // Left and top edges belong to a cell, right and bottom edges to the next.
    EXPECT_EQ(keys.HitTestCell(142, 98), &covered);
    EXPECT_EQ(keys.HitTestCell(141, 98), &pair);
    EXPECT_EQ(keys.HitTestCell(208, 98), matrix->KeyAt(3, 1));
    EXPECT_EQ(keys.HitTestCell(150, 164), matrix->KeyAt(2, 2));
    EXPECT_EQ(keys.HitTestVisible(5, 5), nullptr);
    // The top level hands points to modules, here the matrix right of the 85-pixel master.
    EXPECT_EQ(project.Primitives().HitTestVisible(84, 5),
              project.Controllers().GetItem(0)->Primitive());
    EXPECT_EQ(project.Primitives().HitTestVisible(85, 5), &matrix->Body());
}

TEST_F(HitTestTest, FindByDataReachesKeysThroughTheirModule) {
    TestKey& key = *matrix->KeyAt(3, 2);
    EXPECT_EQ(project.Primitives().FindByData(&key.Key()), &key);
    EXPECT_EQ(project.Primitives().FindByDataId(key.Key().Id()), &key);
    EXPECT_EQ(project.Primitives().FindByData(nullptr), nullptr);
    const TContainerAbstractKey stranger;
    EXPECT_EQ(project.Primitives().FindByData(&stranger), nullptr);
    EXPECT_EQ(project.Primitives().FindByDataId(DataId()), nullptr);
}

}  // namespace
}  // namespace zt::testing
