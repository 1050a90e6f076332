#pragma once

// The controls and groups that several interface dialogs share.

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "editors/capture/captureTexts.h"
#include "interfaceDialogBuilder.h"
#include "interfaceDialogTexts.h"
#include "model/dataInterfaces.h"

namespace zt {

// The OK button of every interface dialog but the display's.
inline QString OkText() {
    return QStringLiteral("Ok");
}

inline TDialogControl ListControl(QString label, TValueList values, TFieldAccess field) {
    return {TDialogControl::Kind::List, std::move(label), std::move(values), std::move(field), {}};
}

inline TDialogControl CheckControl(QString label, TFieldAccess field) {
    return {TDialogControl::Kind::Check, std::move(label), {}, std::move(field), {}};
}

inline TDialogControl ChoiceControl(QString label, TValueList values, TFieldAccess field) {
    return {
        TDialogControl::Kind::Choice, std::move(label), std::move(values), std::move(field), {}};
}

// The entries of radio buttons, each a text of these dialogs with the value it stands for; a
// stored value that none stands for shows as the first.
TValueList ChoiceList(std::initializer_list<std::pair<InterfaceText, std::int32_t>> entries);

template <typename Part>
TDialogControl LayerCountControl() {
    return ListControl(SharedCaption(Shared::LayerCount), LayerCountList(),
                       FieldOf(&Part::LayerCount));
}

// "Interchar" over "delay".
TDialogControl InterCharDelayControl();

// The common group of the serial dialogs that set both: "Baudrate" (long list), "Parity".
TDialogGroup BaudRateAndParityGroup();

template <typename Part>
TDialogGroup MacrosRepeatGroup() {
    return {SharedCaption(Shared::MacrosRepeatParams),
            {ListControl(SharedCaption(Shared::Rate), RepeatRateList(), FieldOf(&Part::RepeatRate)),
             ListControl(SharedCaption(Shared::DelayValue), RepeatDelayList(),
                         FieldOf(&Part::RepeatDelay))}};
}

}  // namespace zt
