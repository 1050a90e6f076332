/*
 * Picks the key matrix model a keyboard project shows, using the key count and protection flag of
 * its catalogue row. KeysOf reads those two facts from the row. A name function or a plain
 * comparison turns them into a model class name. Model then looks that name up in the model table,
 * and each public function returns a reference into that table.
 */
#include "keyMatrixChoice.h"

#include <string_view>

#include "catalogue/catalogue_row.h"
#include "picture/keyMatrixModels.h"

namespace zt {
namespace {

struct RowKeys {
    int count = 0;
    bool isProtected = false;
};

// A row that is not a catalogue row yields the default {0, false}, which every chooser below sends
// to its fallback matrix.
RowKeys KeysOf(const TProjectInfo& row) {
    const auto* catalogueRow = dynamic_cast<const TCatalogueRow*>(&row);
    if (catalogueRow == nullptr) {
        return {};
    }
    return {catalogueRow->KeyCount(), catalogueRow->IsProtected()};
}

// Every class name below is one of the model table's, so the lookup cannot fail.
const TKeyMatrixModel& Model(std::string_view className) {
    return *FindKeyMatrixModel(className);
}

// A protected count other than 32, 64, 96 or 128 gets the plain 64-key matrix, not a protected
// one. An unprotected 64 has no case of its own and reaches the final return, for example {64,
// false} gives TVZEPT64_KeyMatrix.
std::string_view KeyboardMatrixName(RowKeys keys) {
    if (keys.isProtected) {
        switch (keys.count) {
            case 32:
                return "TVZEPT32_KeyMatrix_Protected";
            case 64:
                return "TVZEPT64_KeyMatrix_Protected";
            case 96:
                return "TVZEPT96_KeyMatrix_Protected";
            case 128:
                return "TVZEPT128_KeyMatrix_Protected";
            default:
                break;
        }
        return "TVZEPT64_KeyMatrix";
    }
    switch (keys.count) {
        case 32:
            return "TVZEPT32_KeyMatrix";
        case 84:
            return "TVZEPT84_KeyMatrix";
        case 96:
            return "TVZEPT96_KeyMatrix";
        case 128:
            return "TVZEPT128_KeyMatrix";
        default:
            break;
    }
    return "TVZEPT64_KeyMatrix";
}

}  // namespace

const TKeyMatrixModel& KeyboardMatrixModel(const TProjectInfo& row) {
    return Model(KeyboardMatrixName(KeysOf(row)));
}

const TKeyMatrixModel& LedMatrixModel(const TProjectInfo& row) {
    // Only a count of exactly 129 picks the 128-key LED matrix; 128, 64 or 0 all get the 064 one.
    return Model(KeysOf(row).count == 129 ? "TVANT_LED_128_KeyMatrix" : "TVANT_LED_064_KeyMatrix");
}

const TKeyMatrixModel& QelMatrixModel(const TProjectInfo& row) {
    // Only exactly 105 keys pick the 105-key matrix; any other count, 0 included, gets the 128-key
    // one.
    return Model(KeysOf(row).count == 105 ? "TQEL105_KeyMatrix" : "TQEL128_KeyMatrix");
}

}  // namespace zt
