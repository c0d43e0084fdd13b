// A stand-in for the setup program: it does what the starter relies on and
// records what it saw.
//
// It creates the named mutex "RO Rodidudor Odov Mutex" already owned (as the
// real setup program does first), writes "setup_marker.txt" into the current
// folder (its command line, its module path, and whether "setup.ini" and
// "data\face.bmp" lie beside it), waits a little and ends, which releases the
// mutex. LUMO_STANDIN_MODE changes the start: "late" waits 500 ms before
// creating the mutex, "nomutex" ends without creating it. The marker also
// holds each LUMO_SETUP_ variable it was given; it exits with the code that
// LUMO_STANDIN_EXIT gives, 0 without it.
#include <win/crt.h>
#include <win/kernel.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main()
{
    const char* mode = std::getenv("LUMO_STANDIN_MODE");
    std::string how = mode ? mode : "";
    if (how == "late")
        Sleep(500);
    HANDLE mutex = nullptr;
    if (how != "nomutex")
        mutex = CreateMutex(nullptr, TRUE, "RO Rodidudor Odov Mutex");

    char module[MAX_PATH] = {};
    GetModuleFileName(nullptr, module, MAX_PATH);
    std::string folder = module;
    folder.erase(folder.find_last_of("\\/") + 1);

    if (FILE* marker = _fsopen("setup_marker.txt", "wb", _SH_DENYNO)) {
        std::fprintf(marker, "command line: %s\n", GetCommandLine());
        std::fprintf(marker, "module: %s\n", module);
        std::fprintf(marker, "setup.ini: %s\n", _access((folder + "setup.ini").c_str(), 0) == 0 ? "yes" : "no");
        std::fprintf(marker, "data\\face.bmp: %s\n",
                     _access((folder + "data\\face.bmp").c_str(), 0) == 0 ? "yes" : "no");
        for (const char* name : {"LUMO_SETUP_SILENT", "LUMO_SETUP_DESKTOP", "LUMO_SETUP_FOLDER"})
            if (const char* value = std::getenv(name))
                std::fprintf(marker, "%s=%s\n", name, value);
        std::fclose(marker);
    }
    std::printf("stand-in setup program: ran from %s\n", module);
    Sleep(300);
    // Ending releases the mutex; like the real setup program, it is never
    // released by hand.
    (void)mutex;
    const char* exit_code = std::getenv("LUMO_STANDIN_EXIT");
    return exit_code ? std::atoi(exit_code) : 0;
}
