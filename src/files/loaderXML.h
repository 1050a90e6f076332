#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "files/loadmanager.h"

namespace zt {

namespace xmlfile {
// A project file is far smaller; a larger file is refused before it is read.
inline constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;
}  // namespace xmlfile

// The XML project file (".xml"): a readable document of the project's family and model and
// the parts most devices share: the interfaces' main settings, the reader's tracks, the key
// matrices with their keys, and the customer display's settings, font and screen-saver
// picture. It holds less than a KDF file (WhatSavingLoses names what it leaves out). Bytes
// are Windows-1251; values read are brought into range and unknown elements are skipped.
class TXMLSaveLoadObject final : public TAbstractLoader {
  public:
    // The caption of the catalogue row of a family and model in the current language (UTF-8),
    // empty when there is none; a saved file names its model with it.
    using ModelCaption = std::function<std::string(std::int32_t family, std::int32_t model)>;

    explicit TXMLSaveLoadObject(ModelCaption modelCaption = {});

    // Registers the texts of what the format cannot keep; start-up calls it once.
    static void RegisterTexts();

    // Appends the document's parts to the (empty) data list and sets its Family and Model.
    // 0; 103 a file over 16 MiB (not read); 104 a file that cannot be read or is not a
    // well-formed document in an encoding the format knows (one that declares entities is
    // refused: none is ever expanded); 101 no project element, or its family or model missing
    // or unreadable, or more parts than any project has, or elements with more attributes or
    // nested deeper than any writer makes, or a key holding more than a KDF file can
    // (KeysFitVersion2File). On failure the list is left as it was.
    int Load(const std::string& fileName, TAbstractRootDataList& data) override;
    // Writes the data list with its Family and Model, replacing the old file only once the
    // new one is complete. 0; 106 cannot create; 105 write error.
    int Save(const std::string& fileName, const TAbstractRootDataList& data) override;
    std::vector<std::string> WhatSavingLoses(const TAbstractRootDataList& data) const override;

    // Load and Save over a file's bytes in memory, with the same results.
    static int LoadFromBytes(std::span<const std::uint8_t> file, TAbstractRootDataList& data);
    int SaveToBytes(const TAbstractRootDataList& data, std::vector<std::uint8_t>& file) const;

  private:
    ModelCaption modelCaption_;
};

}  // namespace zt
