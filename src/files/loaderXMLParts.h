#pragma once

// The three halves of the XML project file behind TXMLSaveLoadObject: the reader, the writer
// and the list of what the format cannot keep.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "files/loaderKDF2.h"

namespace zt {

class TAbstractRootDataList;

// The document's element and attribute names.
namespace xmlnames {
inline constexpr char kRoot[] = "KOVRA_DATAOBJECT";
inline constexpr char kFamily[] = "PROJ_CLASS";
inline constexpr char kModel[] = "PROJ_MODEL";
inline constexpr char kDescription[] = "PROJ_DESC";
}  // namespace xmlnames

// Reads a document in UTF-8 (without a declaration of another encoding): the parts in document order, each new and without a content
// manager, and the family and model. 0; 104 not well-formed or holding a document type
// declaration; 101 no project element, family or model missing or unreadable, more than
// kMaxFileParts parts, or a shape no writer makes (xml::CheckShape), refused before the
// parser reads it. The values are taken as the format's rules say; the loader validates
// them afterwards.
int ReadXMLDocument(const QByteArray& utf8, TRootDataParts& parts, std::int32_t& family,
                    std::int32_t& model);

// The document of a data list, declaration first; description names the model (none when
// empty).
QString WriteXMLDocument(const TAbstractRootDataList& data, const std::string& description);

// What of the data list a document leaves out, in the current language.
void RegisterXMLLossTexts();
std::vector<std::string> XMLLosses(const TAbstractRootDataList& data);

}  // namespace zt
