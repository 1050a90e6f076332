// Every fixture image in tests/data/zept/ was written out by hand from the block and image
// layouts; the compiler must produce it byte for byte.

#include <gtest/gtest.h>

#include "compilers/abstractcompiler.h"
#include "compilers/zeptCompiler.h"
#include "imageHelpers.h"
#include "sequenceHelpers.h"
#include "support/hex_fixture.h"

namespace zt {
namespace {

using namespace zt::testing;

TEST(ZeptFixturesTest, CompiledImagesEqualTheHandWrittenFixtures) {
    RegisterCompilerTexts();
    for (const FixtureProject& project : FixtureProjects()) {
        bool ok = false;
        const TBytes expected = ReadHexFixture(project.file, ok);
        ASSERT_TRUE(ok) << project.file;
        const auto data = project.build();
        TErrorManager errors;
        const TBytes image = CompileImage(project.encoding, *data, errors);
        EXPECT_EQ(errors.ErrorCount(), 0) << project.file;
        EXPECT_EQ(errors.WarningCount(), 0) << project.file;
        EXPECT_EQ(Hex(image), Hex(expected)) << project.file;
    }
}

}  // namespace
}  // namespace zt
