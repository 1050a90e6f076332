// Every model of the catalogue: its new project, filled in every part, saved as a KDF file
// and opened again as the project operations open a file: the row found by the file's family
// and model makes the data set that takes the file's parts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "catalogue/catalogue_row.h"
#include "catalogue/catalogue_world.h"
#include "files/loaderKDFabstract.h"
#include "kdf_projects.h"

namespace zt {
namespace {

TEST(KDFCatalogueTest, EveryModelsProjectSavesAndReopensEqualAsItsOwnModel) {
    testing::CatalogueWorld world;
    world.AddEverything();
    world.RegisterRows();
    int seed = 0;
    std::vector<std::string> openedAsAnotherModel;
    for (std::size_t i = 0; i < world.registry.Count(); ++i) {
        TProjectInfo& row = world.registry.GetItem(i);
        if (row.IsAlias || row.Family == family::kDetect) {
            continue;
        }
        const std::string className(dynamic_cast<const TCatalogueRow&>(row).ClassName());
        SCOPED_TRACE(className);
        const auto original = row.CreateProjectData();
        ASSERT_NE(original, nullptr);
        // Every part filled, every fifth key of a matrix: each data set class is filled key by
        // key in the round trip of the data set classes.
        testing::FillWithNonDefaultData(*original, ++seed, 5);
        original->Family = row.Family;
        original->Model = row.Model;
        std::vector<std::uint8_t> file;
        ASSERT_EQ(TKDFSaveLoadObject::SaveToBytes(*original, file), rc::kOk);

        TAbstractRootDataList loaded;
        ASSERT_EQ(TKDFSaveLoadObject::LoadFromBytes(file, loaded), rc::kOk);
        TProjectInfo* opened = world.registry.FindByFamily(loaded.Family, loaded.Model);
        ASSERT_NE(opened, nullptr);
        if (opened != &row) {
            openedAsAnotherModel.push_back(className);
            continue;
        }
        const auto reopened = opened->CreateProjectData();
        reopened->AssignFrom(loaded);
        reopened->Family = loaded.Family;
        reopened->Model = loaded.Model;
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
