/*
 * Tests the root data base types: function pointers that build data sets and parts, removal from a
 * data set's list by identity, the id each item gets, and the global clipboard slot, which owns
 * one object at a time. The clipboard test passes ReplaceClipboardData a new object, then the held
 * object itself, then null. It counts destructor calls through a counter it shares with each
 * copied object.
 */
#include "model/datatemplate.h"

#include <gtest/gtest.h>

#include "model/clipTemplate.h"
#include "model/datacontainer.h"

namespace zt {
namespace {

// The smallest concrete part, so that the abstract base can be built. It adds nothing of its own.
class Part final : public TAbstractRootData {
public:
    using TAbstractRootData::TAbstractRootData;
};

class TwoParts final : public TAbstractRootDataList {
public:
    // Fills the data set with two parts, so that Count after building through a function pointer
    // shows that the derived constructor ran.
    TwoParts() {
        Add(std::make_unique<Part>());
        Add(std::make_unique<Part>());
    }
};

TEST(RootDataListTest, ClassesCreateDataSetsAndParts) {
    const RootDataListClass dataSetClass = &CreateRootDataList<TwoParts>;
    const auto dataSet = dataSetClass();
    EXPECT_NE(dynamic_cast<TwoParts*>(dataSet.get()), nullptr);
    EXPECT_EQ(dataSet->Count(), 2u);

    const RootDataClass partClass = &CreateRootData<Part>;
    const auto part = partClass(nullptr);
    EXPECT_NE(dynamic_cast<Part*>(part.get()), nullptr);
    EXPECT_EQ(part->ModuleType, 0);
}

TEST(RootDataListTest, RemoveFreesOwnPartsAndIgnoresOthers) {
    TAbstractRootDataList list;
    TAbstractRootData& first = *list.Add(std::make_unique<Part>());
    list.Add(std::make_unique<Part>());
    // This part is in no list, so Remove must leave both listed parts in place.
    const Part stranger;
    list.Remove(stranger);
    EXPECT_EQ(list.Count(), 2u);
    list.Remove(first);
    ASSERT_EQ(list.Count(), 1u);
    // The part that is left is the second one added, not the stranger.
    EXPECT_NE(list.GetItem(0).Id(), stranger.Id());
}

TEST(DataIdTest, EveryItemHasItsOwnIdentity) {
    const Part a;
    const Part b;
    EXPECT_FALSE(a.Id().IsNone());
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_TRUE(a.Source.IsNone());
}

class Copied final : public TAbstractClipboardData {
public:
    explicit Copied(int* frees) : frees_(frees) {}
    // Adds one to the caller's counter, so the test can see how many times the clipboard destroyed
    // an object.
    ~Copied() override { ++*frees_; }

private:
    int* frees_;
};

TEST(ClipboardTest, ReplacingFreesThePreviousObjectOnce) {
    int frees = 0;
    ReplaceClipboardData(std::make_unique<Copied>(&frees));
    EXPECT_NE(ClipboardData().As<Copied>(), nullptr);
    ReplaceClipboardData(std::make_unique<Copied>(&frees));
    // The second replace destroys the first object, and only that one.
    EXPECT_EQ(frees, 1);
    // Handed back the object it holds, the clipboard keeps it and frees it only once.
    ReplaceClipboardData(std::unique_ptr<TAbstractClipboardData>(ClipboardData().Get()));
    EXPECT_EQ(frees, 1);
    EXPECT_NE(ClipboardData().As<Copied>(), nullptr);
    // Null empties the clipboard and frees the object it held, so the count reaches two.
    ReplaceClipboardData(nullptr);
    EXPECT_EQ(frees, 2);
    EXPECT_EQ(ClipboardData().As<Copied>(), nullptr);
}

}  // namespace
}  // namespace zt
