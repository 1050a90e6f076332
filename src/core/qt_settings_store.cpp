#include "core/qt_settings_store.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace zt {
namespace {

const QString kOrganisation = QStringLiteral("Kovra");
const QString kApplication = QStringLiteral("ZEPTOOL2");

// Whether the settings may be read from and written to the file at path: it does not exist
// yet (it is created on the first write) or it is a regular file. Anything else, a FIFO or a
// device, would block start-up or feed it bytes without end, so it is never opened.
bool IsSettingsFile(const QString& path) {
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
}

// Where the user's INI settings live (what QSettings takes for the user scope).
QString UserSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
           kOrganisation + '/' + kApplication + QStringLiteral(".ini");
}

}  // namespace

QtSettingsStore::QtSettingsStore() {
    if (IsSettingsFile(UserSettingsPath())) {
        settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                kOrganisation, kApplication);
    }
}

QtSettingsStore::QtSettingsStore(const QString& iniPath) {
    if (IsSettingsFile(iniPath)) {
        settings_ = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    }
}

bool QtSettingsStore::IsAvailable() {
    // A file that cannot be parsed is read as empty (defaults stay) but must not be
    // overwritten blindly either: an access problem makes the store unavailable.
    return settings_ != nullptr && settings_->status() != QSettings::AccessError;
}

std::optional<std::string> QtSettingsStore::Value(const std::string& name) {
    if (settings_ == nullptr) {
        return std::nullopt;
    }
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
    if (settings_ == nullptr || !settings_->isWritable()) {
        return false;
    }
    settings_->setValue(QString::fromStdString(name), QString::fromStdString(value));
    return true;
}

void QtSettingsStore::RemoveValue(const std::string& name) {
    if (settings_ != nullptr) {
        settings_->remove(QString::fromStdString(name));
    }
}

bool QtSettingsStore::Flush() {
    if (settings_ == nullptr) {
        return false;
    }
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

}  // namespace zt
