// A second program writing the settings file, for the tests that need real
// processes racing on one file or dying in the middle of a write.
//   ini_writer keys FILE SECTION PREFIX COUNT   writes PREFIX0..PREFIX<COUNT-1>
//   ini_writer loop FILE SECTION KEY            counts KEY up, write after write,
//                                               until killed
#include "core/Numbers.h"
#include "settings/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: ini_writer keys|loop FILE SECTION ...\n");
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
