#include "core/qt_settings_store.h"

namespace zt {

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Kovra"), QStringLiteral("ZEPTOOL2"))) {}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

bool QtSettingsStore::IsAvailable() {
    // A file that cannot be parsed is read as empty (defaults stay) but must not be
    // overwritten blindly either: an access problem makes the store unavailable.
    return settings_->status() != QSettings::AccessError;
}

std::optional<std::string> QtSettingsStore::Value(const std::string& name) {
    const QString key = QString::fromStdString(name);
    if (!settings_->contains(key)) {
        return std::nullopt;
    }
    const QVariant value = settings_->value(key);
    if (!value.canConvert<QString>()) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

bool QtSettingsStore::SetValue(const std::string& name, const std::string& value) {
    if (!settings_->isWritable()) {
        return false;
    }
    settings_->setValue(QString::fromStdString(name), QString::fromStdString(value));
    return true;
}

void QtSettingsStore::RemoveValue(const std::string& name) {
    settings_->remove(QString::fromStdString(name));
}

bool QtSettingsStore::Flush() {
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

}  // namespace zt
