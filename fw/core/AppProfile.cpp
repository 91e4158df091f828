/*
 * Holds the program-wide Profile, which starts as a MemoryProfile; SetAppProfile swaps in another
 * under the mutex and hands back the one it replaced.
 */
#include "fw/core/AppProfile.h"

#include <mutex>

namespace fw {

namespace {

std::mutex profileMutex;

std::unique_ptr<Profile>& CurrentProfile()
{
    static std::unique_ptr<Profile> current = std::make_unique<MemoryProfile>();
    return current;
}

} // namespace

Profile& AppProfile()
{
    std::lock_guard lock(profileMutex);
    return *CurrentProfile();
}

std::unique_ptr<Profile> SetAppProfile(std::unique_ptr<Profile> profile)
{
    // Null becomes a fresh MemoryProfile, so the current profile is never null.
    if (!profile)
        profile = std::make_unique<MemoryProfile>();
    std::lock_guard lock(profileMutex);
    CurrentProfile().swap(profile);
    return profile;
}

} // namespace fw
