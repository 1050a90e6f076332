/*
 * Reads and writes the XML project file. Load and Save read or write the whole file and delegate
 * to LoadFromBytes and SaveToBytes, which convert between the file's bytes and data parts through
 * ReadXMLDocument and WriteXMLDocument. Parts are gathered in a local list and added to the data
 * list only after the document and the key bounds check pass. The model caption callback, when
 * given, supplies the description written into saved documents.
 */
#include "files/loaderXML.h"

#include "base/errorcodes.h"
#include "files/file_io.h"
#include "files/keyBounds.h"
#include "files/loaderXMLParts.h"
#include "files/xmlText.h"
#include "model/datatemplate.h"

namespace zt {

TXMLSaveLoadObject::TXMLSaveLoadObject(ModelCaption modelCaption)
    : TAbstractLoader(kOpen | kSave, ".XML", "Embedded data file (*.xml)"),
      modelCaption_(std::move(modelCaption)) {}

void TXMLSaveLoadObject::RegisterTexts() {
    RegisterXMLLossTexts();
}

int TXMLSaveLoadObject::Load(const std::string& fileName, TAbstractRootDataList& data) {
    std::vector<std::uint8_t> file;
    const int result = ReadWholeFile(fileName, 0, xmlfile::kMaxFileSize, file);
    if (result == rc::kFileOpen) {
        // A document that cannot be opened is one that cannot be loaded.
        return rc::kFileRead;
    }
    return result == rc::kOk ? LoadFromBytes(file, data) : result;
}

int TXMLSaveLoadObject::Save(const std::string& fileName, const TAbstractRootDataList& data) {
    std::vector<std::uint8_t> file;
    const int result = SaveToBytes(data, file);
    return result == rc::kOk ? WriteWholeFile(fileName, file) : result;
}

std::vector<std::string> TXMLSaveLoadObject::WhatSavingLoses(
    const TAbstractRootDataList& data) const {
    // The list of losses comes straight from XMLLosses over the whole data list.
    return XMLLosses(data);
}

int TXMLSaveLoadObject::LoadFromBytes(std::span<const std::uint8_t> file,
                                      TAbstractRootDataList& data) {
    if (file.size() > xmlfile::kMaxFileSize) {
        return rc::kFileTooBig;
    }
    // Turns the document's bytes into UTF-8 text; any refusal there is reported as a read error.
    const std::optional<QByteArray> text = xml::DocumentAsUtf8(file);
    if (!text) {
        return rc::kFileRead;
    }
    // Parts, family and model collect in locals, so the data list is touched only once every check
    // has passed.
    TRootDataParts parts;
    std::int32_t family = 0;
    std::int32_t model = 0;
    if (const int result = ReadXMLDocument(*text, parts, family, model); result != rc::kOk) {
        return result;
    }
    // This is the same per-key bound the KDF loaders apply.
    if (!KeysFitVersion2File(parts)) {
        return rc::kFileCorrupt;
    }
    for (auto& part : parts) {
        data.Add(std::move(part));
    }
    data.Family = family;
    data.Model = model;
    data.Validate();
    return rc::kOk;
}

int TXMLSaveLoadObject::SaveToBytes(const TAbstractRootDataList& data,
                                    std::vector<std::uint8_t>& file) const {
    // Without a caption callback the saved description is empty.
    const std::string description = modelCaption_ ? modelCaption_(data.Family, data.Model) : "";
    const QString text = WriteXMLDocument(data, description);
    std::vector<std::uint8_t> bytes;
    xml::AppendCp1251(text, bytes);
    // Encoding cannot fail here, so saving to bytes always returns success.
    file = std::move(bytes);
    return rc::kOk;
}

}  // namespace zt
