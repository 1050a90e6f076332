#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/catalogue_spec.h"

namespace zt {

// A keyboard's model caption, composed from the name of its line and its keys:
// "[VANT-II PS/2 V2] protected keyboard, 32 keys" and
// "Клавиатура VANT-II PS/2 V2, 32 защищенных клавиши".
std::string KeyboardCaptionEnglish(std::string_view name, int keys, bool isProtected);
std::string KeyboardCaptionRussian(std::string_view name, int keys, bool isProtected);

// The captions of the rows, read once, in the language of the run, while the rows are
// created. A translated text is registered in the string table in both languages the first
// time a row asks for it, and read back from there.
class TCaptionTexts {
  public:
    std::string Of(const TCaptionText& caption);
    std::string Of(std::string_view english, std::string_view russian);
    // The caption of a row: composed from its keys, or as the table gives it.
    std::string ModelCaptionOf(const TRowSpec& row);
    // The caption of a "Detect connected device" row: the link's name in its sentence.
    std::string DetectCaptionOf(std::string_view linkName);

  private:
    std::map<std::pair<std::string, std::string>, int> ids_;
};

}  // namespace zt
