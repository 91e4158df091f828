/*
 * Reads go through the shared QSettings; each write reads the INI file's bytes and identity, sets
 * the one key in a private temporary copy through a second QSettings, and saves the result
 * atomically over the file that was read. A save that finds the file changed starts over, up to
 * kWriteAttempts times. One mutex serialises every read and write of this object.
 */
#include "fw/qt/SettingsProfile.h"

#include "fw/core/AtomicFile.h"
#include "fw/core/Descriptor.h"
#include "fw/core/FileException.h"
#include "fw/core/LinkChain.h"
#include "fw/qt/QtText.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace fw {

namespace {
// The '/' puts entry in section's group: section "Window", entry "Width" is the line Width= under
// [Window].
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
    // Only an absent key gives defaultValue; a key present with an empty value gives an empty
    // string.
    if (!v.isValid())
        return defaultValue;
    return FromQString(v.toString());
}

int SettingsProfile::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const
{
    std::lock_guard lock(mutex_);
    QVariant v = settings_->value(Key(section, entry));
    bool ok = false;
    // An absent key converts to empty text and fails too: " 42 " gives 42, "4x" or no key gives
    // defaultValue.
    int value = v.toString().trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

std::optional<SettingsProfile::Contents> SettingsProfile::ReadContents(const std::filesystem::path& file)
{
    // Read as every read is: through any link. What the write replaces is only this file.
    const Descriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // No file yet counts as empty contents with no identity, so the first write creates the file;
    // other open failures give nothing.
    if (in.get() < 0)
        return errno == ENOENT ? std::optional(Contents{}) : std::nullopt;
    Contents contents;
    contents.identity = FileIdentity::Of(in.get());
    char buffer[16 * 1024];
    for (ssize_t n; (n = ::read(in.get(), buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno != EINTR)
            return std::nullopt;
        // A file of exactly kMaxFileSize bytes is read; one byte more gives nothing.
        if (n > 0 && contents.bytes.size() + std::size_t(n) > kMaxFileSize)
            return std::nullopt;
        // An interrupted read returns -1 with EINTR; clamping to 0 appends nothing and the loop
        // reads again.
        contents.bytes.append(buffer, std::size_t(std::max<ssize_t>(n, 0)));
    }
    return contents;
}

std::optional<QByteArray> SettingsProfile::WithValue(const Contents& contents, const QString& key, const QString& value)
{
    // The settings class writes its own form of the file; it does so here in a folder of this
    // process's alone, so that the profile itself is written only by the save below.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return std::nullopt;
    QFile copy(scratch.filePath(QStringLiteral("profile.ini")));
    if (!copy.open(QIODevice::WriteOnly) ||
        copy.write(contents.bytes.data(), qint64(contents.bytes.size())) != qint64(contents.bytes.size()))
        return std::nullopt;
    copy.close();
    {
        QSettings settings(copy.fileName(), QSettings::IniFormat);
        settings.setValue(key, value);
        settings.sync();
        // The status is checked after sync, which reports an access error or a format error.
        if (settings.status() != QSettings::NoError)
            return std::nullopt;
    }
    if (!copy.open(QIODevice::ReadOnly))
        return std::nullopt;
    return copy.readAll();
}

bool SettingsProfile::WriteProfileString(const std::string& section, const std::string& entry, const std::string& value)
{
    std::lock_guard lock(mutex_);
    const std::filesystem::path file = FileName();
    try {
        // Another write of the file between the read and the save (another of this user's
        // programs) makes the save refuse: the write starts again from what that one wrote.
        for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
            const std::optional<Contents> contents = ReadContents(file);
            const std::optional<QByteArray> bytes =
                contents ? WithValue(*contents, Key(section, entry), ToQString(value)) : std::nullopt;
            if (!bytes)
                return false;
            MakeFolders(file.parent_path(), file.string());
            AtomicFile out = AtomicFile::AtNativePath(file);
            out.ReplaceOnly(contents->identity);
            out.Write(bytes->constData(), std::size_t(bytes->size()));
            try {
                out.Commit();
            } catch (const FileException& e) {
                if (e.cause() == FileException::changedMeanwhile)
                    continue;
                throw;
            }
            // The shared QSettings caches values; sync makes it reread the saved file, so later
            // reads see this value.
            settings_->sync();   // reads what was written
            return true;
        }
        // Losing every attempt to another writer gives false with nothing printed.
        return false;
    } catch (const FileException& e) {
        // std::exchange sets the flag and returns its old value, so only the first refusal is
        // printed.
        if (!std::exchange(refusalTold_, true))
            std::fprintf(stderr, "The profile is not written: %s\n", e.what());
        return false;
    }
}

bool SettingsProfile::WriteProfileInt(const std::string& section, const std::string& entry, int value)
{
    // std::to_string(-5) gives "-5", which GetProfileInt reads back as -5.
    return WriteProfileString(section, entry, std::to_string(value));
}

} // namespace fw
