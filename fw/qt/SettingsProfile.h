#pragma once
// The profile kept by QSettings in INI form under the organisation "Kestrom" and the program "Varnex".
// Safe from any thread: background work (automatic multing) reads and writes it too.

#include "fw/core/Profile.h"

#include <QSettings>
#include <filesystem>
#include <memory>
#include <mutex>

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
    // A write is refused (false, nothing written) while the INI file is a link another user owns
    // or lies behind one, in any folder, as every save of the program refuses: no other user can
    // aim the profile's writes at a file of their choosing. The first refusal is told on standard
    // error, naming the link (a write at the program's exit has no window to tell it in).
    bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) override;
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override;

private:
    // Whether the INI file is reached through links of this user's or root's alone
    // (RefuseLinksOfOthers).
    bool IsOwnFile();

    mutable std::mutex mutex_;
    bool refusalTold_ = false;
    std::unique_ptr<QSettings> settings_;
};

} // namespace fw
