#include "files/loadmanager.h"

#include <algorithm>
#include <utility>

#include "base/errorcodes.h"

namespace zt {
namespace {

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace

TAbstractLoader::TAbstractLoader(std::int32_t flags, std::string extension, std::string description)
    : Flags(flags), Extension(std::move(extension)), Description(std::move(description)) {}

TAbstractLoader::~TAbstractLoader() = default;

int TAbstractLoader::Load(const std::string& /*fileName*/, TAbstractRootDataList& /*data*/) {
    return rc::kGeneric;
}

int TAbstractLoader::Save(const std::string& /*fileName*/, const TAbstractRootDataList& /*data*/) {
    return rc::kGeneric;
}

TAbstractLoader& TLoaderManager::Add(std::unique_ptr<TAbstractLoader> loader) {
    loaders_.push_back(std::move(loader));
    return *loaders_.back();
}

TAbstractLoader* TLoaderManager::FindByExtension(std::string_view extension) const {
    for (const auto& loader : loaders_) {
        if (EqualIgnoringCase(loader->Extension, extension)) {
            return loader.get();
        }
    }
    return nullptr;
}

}  // namespace zt
