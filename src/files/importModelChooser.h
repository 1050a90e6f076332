#pragma once

#include <cstdint>
#include <optional>

namespace zt {

// What the keys of an imported project send; it decides which models the project may become.
enum class TImportContent { KeyCodes, Characters };

// A model of the catalogue by its family and model numbers.
struct TCatalogueIdentity {
    std::int32_t Family = 0;
    std::int32_t Model = 0;
};

// Project files of the maker's earlier loader name no device model: the user picks the one
// the imported project becomes. The program answers with its new-project dialog; tests answer
// from a script.
class TImportModelChooser {
  public:
    virtual ~TImportModelChooser() = default;

    // Offers the models of keyCount keys whose keys send that content: the chosen model, or
    // nothing when the user cancelled.
    virtual std::optional<TCatalogueIdentity> ChooseModel(int keyCount, TImportContent content) = 0;
};

}  // namespace zt
