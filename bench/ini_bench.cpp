// Cost of the settings accessors on a settings.ini of 40 keys: one read, one
// changing write (lock, re-read, temporary file, two flushes, rename), one
// write that changes nothing, and the whole catalogue read at start-up.
//   ini_bench [folder]   (default: a fresh folder under /tmp; the disk of the
//                         folder decides the write figure)
#include "core/SettingsCatalogue.h"
#include "core/IniText.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string kSection = "Software\\Quorvane";

template <class F> void measure(const char* what, int rounds, F f) {
    f(-1); // warm up
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        f(i);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    std::printf("%-44s %10.2f us  (%d rounds)\n", what, took.count() / rounds, rounds);
}

} // namespace

int main(int argc, char** argv) {
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        char templ[] = "/tmp/ini_bench.XXXXXX";
        if (!::mkdtemp(templ))
            return 1;
        folder = templ;
    }
    const std::string file = folder + "/settings.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "[" << kSection << "]\n";
        for (int i = 0; i < 40; ++i)
            out << "someSettingKey" << i << "=" << (i * 37) % 1000 << "\n";
    }

    std::string sink;
    measure("read one key (the 30th)", 20000,
            [&](int) { sink = q::fGetINISetting(kSection, "someSettingKey29", file); });
    measure("write one key, value changes", 500, [&](int i) {
        q::sPutINISetting(kSection, "someSettingKey29", std::to_string(i + 1000), file);
    });
    measure("write one key, same value (no write)", 20000,
            [&](int) { q::sPutINISetting(kSection, "someSettingKey29", "7", file); });
    q::Settings settings;
    measure("readSettingsFile (38 keys)", 1000,
            [&](int) { q::readSettingsFile(settings, kSection, file); });

    if (argc <= 1) {
        std::remove(file.c_str());
        std::remove((file + ".lock").c_str());
        ::rmdir(folder.c_str());
    }
    return sink.empty() ? 1 : 0;
}
