/*
 * Gives a project-file format its base behaviour and keeps the registry that owns the formats. A
 * format that overrides neither Load nor Save gets the generic error code from both and reports no
 * losses. The manager hands formats out by position or by extension.
 */
#include "files/loadmanager.h"

#include <utility>

#include "base/ascii.h"
#include "base/errorcodes.h"

namespace zt {

TAbstractLoader::TAbstractLoader(std::int32_t flags, std::string extension, std::string description)
    : Flags(flags), Extension(std::move(extension)), Description(std::move(description)) {}

TAbstractLoader::~TAbstractLoader() = default;

int TAbstractLoader::Load(const std::string& /*fileName*/, TAbstractRootDataList& /*data*/) {
    return rc::kGeneric;
}

int TAbstractLoader::Save(const std::string& /*fileName*/, const TAbstractRootDataList& /*data*/) {
    return rc::kGeneric;
}

std::vector<std::string> TAbstractLoader::WhatSavingLoses(
    const TAbstractRootDataList& /*data*/) const {
    return {};
}

TAbstractLoader& TLoaderManager::Add(std::unique_ptr<TAbstractLoader> loader) {
    loaders_.push_back(std::move(loader));
    return *loaders_.back();
}

TAbstractLoader* TLoaderManager::FindByExtension(std::string_view extension) const {
    for (const auto& loader : loaders_) {
        // The first match wins, so of two formats with one extension, the one added earlier is
        // found.
        if (EqualIgnoringAsciiCase(loader->Extension, extension)) {
            return loader.get();
        }
    }
    return nullptr;
}

}  // namespace zt
