#pragma once
// The profile kept by QSettings in INI form under the organisation "Kestrom" and the program "Varnex".
// Safe from any thread: background work (automatic multing) reads and writes it too.

#include "fw/core/FileIdentity.h"
#include "fw/core/Profile.h"

#include <QByteArray>
#include <QSettings>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace fw {

class SettingsProfile : public Profile {
public:
    SettingsProfile();                                  // the user's profile
    explicit SettingsProfile(const QString& iniPath);   // a given INI file (tests)
    ~SettingsProfile() override;

    // The INI file the profile is kept in.
    std::filesystem::path FileName() const;

    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultValue = {}) const override;
    int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) const override;
    // A write is an atomic save of the whole file (fw::AtomicFile): refused (false, nothing written)
    // where the INI file is a link another user owns or lies behind one, in any folder, as every
    // save of the program refuses, so no other user can aim the profile's writes at a file of their
    // choosing. The first refusal is told on standard error, naming the link (a write at the
    // program's exit has no window to tell it in).
    bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) override;
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override;

private:
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;   // a profile is a few KiB
    static constexpr int kWriteAttempts = 10;

    // The INI file's bytes and which file they are (none: no file there yet).
    struct Contents {
        std::string bytes;
        std::optional<FileIdentity> identity;
    };
    // Nothing when the file cannot be read or is larger than any profile.
    static std::optional<Contents> ReadContents(const std::filesystem::path& file);
    // The file's bytes with key set to value, as the settings class writes them.
    static std::optional<QByteArray> WithValue(const Contents& contents, const QString& key, const QString& value);

    mutable std::mutex mutex_;
    bool refusalTold_ = false;
    std::unique_ptr<QSettings> settings_;
};

} // namespace fw
