#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

class TAbstractRootDataList;

// A project-file format: which file dialogs offer it, its extension and its filter text.
// Formats are singletons registered at start-up in the loader manager.
class TAbstractLoader {
  public:
    // Bits of Flags.
    static constexpr std::int32_t kOpen = 1;    // offered in the open dialog
    static constexpr std::int32_t kSave = 2;    // offered in the save dialog
    static constexpr std::int32_t kImport = 4;  // offered in the import dialog; the project
                                                // opened through it keeps no file name

    // extension: with its dot, upper case (".KDF"); description: the file-dialog text.
    TAbstractLoader(std::int32_t flags, std::string extension, std::string description);
    virtual ~TAbstractLoader();
    TAbstractLoader(const TAbstractLoader&) = delete;
    TAbstractLoader& operator=(const TAbstractLoader&) = delete;

    const std::int32_t Flags;
    const std::string Extension;
    const std::string Description;

    bool HasFlag(std::int32_t flag) const { return (Flags & flag) != 0; }

    // Reads the file into the empty data list and sets its Family and Model. Result 0, 1
    // when the user cancelled, or a file code 100..106. A format that cannot read answers 2.
    virtual int Load(const std::string& fileName, TAbstractRootDataList& data);
    // Writes the data list; a format that cannot write answers 2.
    virtual int Save(const std::string& fileName, const TAbstractRootDataList& data);
    // What of the data list a file of this format would not keep, one short description per
    // kind of loss in the current language (UTF-8); empty when the file keeps everything. The
    // user is asked before such a file is written.
    virtual std::vector<std::string> WhatSavingLoses(const TAbstractRootDataList& data) const;
};

// Every registered project-file format, in registration order (the order of the file
// dialogs' filters). Owns the formats.
class TLoaderManager {
  public:
    TAbstractLoader& Add(std::unique_ptr<TAbstractLoader> loader);
    std::size_t Count() const { return loaders_.size(); }
    TAbstractLoader& GetItem(std::size_t index) const { return *loaders_.at(index); }

    // The first format whose extension equals the given one (with its dot) in any mix of
    // letter case; nullptr when no format has it.
    TAbstractLoader* FindByExtension(std::string_view extension) const;

  private:
    std::vector<std::unique_ptr<TAbstractLoader>> loaders_;
};

}  // namespace zt
