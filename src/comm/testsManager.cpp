/*
 * Constructs the test dialog base and finds a registered test by a linear scan of the class-name
 * pairs; for a repeated name the earliest registration wins.
 */
#include "comm/testsManager.h"

#include <utility>

namespace zt {

TAbstractTestDialog::TAbstractTestDialog(std::string caption) : Caption(std::move(caption)) {}

TAbstractTestDialog::~TAbstractTestDialog() = default;

TAbstractTestDialog* TTestDialogsManager::Find(std::string_view className) const {
    for (const auto& [name, test] : classNames_) {
        if (name == className) {
            return test;
        }
    }
    return nullptr;
}

}  // namespace zt
