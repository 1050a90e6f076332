#include <gtest/gtest.h>

#include <QStringDecoder>

#include "base/cp1251.h"

namespace zt {
namespace {

// Our own table must agree with the system's converter for every byte.
TEST(Cp1251AgainstSystemTest, EveryByteDecodesAsTheSystemDecodesIt) {
    QStringDecoder system("windows-1251");
    ASSERT_TRUE(system.isValid());
    for (int byte = 0; byte < 256; ++byte) {
        const char single = static_cast<char>(byte);
        const QString expected = system.decode(QByteArrayView(&single, 1));
        const QString ours = QString::fromStdString(Cp1251ToUtf8(std::string(1, single)));
        EXPECT_EQ(ours, expected) << "byte " << byte;
    }
}

}  // namespace
}  // namespace zt
