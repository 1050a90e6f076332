// Every model of the catalogue: its new project, filled in every part, saved as a KDF file
// and opened again as the project operations open a file: the row found by the file's family
// and model makes the data set that takes the file's parts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "catalogue/catalogue_world.h"
#include "catalogue_round_trip.h"
#include "files/loaderKDFabstract.h"

namespace zt {
namespace {

TEST(KDFCatalogueTest, EveryModelsProjectSavesAndReopensEqualAsItsOwnModel) {
    testing::CatalogueWorld world;
    world.AddEverything();
    world.RegisterRows();
    int seed = 0;
    std::vector<std::string> openedAsAnotherModel;
    for (TProjectInfo* row : testing::ModelRows(world.registry)) {
        const std::string className = testing::ClassNameOf(*row);
        SCOPED_TRACE(className);
        const auto original = testing::FilledProject(*row, ++seed);
        ASSERT_NE(original, nullptr);
        std::vector<std::uint8_t> file;
        ASSERT_EQ(TKDFSaveLoadObject::SaveToBytes(*original, file), rc::kOk);

        TAbstractRootDataList loaded;
        ASSERT_EQ(TKDFSaveLoadObject::LoadFromBytes(file, loaded), rc::kOk);
        TProjectInfo* opened = world.registry.FindByFamily(loaded.Family, loaded.Model);
        ASSERT_NE(opened, nullptr);
        if (opened != row) {
            openedAsAnotherModel.push_back(className);
            continue;
        }
        const auto reopened = testing::ProjectOpenedAs(*opened, loaded);
        testing::ExpectSameProject(*original, *reopened, false);
        std::vector<std::uint8_t> again;
        ASSERT_EQ(TKDFSaveLoadObject::SaveToBytes(*reopened, again), rc::kOk);
        EXPECT_EQ(again, file);
    }
    EXPECT_EQ(seed, 105);  // every model row
    // The test device shares its family and model with the 84-key PS/2 keyboard registered
    // before it, as whose project its files open.
    EXPECT_EQ(openedAsAnotherModel,
              std::vector<std::string>{"TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo"});
}

}  // namespace
}  // namespace zt
