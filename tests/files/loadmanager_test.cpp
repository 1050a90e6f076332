/*
 * Tests how TLoaderManager finds loaders by extension, and checks the base TAbstractLoader's
 * default Load, Save and flags through Format, a loader that adds nothing of its own.
 */
#include "files/loadmanager.h"

#include <gtest/gtest.h>

#include "base/errorcodes.h"
#include "model/datatemplate.h"

namespace zt {
namespace {

// Inherits the base constructors and overrides nothing, so Load and Save are the base class's.
class Format final : public TAbstractLoader {
  public:
    using TAbstractLoader::TAbstractLoader;
};

TEST(LoaderManagerTest, FindsByExtensionInAnyCaseWithItsDotFirstMatchWinning) {
    TLoaderManager loaders;
    TAbstractLoader& kdf =
        loaders.Add(std::make_unique<Format>(3, ".KDF", "Keyboard data file (*.kdf)"));
    loaders.Add(std::make_unique<Format>(4, ".ZKJ", "Tivorex RS232 project (*.zkj)"));
    TAbstractLoader& xml =
        loaders.Add(std::make_unique<Format>(3, ".XML", "Embedded data file (*.xml)"));
    loaders.Add(std::make_unique<Format>(4, ".xml", "a second XML format"));

    // ".XML" was added before ".xml", so the first match wins and letter case is ignored.
    EXPECT_EQ(loaders.FindByExtension(".xml"), &xml);
    EXPECT_EQ(loaders.FindByExtension(".KdF"), &kdf);
    // The leading dot is part of the match, and a longer extension does not match by its prefix.
    EXPECT_EQ(loaders.FindByExtension("xml"), nullptr);
    EXPECT_EQ(loaders.FindByExtension(""), nullptr);
    EXPECT_EQ(loaders.FindByExtension(".XMLX"), nullptr);
    EXPECT_EQ(loaders.Count(), 4u);
    // GetItem counts in the order the loaders were added.
    EXPECT_EQ(&loaders.GetItem(1), loaders.FindByExtension(".zkj"));
}

TEST(LoaderTest, AFormatThatCannotReadOrWriteAnswersTwo) {
    Format format(TAbstractLoader::kOpen | TAbstractLoader::kSave, ".KDF", "KDF");
    TAbstractRootDataList data;
    EXPECT_EQ(format.Load("x.kdf", data), rc::kGeneric);
    EXPECT_EQ(format.Save("x.kdf", data), rc::kGeneric);
    EXPECT_TRUE(format.HasFlag(TAbstractLoader::kSave));
    EXPECT_FALSE(format.HasFlag(TAbstractLoader::kImport));
}

}  // namespace
}  // namespace zt
