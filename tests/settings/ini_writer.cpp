// A second program writing the settings file, for the tests that need real
// processes racing on one file, dying in the middle of a write, holding its
// lock or writing as another user.
//   ini_writer keys FILE SECTION PREFIX COUNT   writes PREFIX0..PREFIX<COUNT-1>
//   ini_writer loop FILE SECTION KEY            counts KEY up, write after write,
//                                               until killed
//   ini_writer hold FILE                        takes FILE's lock as a writer
//                                               does, says "held", keeps it
//                                               until killed
//   ini_writer as UID GID MODE ...              MODE ... as that user (root only)
#include "core/Numbers.h"
#include "settings/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc >= 5 && std::string(argv[1]) == "as") {
        const auto uid = static_cast<uid_t>(std::atol(argv[2]));
        const auto gid = static_cast<gid_t>(std::atol(argv[3]));
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
            std::perror("ini_writer as");
            return 3;
        }
        argc -= 3;
        argv += 3;
    }
    if (argc == 3 && std::string(argv[1]) == "hold") {
        const std::string lock = std::string(argv[2]) + ".lock";
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
            std::perror("ini_writer hold");
            return 3;
        }
        std::printf("held\n");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: ini_writer [as UID GID] keys|loop|hold FILE ...\n");
        return 2;
    }
    const std::string mode = argv[1], file = argv[2], section = argv[3];
    if (mode == "keys" && argc == 6) {
        const std::string prefix = argv[4];
        const int count = std::atoi(argv[5]);
        for (int i = 0; i < count; ++i)
            IniFile::write(file, section, prefix + std::to_string(i), "v" + std::to_string(i));
        return 0;
    }
    if (mode == "loop" && argc == 5) {
        const std::string key = argv[4];
        auto n = static_cast<long long>(q::leadingNumber(IniFile::read(file, section, key)));
        std::printf("started\n");
        std::fflush(stdout);
        for (;;)
            IniFile::write(file, section, key, std::to_string(++n));
    }
    std::fprintf(stderr, "bad arguments\n");
    return 2;
}
