// Where a key's caption stands on one centred line and where it breaks at its words.

#include <gtest/gtest.h>

#include "picture/primKeys.h"

namespace zt::testing {
namespace {

TEST(KeyCaptionTest, AGeneralKeyTakesACaptionAsWideAsItsRoomOnOneLineOtherKeysOnlyANarrowerOne) {
    using Room = TAbstractKeyPrimitive::TCaptionRoom;
    struct Case {
        Room rule;
        std::int32_t captionWidth;
        bool oneLine;
    };
    // A 66-unit key: a general key's room is 60 (insets of 3), an LED or protected key's 58.
    const Case cases[] = {
        {Room::RoomOrLess, 59, true}, {Room::RoomOrLess, 60, true},
        {Room::RoomOrLess, 61, false}, {Room::LessThanRoom, 57, true},
        {Room::LessThanRoom, 58, false}, {Room::LessThanRoom, 59, false},
    };
    for (const Case& test : cases) {
        const std::int32_t room = test.rule == Room::RoomOrLess ? 66 - 6 : 66 - 8;
        EXPECT_EQ(TAbstractKeyPrimitive::CaptionOnOneLine(test.captionWidth, room, test.rule),
                  test.oneLine)
            << test.captionWidth << " in " << room;
    }
}

}  // namespace
}  // namespace zt::testing
