#include "comm/testsManager.h"

#include <utility>

namespace zt {

TAbstractTestDialog::TAbstractTestDialog(std::string caption) : Caption(std::move(caption)) {}

TAbstractTestDialog::~TAbstractTestDialog() = default;

}  // namespace zt
