// The images of the largest ZEPT keyboard on each interface, kept by their size and a 64-bit
// digest: work on the compilers' speed must leave every byte as it was. Reading an image back
// and compiling it again gives the same image.

#include <gtest/gtest.h>

#include <cstdint>

#include "compilers/abstractcompiler.h"
#include "imageHelpers.h"
#include "support/largest_zept_keyboard.h"

namespace zt {
namespace {

using namespace zt::testing;

// FNV-1a over the whole image.
std::uint64_t Digest(const TBytes& image) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const std::uint8_t byte : image) {
        hash = (hash ^ byte) * 0x100000001B3ULL;
    }
    return hash;
}

Encoding EncodingOf(LargestZeptInterface interface) {
    switch (interface) {
        case LargestZeptInterface::PS2:
            return Encoding::PS2;
        case LargestZeptInterface::USB:
            return Encoding::USB;
        case LargestZeptInterface::RS232:
            return Encoding::RS232;
    }
    return Encoding::PS2;
}

TBytes CompileLargest(LargestZeptInterface interface, const TZEPTAbstractProjectData& data) {
    Compilers compilers;
    TErrorManager errors;
    TBytes image = CompileZeptImage(compilers.For(EncodingOf(interface)), data, errors, 1);
    EXPECT_EQ(errors.ErrorCount(), 0);
    return image;
}

TEST(ZeptLargestImagesTest, ImagesKeepTheirBytesAndReadBackToTheSameImage) {
    RegisterCompilerTexts();
    struct Case {
        LargestZeptInterface interface;
        std::size_t size;
        std::uint64_t digest;
    };
    const Case cases[] = {
        {LargestZeptInterface::PS2, 172610, 15945820258397256810ULL},
        {LargestZeptInterface::USB, 115266, 4395592812601029315ULL},
        {LargestZeptInterface::RS232, 82498, 15368275694836189032ULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.interface));
        const TBytes image = CompileLargest(c.interface, *LargestZeptKeyboard(c.interface));
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(Digest(image), c.digest) << std::hex << Digest(image);

        const auto readBack = EmptyLargestZeptKeyboard(c.interface);
        ASSERT_EQ(DecompileZeptImage(DecoderFor(EncodingOf(c.interface)), image, *readBack,
                                     kLargestZeptModules),
                  TImageResult::Decompiled);
        UseEveryLayer(*readBack);
        EXPECT_TRUE(CompileLargest(c.interface, *readBack) == image);
    }
}

}  // namespace
}  // namespace zt
