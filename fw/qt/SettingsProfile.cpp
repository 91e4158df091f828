#include "fw/qt/SettingsProfile.h"

#include "fw/core/FileException.h"
#include "fw/core/LinkChain.h"
#include "fw/qt/QtText.h"

#include <QFile>

#include <cstdio>
#include <utility>

namespace fw {

namespace {
QString Key(const std::string& section, const std::string& entry)
{
    return ToQString(section) + u'/' + ToQString(entry);
}
} // namespace

SettingsProfile::SettingsProfile()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Kestrom", "Varnex"))
{
}

SettingsProfile::SettingsProfile(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

SettingsProfile::~SettingsProfile() = default;

std::filesystem::path SettingsProfile::FileName() const
{
    return QFile::encodeName(settings_->fileName()).toStdString();
}

std::string SettingsProfile::GetProfileString(const std::string& section, const std::string& entry,
                                              const std::string& defaultValue) const
{
    std::lock_guard lock(mutex_);
    QVariant v = settings_->value(Key(section, entry));
    if (!v.isValid())
        return defaultValue;
    return FromQString(v.toString());
}

int SettingsProfile::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const
{
    std::lock_guard lock(mutex_);
    QVariant v = settings_->value(Key(section, entry));
    bool ok = false;
    int value = v.toString().trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool SettingsProfile::IsOwnFile()
{
    const std::filesystem::path file = FileName();
    try {
        RefuseLinksOfOthers(file, NameForUser(file));
        return true;
    } catch (const FileException& e) {
        if (!std::exchange(refusalTold_, true))
            std::fprintf(stderr, "The profile is not written: %s\n", e.what());
        return false;
    }
}

bool SettingsProfile::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value)
{
    std::lock_guard lock(mutex_);
    if (!IsOwnFile())
        return false;
    settings_->setValue(Key(section, entry), ToQString(value));
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool SettingsProfile::WriteProfileInt(const std::string& section, const std::string& entry, int value)
{
    return WriteProfileString(section, entry, std::to_string(value));
}

} // namespace fw
