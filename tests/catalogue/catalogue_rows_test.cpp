/*
 * Checks the rows the catalogue registers against a table of expectations. The fixture gives a
 * CatalogueWorld every layer, test and protocol the catalogue names, registers the rows, and each
 * test walks the expected table in step with the registry by index. Model rows are checked for
 * their family's bindings, alias rows for holding only their lookup keys, and every row for the
 * data set class it creates. A parameterized suite registers the rows once per language to check
 * captions, because captions are read when the rows are created.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/languages.h"
#include "catalogue/catalogue_row.h"
#include "catalogue_expectations.h"
#include "catalogue_world.h"

namespace zt {
namespace {

using testing::CatalogueWorld;
using testing::ExpectedCatalogue;
using testing::ExpectedRow;
using testing::Families;
using testing::FamilyExpectation;

// Catalogue rows report their own class name. The empty row type is not a catalogue row, so it is
// named here by hand. Any other type becomes "?", which makes an unexpected type fail the
// comparison visibly.
std::string ClassNameOf(const TProjectInfo& row) {
    if (const auto* catalogued = dynamic_cast<const TCatalogueRow*>(&row)) {
        return std::string(catalogued->ClassName());
    }
    return dynamic_cast<const TEmpty_ProjectInfo*>(&row) != nullptr ? "TEmpty_ProjectInfo" : "?";
}

// A null layer reads as the empty string, so a row without a layer matches an expectation whose
// name is empty.
std::string NameOf(const TAbstractLinkLayer* link) {
    return link != nullptr ? link->Name : "";
}
std::string NameOf(const TAbstractProtocolLayer* protocol) {
    return protocol != nullptr ? protocol->Name : "";
}

// Every layer, test and protocol that the catalogue names is registered.
class CatalogueRowsTest : public ::testing::Test {
  protected:
    // Everything is added before the rows are registered. The count is asserted so that the
    // index-based walks in every test stay in bounds of the registry.
    void SetUp() override {
        world.AddEverything();
        world.RegisterRows();
        ASSERT_EQ(world.registry.Count(), ExpectedCatalogue().size());
    }

    // The row registered at the place of an expected row, with the expectation in the
    // failure messages.
    const TProjectInfo& RowAt(std::size_t index) const { return world.registry.GetItem(index); }

    CatalogueWorld world;
};

TEST_F(CatalogueRowsTest, RegistersEveryRowInTheDocumentedOrder) {
    std::set<std::string> classes;
    for (std::size_t i = 0; i < ExpectedCatalogue().size(); ++i) {
        // The class name of each row must equal the expected one at the same index, so both the
        // set of rows and their order are checked.
        EXPECT_EQ(ClassNameOf(RowAt(i)), ExpectedCatalogue()[i].className) << "row " << i;
        classes.insert(ClassNameOf(RowAt(i)));
    }
    // Every row has a class of its own but the detect rows, one per link.
    EXPECT_EQ(ExpectedCatalogue().size(), 120u);
    // The set drops repeated names. With one detect row per link sharing a single class name, 117
    // names out of 120 rows means that name covers four rows, since collapsing four into one
    // removes three.
    EXPECT_EQ(classes.size(), 117u);
}

TEST_F(CatalogueRowsTest, EveryModelRowHasTheBindingsOfItsFamily) {
    for (std::size_t i = 0; i < ExpectedCatalogue().size(); ++i) {
        const ExpectedRow& expected = ExpectedCatalogue()[i];
        // Aliases are skipped here; the alias test below checks them against a different, emptier
        // set of fields.
        if (expected.alias) {
            continue;
        }
        SCOPED_TRACE(expected.className + " " + std::to_string(expected.model));
        const FamilyExpectation& family = Families().at(expected.family);
        const TProjectInfo& row = RowAt(i);
        EXPECT_FALSE(row.IsAlias);
        EXPECT_EQ(row.Family, family.family);
        EXPECT_EQ(row.Model, expected.model);
        EXPECT_EQ(NameOf(row.LinkLayer), family.link);
        EXPECT_EQ(NameOf(row.ProtocolLayer), family.protocol);
        // A family without a communication layer name expects null. Otherwise the row must hold
        // the very object the world registered under that name.
        EXPECT_EQ(row.CommunicationLayer,
                  family.communication.empty()
                      ? nullptr
                      : world.communicationLayers.Find(family.communication));
        // A row's own content manager name, when given, overrides its family's. When it is empty,
        // the family's manager is expected.
        EXPECT_EQ(row.ContentManager,
                  testing::ContentManagerNamed(expected.contentManager.empty()
                                                   ? family.contentManager
                                                   : expected.contentManager));
        EXPECT_EQ(row.TestDialog, family.test.empty() ? nullptr : world.tests.Find(family.test));
        EXPECT_EQ(row.MemorySizeOverride, expected.memorySizeOverride);
        // Each flag must match the family's single feature, so a family with one feature must not
        // report the other. Feature 0 is never set on any row.
        EXPECT_EQ(row.HasFeature(kFeatureFingerprint), family.feature == kFeatureFingerprint);
        EXPECT_EQ(row.HasFeature(kFeatureTouchMemory), family.feature == kFeatureTouchMemory);
        EXPECT_FALSE(row.HasFeature(0));
        // Key count and protection exist only on catalogue rows, so the empty row type skips these
        // checks.
        if (const auto* catalogued = dynamic_cast<const TCatalogueRow*>(&row)) {
            EXPECT_EQ(catalogued->KeyCount(), expected.keys);
            EXPECT_EQ(catalogued->IsProtected(), expected.isProtected);
        }
        // The check runs both ways: a row is of the custom project type exactly when its
        // expectation names a module family.
        const auto* modular = dynamic_cast<const TZEPT_Custom_ProjectInfo*>(&row);
        EXPECT_EQ(modular != nullptr, !expected.moduleFamily.empty());
        if (modular != nullptr) {
            EXPECT_EQ(modular->ModuleFamily, expected.moduleFamily);
            EXPECT_EQ(modular->ModuleKind, expected.moduleKind);
        }
    }
}

TEST_F(CatalogueRowsTest, AliasRowsKeepOnlyWhatLeadsALookupToThem) {
    int aliases = 0;
    for (std::size_t i = 0; i < ExpectedCatalogue().size(); ++i) {
        const ExpectedRow& expected = ExpectedCatalogue()[i];
        if (!expected.alias) {
            continue;
        }
        ++aliases;
        SCOPED_TRACE(expected.className);
        const TProjectInfo& row = RowAt(i);
        // An alias keeps its own family and model, the alias family and model it points to, and
        // its family's protocol. Every layer, manager, dialog and caption is left empty.
        EXPECT_TRUE(row.IsAlias);
        EXPECT_EQ(row.AliasFamily, expected.aliasFamily);
        EXPECT_EQ(row.AliasModel, expected.aliasModel);
        EXPECT_EQ(row.Family, Families().at(expected.family).family);
        EXPECT_EQ(row.Model, expected.model);
        EXPECT_EQ(NameOf(row.ProtocolLayer), Families().at(expected.family).protocol);
        EXPECT_EQ(row.LinkLayer, nullptr);
        EXPECT_EQ(row.CommunicationLayer, nullptr);
        EXPECT_EQ(row.ContentManager, nullptr);
        EXPECT_EQ(row.TestDialog, nullptr);
        EXPECT_EQ(row.FamilyCaption + row.GroupCaption + row.ModelCaption, "");
        EXPECT_FALSE(row.HasFeature(kFeatureFingerprint));
        EXPECT_EQ(row.MemorySizeOverride, 0);
    }
    // The count guards against a table that has lost its alias flags. Without them, the loop above
    // would pass while checking nothing.
    EXPECT_EQ(aliases, 11);
}

TEST_F(CatalogueRowsTest, EveryRowCreatesAnEmptyDataSetOfItsModelsClass) {
    for (std::size_t i = 0; i < ExpectedCatalogue().size(); ++i) {
        const ExpectedRow& expected = ExpectedCatalogue()[i];
        SCOPED_TRACE(expected.className + " " + std::to_string(expected.model));
        // CreateProjectData returns an owned data set or null. Rows whose expectation names no
        // data class must return null.
        std::unique_ptr<TAbstractRootDataList> data = world.registry.GetItem(i).CreateProjectData();
        if (expected.dataClass.empty()) {
            EXPECT_EQ(data, nullptr);
            continue;
        }
        ASSERT_NE(data, nullptr);
        const TAbstractRootDataList& created = *data;
        // typeid on the dereferenced object yields its dynamic type, which must equal the type
        // registered under the expected data class name.
        EXPECT_EQ(std::type_index(typeid(created)), testing::DataClasses().at(expected.dataClass))
            << "expected " << expected.dataClass;
        // A new data set each time, which the caller owns.
        EXPECT_NE(world.registry.GetItem(i).CreateProjectData(), data);
    }
}

// The captions are read in the language of the run when the rows are created.
class CatalogueCaptionsTest : public ::testing::TestWithParam<int> {
  protected:
    // The language is set before the world is built and the rows are registered, then reset to
    // English so that later tests run in English. The rows keep the captions read in the requested
    // language.
    void SetUp() override {
        Strings().SetLanguage(GetParam());
        world.AddEverything();
        world.RegisterRows();
        Strings().SetLanguage(StringTable::kEnglish);
    }
    CatalogueWorld world;
};

TEST_P(CatalogueCaptionsTest, EveryRowHasTheCaptionsOfItsFamilyAndModel) {
    const bool russian = GetParam() == StringTable::kRussian;
    ASSERT_EQ(world.registry.Count(), ExpectedCatalogue().size());
    for (std::size_t i = 0; i < ExpectedCatalogue().size(); ++i) {
        const ExpectedRow& expected = ExpectedCatalogue()[i];
        SCOPED_TRACE(expected.className + " " + std::to_string(expected.model));
        const TProjectInfo& row = world.registry.GetItem(i);
        if (expected.alias) {
            EXPECT_EQ(row.FamilyCaption + row.GroupCaption + row.ModelCaption, "");
            continue;
        }
        const FamilyExpectation& family = Families().at(expected.family);
        const std::string familyCaption = russian ? family.familyRu : family.familyEn;
        // Some models carry no family caption, as their expectation flags; all others show their
        // family's caption in the run's language.
        EXPECT_EQ(row.FamilyCaption, expected.withoutFamilyCaption ? "" : familyCaption);
        EXPECT_EQ(row.GroupCaption, russian ? family.groupRu : family.groupEn);
        EXPECT_EQ(row.ModelCaption, russian ? expected.captionRu : expected.captionEn);
    }
}

// The name generator labels each instance by language rather than by parameter index.
INSTANTIATE_TEST_SUITE_P(BothLanguages, CatalogueCaptionsTest,
                         ::testing::Values(StringTable::kEnglish, StringTable::kRussian),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return param.param == StringTable::kRussian ? "Russian" : "English";
                         });

}  // namespace
}  // namespace zt
