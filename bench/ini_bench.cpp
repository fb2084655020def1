// Cost of the settings accessors on a settings.ini of 40 keys: one read, one
// changing write (lock, re-read, temporary file, two flushes, rename), one
// write that changes nothing, and the whole catalogue read at start-up.
//   ini_bench [folder]   (default: a fresh folder under /tmp; the disk of the
//                         folder decides the write figure; the file is
//                         <folder>/Quorvane/settings.ini)
#include "core/SettingsCatalogue.h"
#include "settings/IniFile.h"
#include "settings/SettingsStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string kSection = q::kSettingsSection;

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
    // The store finds its file in the configuration folder: the bench folder.
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    SettingsStore store;
    try {
        store.locate();
    } catch (...) {
        std::fprintf(stderr, "cannot create the settings file under %s\n", folder.c_str());
        return 1;
    }
    const std::string file = store.file();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "[" << kSection << "]\n";
        for (int i = 0; i < 40; ++i)
            out << "someSettingKey" << i << "=" << (i * 37) % 1000 << "\n";
    }

    std::string sink;
    measure("read one key (the 30th)", 20000,
            [&](int) { sink = IniFile::read(file, kSection, "someSettingKey29"); });
    measure("write one key, value changes", 500, [&](int i) {
        IniFile::write(file, kSection, "someSettingKey29", std::to_string(i + 1000));
    });
    measure("write one key, same value (no write)", 20000,
            [&](int) { IniFile::write(file, kSection, "someSettingKey29", std::string("7")); });
    char label[64];
    std::snprintf(label, sizeof label, "read the catalogue (%zu keys)", q::catalogue().size());
    measure(label, 1000, [&](int) { store.readAll(); });

    if (argc <= 1) {
        std::remove(file.c_str());
        std::remove((file + ".lock").c_str());
        ::rmdir(store.folder().c_str());
        ::rmdir(folder.c_str());
    }
    return sink.empty() ? 1 : 0;
}
