#pragma once

#include <sys/resource.h>

#include <csignal>

namespace sh {

/// Makes every write of a file fail, as a full disk does, while it lives.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &usual);
        rlimit full = usual;
        full.rlim_cur = 0;
        previous = std::signal(SIGXFSZ, SIG_IGN);  // So that a write fails rather than ending the process.
        setrlimit(RLIMIT_FSIZE, &full);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, previous);
    }

private:
    rlimit usual{};
    void (*previous)(int) = nullptr;
};

}  // namespace sh
