#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/datatemplate.h"

namespace zt::testing {

// Every data set class the model defines: the fixed layouts and the modular ones.
struct DataSetClass {
    const char* name;
    RootDataListClass create;
};
const std::vector<DataSetClass>& AllDataSetClasses();

// Fills every part of a new data set with data that differs from the defaults in every field
// the project file stores, with sequences that the data set's content manager keeps as they
// are; a modular data set first gets modules of several kinds. The seed varies the data. Of
// the keys of a matrix every keyStep-th is filled (all of them by default).
void FillWithNonDefaultData(TAbstractRootDataList& data, int seed, std::size_t keyStep = 1);

// Expects two data sets to hold the same parts, in the same order, with the same content:
// every field a project file stores. Besides, the view's label geometry and the identities of
// what a part was assigned from are not compared; a plain reader's fourth record and the
// fingerprint module's security level are compared only when compareUnstored is set.
void ExpectSameProject(const TAbstractRootDataList& expected, const TAbstractRootDataList& actual,
                       bool compareUnstored = true);

}  // namespace zt::testing
