/*
 * Moving into or destroying a Descriptor closes any descriptor it holds (-1 means none); a move
 * leaves its source at -1.
 */
#include "fw/core/Descriptor.h"

#include <utility>

#include <unistd.h>

namespace fw {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace fw
